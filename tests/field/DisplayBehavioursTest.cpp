// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "field/AutoAngle.h"
#include "field/AutoDespawn.h"
#include "field/AutoTargetPosition.h"
#include "field/FieldFixture.h"
#include "field/GetCoinInfo.h"
#include "field/SetWorldPostionToUIScreenScript.h"
#include "field/StageLoadingUI.h"
#include "field/StressUI.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using testing::FieldTest;

// Checks the small components that show or place things on screen: the stress meter, the coin
// label, the loading cover, followers, fixed angles, timed effects and screen markers. Tests that
// need the manager, its meter or its pools load the field first; the rest build bare objects in an
// empty world. Most set a state, run frames and compare the result, since these components do
// their work during a frame. Objects that may be destroyed on the way are held by an ObjectRef,
// which turns empty when its object goes.
class Display : public FieldTest {
  protected:
    GameObject& Make(std::string name, GameObject* parent = nullptr) {
        return engine.GetWorld().CreateObject(std::move(name), parent);
    }
};

TEST_F(Display, StressMeterShowsAtMostAFullBar) {
    LoadField();
    StressUI& meter = *Mgr()._StressUI->GetComponent<StressUI>();
    for (auto [stress, bar, text] :
         {std::tuple{50.0f, 0.5f, "50.0%"}, std::tuple{101.1f, 1.0f, "100.0%"},
          std::tuple{0.0f, 0.0f, "0.0%"}}) {
        Mgr()._Stress = stress;
        // Called directly so that no frame runs in between and changes the stress just set. Stress
        // may pass 100, but the bar and the text stop there: 101.1 shows as 1.0 and "100.0%".
        meter.LateUpdate();
        EXPECT_FLOAT_EQ(meter._Progress->Value(), bar) << stress;
        EXPECT_EQ(meter._Value->Text(), text) << stress;
    }
}

TEST_F(Display, CoinLabelShowsTheAmountInCoinStyleAndTheCoinColour) {
    GameObject* label = engine.Instantiate("UI/GetCoinInfo");
    engine.Step();
    GetCoinInfo& info = *label->GetComponent<GetCoinInfo>();
    info.ShowGetCoin(data::MyCoinType::ETH, 0.0005);
    // The tag stands before the decimal point, so it applies to the fraction and not to the whole
    // part.
    EXPECT_EQ(info._ValueLabel->Text(), "+ 0[7A7A7AFF].0005");
    EXPECT_EQ(info._TitleLabel->Text(), "ETH");
    EXPECT_EQ(info._ValueLabel->Color(), info._Colors[1]);
}

TEST_F(Display, LoadingCoverFadesInTenStepsThenRemovesItself) {
    GameObject* cover = engine.Instantiate("UI/StageLoadingUI");
    engine.Step();
    const platform::ObjectRef handle = cover;
    const platform::Panel& panel = *cover->GetComponent<platform::Panel>();
    cover->GetComponent<StageLoadingUI>()->Done();
    // Done takes the first of the ten steps at once, from 1.0 to 0.9, without waiting for a frame.
    EXPECT_FLOAT_EQ(panel.Alpha(), 0.9f);
    engine.RunSeconds(0.3);
    // Must hold before the panel is read again, since the panel goes away with the cover.
    ASSERT_TRUE(handle);
    EXPECT_LT(panel.Alpha(), 0.9f);
    // A wait of 0.05 s is 2.25 frames and so ends on the third. Ten steps then take up to 30
    // frames, about 0.67 s, within the 0.8 s allowed in all.
    EXPECT_TRUE(RunUntil([&] { return !handle; }, 0.5))
        << "ten steps of 0.05 s at 45 frames a second";
}

TEST_F(Display, FollowerKeepsToItsTargetEvenWhenTheTargetIsParked) {
    GameObject& target = Make("Target");
    auto& follower = Make("Label").AddComponent<AutoTargetPosition>();
    follower.SetTarget(&target);
    target.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    engine.Step();
    EXPECT_EQ(follower.transform().Position(), glm::vec3(1.0f, 0.0f, 2.0f));
    // Parked objects are inactive, and the follower must still copy their position.
    target.SetActive(false);
    target.GetTransform().SetPosition({-3.0f, 0.0f, 4.0f});
    engine.Step();
    EXPECT_EQ(follower.transform().Position(), glm::vec3(-3.0f, 0.0f, 4.0f));
}

// The follower copies only when something moved: every move that changes
// where the target or the follower stands in the world must count, also one
// made above them while nobody read their world values.
TEST_F(Display, FollowerCatchesUpWithEveryKindOfMove) {
    // Two separate trees, one above the target and one above the follower, plus an object outside
    // both. This lets a move happen at any level or lead out of a tree.
    struct Stage {
        GameObject& unitRoot;
        GameObject& target;
        GameObject& uiRoot;
        GameObject& ui;
        GameObject& label;
        GameObject& other;
    };
    const std::vector<std::pair<const char*, std::function<void(Stage&)>>> moves{
        {"target", [](Stage& s) { s.target.GetTransform().SetLocalPosition({4, 0, 1}); }},
        {"target's parent", [](Stage& s) { s.unitRoot.GetTransform().SetPosition({0, 0, 6}); }},
        {"target to another parent", [](Stage& s) { s.target.SetParent(&s.other, false); }},
        {"follower's parent", [](Stage& s) { s.ui.GetTransform().SetPosition({2, 0, 0}); }},
        {"follower's grandparent",
         [](Stage& s) { s.uiRoot.GetTransform().SetEulerAngles({0, 90, 0}); }},
        {"follower by another", [](Stage& s) { s.label.GetTransform().SetPosition({9, 9, 9}); }},
        {"follower to another parent", [](Stage& s) { s.label.SetParent(&s.other, false); }},
        {"target while the follower is inactive",
         [](Stage& s) {
             // All three calls come between two frames, so the follower never runs while inactive
             // and must notice the move once it is back on.
             s.label.SetActive(false);
             s.target.GetTransform().SetLocalPosition({-2, 0, 7});
             s.label.SetActive(true);
         }},
        {"another target",
         [](Stage& s) {
             // Nothing changes place here; the new target alone has to make the follower copy.
             s.label.GetComponent<AutoTargetPosition>()->SetTarget(&s.other);
         }},
    };
    for (const auto& [what, move] : moves) {
        GameObject& unitRoot = Make("Units");
        GameObject& uiRoot = Make("UI Root");
        GameObject& ui = Make("WorldUI", &uiRoot);
        Stage s{unitRoot, Make("Unit", &unitRoot), uiRoot, ui, Make("Label", &ui), Make("Other")};
        s.target.GetTransform().SetLocalPosition({1, 0, 2});
        // With a parent scaled by 2, a world position written as a local one would land in the
        // wrong place: a target at (1, 0, 2) needs the local position (0.5, 0, 1).
        s.ui.GetTransform().SetLocalScale({2, 2, 2});
        s.other.GetTransform().SetPosition({-5, 0, 3});
        s.label.AddComponent<AutoTargetPosition>().SetTarget(&s.target);
        engine.Step();
        // The first frame copies the position and the second finds nothing changed, so the move
        // below meets a follower at rest.
        engine.Step();
        move(s);
        engine.Step();
        // Asked of the follower, because one of the moves gives it another target. World positions
        // are read after the frame and not between the move and the frame, as that read could hide
        // a missed change.
        const platform::ObjectRef followed = s.label.GetComponent<AutoTargetPosition>()->Target();
        const glm::vec3 want = followed->GetTransform().Position();
        const glm::vec3 got = s.label.GetTransform().Position();
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-5f) << what;
        // The label or the target may by now hang under the third root, so all three are destroyed
        // and the next move starts with a fresh stage.
        for (GameObject* root : {&s.unitRoot, &s.uiRoot, &s.other}) engine.GetWorld().Destroy(*root);
        engine.Step();
    }
}

TEST_F(Display, FixedAngleHoldsWhateverTheParentDoes) {
    GameObject& parent = Make("Unit");
    auto& upright = Make("Label", &parent).AddComponent<AutoAngle>();
    upright._SetAngle = {0.0f, 30.0f, 0.0f};
    parent.GetTransform().SetEulerAngles({0.0f, 120.0f, 0.0f});
    engine.Step();
    const glm::vec3 angles = upright.transform().EulerAngles();
    // A world angle is compared: 30 set as a local angle under a parent turned by 120 would read
    // 150.
    EXPECT_NEAR(angles.y, 30.0f, 1e-3);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3);
}

TEST_F(Display, TimedEffectsGoBackToTheirPoolOrAway) {
    LoadField();
    GameObject* flash = Mgr()._WorldUIPool->Spawn("Unit/HitStone_01");
    engine.RunSeconds(0.3);
    // The pointer stays valid here because the pool parks the object instead of destroying it.
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_EQ(flash->Parent(), &Mgr()._WorldUIPool->gameObject());
    EXPECT_EQ(Mgr()._WorldUIPool->IdleCount("Unit/HitStone_01"), 1u);

    // The field has no pool of this kind, so the object leaves.
    GameObject& stray = Make("Stray");
    // Kept inactive until type and time are set, so that activation already finds both.
    stray.SetActive(false);
    auto& despawn = stray.AddComponent<AutoDespawn>();
    despawn._Type = data::AutoDespawnType::UIPool;
    despawn._DespawnTime = 0.1f;
    stray.SetActive(true);
    const platform::ObjectRef handle = &stray;
    engine.RunSeconds(0.2);
    // An empty handle shows that the object was destroyed and not just switched off.
    EXPECT_FALSE(handle);
}

TEST_F(Display, ScreenElementStandsOverItsWorldObject) {
    Make("AutoCam").AddComponent<platform::Camera>();
    GameObject& rock = Make("Rock");
    rock.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    auto& marker = Make("Marker").AddComponent<SetWorldPostionToUIScreenScript>();
    marker._Target = &rock;
    engine.Step();
    // 48 pixels per world unit on a 520 by 924 screen, one UI unit per pixel.
    const glm::vec3 at = marker.transform().Position();
    // World x gives screen x and world z gives screen y: 2 times 48 is 96 and 3 times 48 is 144.
    EXPECT_NEAR(at.x, 96.0f, 1e-3);
    EXPECT_NEAR(at.y, 144.0f, 1e-3);
    EXPECT_EQ(at.z, 0.0f);
}

}  // namespace
}  // namespace dravel::field
