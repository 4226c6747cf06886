// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SceneRenderer.h"
#include "shop/Potal.h"

namespace dravel::shop {
namespace {

using data::PotalType;
using platform::GameObject;
using testing::ShopTest;

// Walks characters into the portals and checks what follows on the field, on the screens and in
// the profile, and measures in drawn frames where the portals' signs stand. A bot that enters only
// vanishes, while the player's own character also leaves Mgr()._MyUnit and opens a screen about
// half a second later. Characters are pooled, so a pointer kept from before the walk still gives a
// position afterwards, but may later belong to someone else. Tests that cancel the stage list
// expect the character back with its stage and crystals unchanged.
class PotalTest : public ShopTest {};

// Looks only at the world's root objects, and takes an effect as being at `where` when it lies
// within a thousandth of a unit, which allows for rounding.
bool HasEffectAt(platform::World& world, glm::vec3 where) {
    for (const GameObject* root : world.Roots()) {
        if (root->Name() == "Effect_01(Clone)" &&
            glm::distance(root->GetTransform().Position(), where) < 1e-3f) {
            return true;
        }
    }
    return false;
}

TEST_F(PotalTest, TheFieldHasOnePortalOfEachKindAndTheInstanceOneShowsItsCost) {
    LoadField();
    for (PotalType type : {PotalType::NormalStage, PotalType::InstanceStage, PotalType::Reset}) {
        const Potal* portal = PotalOf(type).GetComponent<Potal>();
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(portal->_Type, type);
    }
    // The price stands on a line of its own, beside the line with the portal's name.
    const GameObject* sign = engine.GetWorld().FindPath("WorldUI/InstanceStageSign/InstanceCost");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<platform::Label>()->Text(), "Entry: 10 crystals");
}

TEST_F(PotalTest, EveryPortalSaysWhereItLeads) {
    LoadField();
    for (const auto& [name, text] : {std::pair{"NormalStageSign/NormalStageName", "Stage list"},
                                     std::pair{"InstanceStageSign/InstanceStageName", "Paid stage"},
                                     std::pair{"ResetSign/ResetName", "Reset stage"}}) {
        const GameObject* sign = engine.GetWorld().FindPath(std::string("WorldUI/") + name);
        ASSERT_NE(sign, nullptr) << name;
        EXPECT_EQ(sign->GetComponent<platform::Label>()->Text(), text);
    }
}

// The camera looks from the portals down the field, from the left, the middle
// and the right: whenever a portal shows below the top panels (price board,
// ranking), its sign is drawn clear of them, of the menu buttons and of the
// other portals' signs, inside the screen; while it is hidden (past a side or
// under a panel), so is its sign.
TEST_F(PotalTest, SignsStayClearOfTheTopPanelsWhileTheirPortalShows) {
    using Command = platform::NullRenderer::Command;
    // Declared before the scene renderer that is built on it, so that it also outlives it.
    platform::NullRenderer renderer;
    platform::SceneRenderer scene{renderer};
    LoadField();
    platform::Camera& camera = *platform::Camera::Main(engine.GetWorld());
    GameObject& spot = engine.GetWorld().CreateObject("Spot");
    // Each line of a sign and its portal, counted from the left.
    const std::map<std::string, size_t> kPortalOf{
        {"Stage list", 0}, {"Paid stage", 1}, {"Entry: 10 crystals", 1}, {"Reset stage", 2}};
    std::set<std::string> seen;
    for (float x : {-2.0f, 0.0f, 2.0f})
        for (float z = 9.0f; z >= -2.0f; z -= 0.2f) {
            spot.GetTransform().SetPosition({x, 0.0f, z});
            camera.SetTarget(&spot);
            // Without the snap the camera would still be gliding, and the x used below to work out
            // the portals would not be where it stands.
            camera.SnapToTarget();
            // The scene is hooked in for this one step only, so each frame is drawn at a camera
            // place already set.
            engine.AddHook(scene);
            engine.Step();
            engine.RemoveHook(scene);
            std::vector<platform::RenderRect> panels, covers, portals;
            std::vector<Command> signs;
            for (const Command& c : renderer.Commands()) {
                // Only panels that start within the top 40 pixels count as the price board and the
                // ranking.
                if (c.name == "Panel" && c.rect.y < 40.0f) panels.push_back(c.rect);
                if (c.name.starts_with("Icon_")) covers.push_back(c.rect);
                if (c.name == "Portal") portals.push_back(c.rect);
                if (kPortalOf.contains(c.name)) signs.push_back(c);
            }
            // Guards the checks below: if the panels were renamed or moved, nothing would be found
            // to cover a sign and the test would pass without measuring.
            ASSERT_EQ(panels.size(), 2u);
            covers.insert(covers.end(), panels.begin(), panels.end());
            // The portals stand at x = -5, 0 and 5.
            const float pixelsPerUnit = camera.View().PixelsPerUnit();
            std::array<std::optional<platform::RenderRect>, 3> portalAt;
            for (const platform::RenderRect& portal : portals) {
                // Turns the portal's middle on the 520 pixel wide screen back into a world x. With
                // the camera at x = 2 and 40 pixels to a unit, a middle at 380 gives (380 - 260) /
                // 40 + 2 = 5, and 5 / 5 + 1 is index 2.
                const float at = (portal.x + portal.w / 2.0f - 260.0f) / pixelsPerUnit + x;
                const long index = std::lround(at / 5.0f) + 1;
                ASSERT_TRUE(index >= 0 && index < 3) << at;
                portalAt[static_cast<size_t>(index)] = portal;
            }
            for (const Command& sign : signs) {
                // Empty when the portal was not drawn in this frame.
                const std::optional<platform::RenderRect>& drawn =
                    portalAt[kPortalOf.at(sign.name)];
                float covered = 0.0f;  // the lowest panel edge over the portal
                for (const platform::RenderRect& panel : panels) {
                    // Only a panel that overlaps the portal from side to side can hide it; a panel
                    // beside it does not count.
                    if (drawn && panel.x < drawn->x + drawn->w && drawn->x < panel.x + panel.w)
                        covered = std::max(covered, panel.y + panel.h);
                }
                const float middle = drawn ? drawn->x + drawn->w / 2.0f : -1.0f;
                // The order matters: a portal that was not drawn has the middle -1 and is caught
                // by the first test, before `drawn` is read in the last one.
                if (middle < 0.0f || middle > 520.0f || drawn->y + drawn->h <= covered) {
                    // Hidden with its portal (past a side or under a panel): wholly under
                    // a panel or above the screen.
                    const bool underAPanel = std::any_of(
                        panels.begin(), panels.end(), [&](const platform::RenderRect& panel) {
                            // Two opposite corners inside the panel put the whole sign inside it.
                            // The 1 taken off names the last pixel within the sign and not the
                            // edge beyond it.
                            return panel.Contains({sign.rect.x, sign.rect.y}) &&
                                   panel.Contains({sign.rect.x + sign.rect.w - 1.0f,
                                                   sign.rect.y + sign.rect.h - 1.0f});
                        });
                    EXPECT_TRUE(underAPanel || sign.rect.y + sign.rect.h <= 0.0f)
                        << sign.name << " shows in part while its portal is hidden, camera at " << x
                        << ", " << z;
                    continue;
                }
                const platform::RenderRect& portal = *drawn;
                // A portal this far down the screen is left out of the checks, and its sign does
                // not count as seen either.
                if (portal.y >= 924.0f) continue;
                seen.insert(sign.name);
                EXPECT_GE(sign.rect.x, 0.0f) << sign.name << " past the left side at z = " << z;
                EXPECT_LE(sign.rect.x + sign.rect.w, 520.0f)
                    << sign.name << " past the right side at z = " << z;
                for (const platform::RenderRect& cover : covers) {
                    EXPECT_FALSE(sign.rect.Overlaps(cover))
                        << sign.name << " under the field's screen "
                        << "with the camera at " << x << ", " << z;
                }
                for (const Command& other : signs) {
                    // Skips the sign itself and the other lines of the same sign, which belong
                    // together.
                    if (kPortalOf.at(other.name) == kPortalOf.at(sign.name)) continue;
                    EXPECT_FALSE(sign.rect.Overlaps(other.rect))
                        << sign.name << " over " << other.name << " at " << x << ", " << z;
                }
            }
        }
    // Without this the test could pass with signs that were never drawn beside a visible portal.
    EXPECT_EQ(seen.size(), 4u) << "every line of every sign was checked";
}

// A line added to a sign later counts as soon as it is there, and no longer
// once it is hidden: a wide one moves the rightmost sign in from the side.
TEST_F(PotalTest, ASignKeepsItsLinesAsTheyComeAndGo) {
    LoadField();
    platform::World& world = engine.GetWorld();
    GameObject& sign = *world.FindPath("WorldUI/ResetSign");
    // The camera stands still over the portals.
    GameObject& spot = world.CreateObject("Spot");
    spot.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    platform::Camera& camera = *platform::Camera::Main(world);
    camera.SetTarget(&spot);
    camera.SnapToTarget();
    engine.Step();
    // The place of the sign before the wide line is added, against which both later places are
    // compared.
    const float alone = sign.GetTransform().Position().x;

    GameObject& line = world.CreateObject("Wide", &sign);
    // At 500 of the screen's 520 pixels the line leaves almost no room, so the rightmost sign has
    // to move left to keep it on the screen.
    line.AddComponent<platform::Label>().SetSize({500.0f, 26.0f});
    engine.Step();
    EXPECT_LT(sign.GetTransform().Position().x, alone - 0.5f) << "moved in from the right side";

    line.SetActive(false);
    engine.Step();
    // Exactly equal, not just near: hiding the line must leave no remainder of the earlier shift.
    EXPECT_EQ(sign.GetTransform().Position().x, alone);
}

TEST_F(PotalTest, ABotThatWalksInVanishesAndNoScreenOpens) {
    LoadField();
    field::Player* bot = Players().MakeAnotherUser({"Bot", "Char_02"});
    ASSERT_NE(bot, nullptr);
    engine.Step();
    // Cleared after the bot has appeared, so the count of portal sounds covers only its walk.
    Sounds().Clear();
    WalkInto(*bot, PotalType::NormalStage);
    EXPECT_TRUE(HasEffectAt(engine.GetWorld(), bot->transform().Position()));
    // Twice the half second after which the own character's screen opens, so a list opened by
    // mistake would be there by now.
    engine.RunSeconds(1.0);
    EXPECT_FALSE(Players().CheckSamePlayer("Bot"));
    EXPECT_TRUE(Mgr()._MyUnit) << "the player's own character stays";
    EXPECT_EQ(Screen("UI/StageListUI"), nullptr);
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), 0u);
}

TEST_F(PotalTest, TheOwnCharacterLeavesAndTheStageListOpensHalfASecondLater) {
    LoadField();
    Sounds().Clear();
    // Taken before the walk, because Me() needs _MyUnit and that is empty afterwards. The object
    // itself can still be asked for its position.
    field::Player& me = Me();
    WalkInto(me, PotalType::InstanceStage);
    EXPECT_FALSE(Mgr()._MyUnit);
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), 1u);
    EXPECT_TRUE(HasEffectAt(engine.GetWorld(), me.transform().Position()));
    engine.Step();
    EXPECT_EQ(Controllers(), 0u) << "the joystick controller left with the character";

    // With the frame before it this stays short of half a second; the wait that follows allows 0.2
    // seconds more, which bounds the delay from both sides.
    engine.RunSeconds(0.4);
    EXPECT_EQ(StageList(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.2));
    EXPECT_EQ(StageList()->_Type, PotalType::InstanceStage);
    EXPECT_TRUE(Screen("UI/StageListUI")->Find("UI/Instance")->ActiveSelf());
    EXPECT_FALSE(Screen("UI/StageListUI")->Find("UI/Normal")->ActiveSelf());
}

TEST_F(PotalTest, TheResetPortalOpensTheResetScreen) {
    // A bare panel stands in for the reset screen, and is registered before the portal asks for it
    // by this path.
    engine.GetTemplates().Register("UI/ResetUI",
                                   [](GameObject& root) { root.AddComponent<platform::Panel>(); });
    LoadField();
    WalkInto(Me(), PotalType::Reset);
    ASSERT_TRUE(RunUntil([&] { return Screen("UI/ResetUI") != nullptr; }, 0.6));
    EXPECT_EQ(StageList(), nullptr);
    EXPECT_FALSE(Mgr()._MyUnit) << "the reset screen brings the character back itself";
}

TEST_F(PotalTest, CancellingTheListPutsTheCharacterBackOnTheSameStage) {
    // Starts on the XRP stage, so that a return to a default stage would show.
    LoadField({.stage = data::MyCoinType::XRP});
    WalkInto(Me(), PotalType::NormalStage);
    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.6));
    // The walk in has already played the portal sound; after this the single one counted is that
    // of the return.
    Sounds().Clear();
    Press("UI/Cancel");
    engine.Step();
    EXPECT_EQ(StageList(), nullptr);
    ASSERT_TRUE(Mgr()._MyUnit);
    EXPECT_EQ(Me()._Nick, field::testing::kNick);
    EXPECT_EQ(Controllers(), 1u);
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), 1u);
    EXPECT_EQ(Profile()._StageCoinType, data::MyCoinType::XRP);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
    EXPECT_EQ(Profile()._Crystal, 1234);
}

// The pooled object of the character that left becomes a bot: the camera
// must not follow it, and finds the character again once it is back.
TEST_F(PotalTest, TheCameraWaitsWhereTheCharacterLeftUntilItIsBack) {
    LoadField();
    const platform::Camera& camera = *platform::Camera::Main(engine.GetWorld());
    field::Player& me = Me();
    WalkInto(me, PotalType::NormalStage);
    engine.RunSeconds(0.5);
    // Taken half a second after the character left, as the place where the camera must stay.
    const glm::vec3 left = camera.transform().Position();

    // Raises the limit on users so that the stranger can join.
    Players()._MaxUserCount = 10;
    field::Player* stranger = Players().MakeAnotherUser({"Stranger", "Char_02"});
    // The test depends on this reuse: with a different object, a camera that kept its old target
    // would stay still as well and prove nothing.
    ASSERT_EQ(stranger, &me) << "the pool hands the same object out again";
    // Moved well away, so that a camera still following the object would leave its place.
    stranger->transform().SetPosition({-4.0f, 0.0f, -6.0f});
    engine.RunSeconds(1.0);
    EXPECT_EQ(camera.Target(), nullptr);
    EXPECT_EQ(camera.transform().Position(), left);

    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.6));
    Press("UI/Cancel");
    engine.RunSeconds(1.0);
    ASSERT_TRUE(Mgr()._MyUnit);
    // Me() is asked again because the stranger still holds the old object, so `me` no longer
    // stands for the player.
    EXPECT_EQ(camera.Target(), &Me().gameObject());
}

}  // namespace
}  // namespace dravel::shop
