// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <array>
#include <string>
#include <tuple>

#include "data/G2U.h"
#include "data/UserMgr.h"
#include "field/BuffMgr.h"
#include "field/BulletMgr.h"
#include "field/MainSceneMgr.h"
#include "field/PlayerMgr.h"
#include "field/StoneMgr.h"
#include "field/StressUI.h"
#include "field/UIJoystick.h"
#include "online/SponsorOffer.h"
#include "online/Templates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/io/AssetFolder.h"
#include "platform/io/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/KeyPress.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "scenes/SceneNames.h"
#include "shop/Templates.h"
#include "ui/MakePrefabToMainUI.h"
#include "ui/ScreenKit.h"

namespace dravel::scenes {
namespace {

using platform::GameObject;
using ui::ScreenKit;

// The stage spans x from -7 to 7 and z from -10 to 10 (world units).
constexpr float kStageHalfWidth = 7.0f;
constexpr float kStageHalfDepth = 10.0f;
// The top row stands clear of the portals at the top edge (see StoneMgr).
constexpr std::array<glm::vec3, 8> kStonePoints{{{-4.5f, 0.0f, 5.3f},
                                                 {0.0f, 0.0f, 5.6f},
                                                 {4.5f, 0.0f, 5.3f},
                                                 {-4.5f, 0.0f, 0.0f},
                                                 {4.5f, 0.0f, 0.0f},
                                                 {-4.5f, 0.0f, -6.0f},
                                                 {0.0f, 0.0f, -7.0f},
                                                 {4.5f, 0.0f, -6.0f}}};
// BuildSpawnPoints names the points after their place in the array, so the first entry here
// becomes "Point_1" under "PlayerMgr".
constexpr std::array<glm::vec3, 4> kPlayerPoints{
    {{0.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 3.0f}, {2.0f, 0.0f, -3.0f}, {-2.0f, 0.0f, -3.0f}}};
// The mining button lets at most one press in through every 0.12 s.
constexpr float kMiningBtnLimitTime = 0.12f;
// Small captions that say what a number counts.
constexpr glm::vec4 kCaption{0.85f, 0.78f, 0.66f, 1.0f};

// The round buttons of the right-hand column under the leaderboard panel,
// each opening a screen under the main UI.
struct MenuButton {
    const char* name;
    const char* picture;
    const char* screen;  // template path
    float y;
};
constexpr float kMenuButtonX = 222.0f;
constexpr glm::vec2 kMenuButtonSize{64.0f, 64.0f};
// The rows stand 75 units apart, which leaves 11 units between buttons 64 high. A new row should
// keep that step so that neighbouring touch areas do not overlap.
constexpr std::array<MenuButton, 4> kMenuButtons{{
    {"MenuBtn", "Icon_Settings", "UI/EtcMenuUI/EtcMenuUI", 285.0f},
    {"ExchangeBtn", "Icon_Exchange", "UI/ExchangeUI", 210.0f},
    {"ShopBtn", "Icon_Shop", "UI/ShopUI", 135.0f},
    {"BoardBtn", "Icon_Board", "UI/BoardUI/BoardUI", 60.0f},
}};

// The position is local to `parent`. The parents made here without a position sit at the origin,
// so the points, portals and walls under them can be given in world coordinates.
GameObject& Make(platform::World& world, std::string name, GameObject* parent = nullptr,
                 glm::vec3 position = glm::vec3(0.0f)) {
    GameObject& go = world.CreateObject(std::move(name), parent);
    go.GetTransform().SetLocalPosition(position);
    return go;
}

// The object whose arrival makes the designer tables reachable.
void BuildTables(platform::World& world) {
    Make(world, "G2U");
    // After RegisterGame the tables are already there and nothing is read twice. A scene built
    // with RegisterContent alone loads them here, and a failure is only logged, so the rest of the
    // scene is still built.
    if (data::G2U::_Player_DB && data::G2U::_Config_DB) return;
    if (!data::G2U::Load(platform::AssetFolder::Path()))
        platform::Log::Write("Designer tables could not be read");
}

void BuildBackground(platform::World& world) {
    GameObject& bg = Make(world, "BG");
    for (const char* stage : {"Forest", "Cave"}) {
        GameObject& child = Make(world, stage, &bg);
        child.AddComponent<platform::Sprite>().SetPicture(std::string("BG_") + stage);
        // Both stages start hidden, so no background shows until one of them is activated.
        child.SetActive(false);
    }
}

void BuildPools(platform::World& world) {
    // Labels and effects handed out by the world-UI pool live under the world
    // label root, where they are drawn over the units.
    GameObject& worldUI = Make(world, "WorldUI");
    Make(world, "WorldUIPool", &worldUI).AddComponent<platform::ObjectPool>();
    Make(world, "UnitPool").AddComponent<platform::ObjectPool>();
    Make(world, "BulletPool").AddComponent<platform::ObjectPool>();
}

// The stick rests at the lower left. Its touch area lies under every other
// widget and reaches past any portrait screen, so a finger anywhere on the
// field steers.
void BuildJoystick(GameObject& uiRoot) {
    GameObject& area = ScreenKit::Child(uiRoot, "Joystick");
    area.SetTag("Joystick");
    // A bare Widget matches none of the kinds WidgetPainter draws, so the area takes touches but
    // paints nothing.
    auto& touch = area.AddComponent<platform::Widget>();
    touch.SetSize({ScreenKit::kScreenWidth, 2.0f * ScreenKit::kScreenHeight});
    touch.SetRaycastTarget(true);
    GameObject& stick = ScreenKit::Child(area, "Stick", {-130.0f, -280.0f});
    platform::Sprite& base = ScreenKit::AddSprite(stick, "Base", "Joystick_Base", {},
                                                  {150.0f, 150.0f}, 0, {1.0f, 1.0f, 1.0f, 0.7f});
    // Shares the base's centre and lies one depth above it, so the knob at rest covers the middle
    // of the base.
    platform::Sprite& knob =
        ScreenKit::AddSprite(stick, "Knob", "Joystick_Knob", {}, {70.0f, 70.0f}, 1);
    auto& joystick = area.AddComponent<field::UIJoystick>();
    joystick.baseSprite = &base.gameObject();
    joystick.joystickSprite = &knob;
    joystick.isNormalize = true;
}

void BuildPriceBoard(platform::Engine& engine, GameObject& uiRoot) {
    constexpr const char* kBoard = "UI/CoinPriceBoard";
    // Without the template an empty object takes the board's place, so `board` can be named and
    // positioned below in either case.
    GameObject* board = engine.GetTemplates().Has(kBoard)
                            ? engine.Instantiate(kBoard, &uiRoot)
                            : &ScreenKit::Child(uiRoot, "CoinPriceBoard");
    if (!engine.GetTemplates().Has(kBoard))
        platform::Log::Write("No coin price board: prices never arrive");
    // Gives an instantiated board the same name as the empty one, so a lookup by name does not
    // depend on which was made.
    board->SetName("CoinPriceBoard");
    board->GetTransform().SetLocalPosition({-100.0f, 440.0f, 0.0f});
}

// The daily ranking and the holder the buff behaviours fill.
void BuildPanels(GameObject& uiRoot) {
    GameObject& board = ScreenKit::Child(uiRoot, "LeaderBoardUI", {170.0f, 390.0f});
    ScreenKit::AddSprite(board, "Back", "Panel", {}, {170.0f, 130.0f}, 0,
                         {0.16f, 0.1f, 0.06f, 0.6f});
    online::BuildLeaderBoard(board);
    // Under the price board.
    GameObject& buffs = ScreenKit::Child(uiRoot, "BuffMgr", {-225.0f, 205.0f});
    // The holder already exists when BuffMgr is attached on the next line.
    ScreenKit::Child(buffs, "Pos");
    buffs.AddComponent<field::BuffMgr>();
}

// Makes a click on `go` open the screen template `screen`.
void OpensScreen(GameObject& go, const char* screen) {
    // The click handler reaches the opener through a ComponentRef and does nothing when that
    // yields null. It keeps `screen` as a bare pointer, not a copy, so the text must outlive the
    // button; the callers here pass string literals.
    auto& opener = go.AddComponent<ui::MakePrefabToMainUI>();
    go.AddComponent<platform::Button>().SetOnClick(
        [ref = platform::ComponentRef<ui::MakePrefabToMainUI>(&opener), screen] {
            if (ui::MakePrefabToMainUI* target = ref.Get()) target->MakePrefab(screen);
        });
}

void BuildMenuButtons(GameObject& uiRoot) {
    for (const MenuButton& entry : kMenuButtons) {
        platform::Sprite& icon = ScreenKit::AddSprite(uiRoot, entry.name, entry.picture,
                                                      {kMenuButtonX, entry.y}, kMenuButtonSize, 1);
        // HitTest passes over widgets that are not raycast targets, so without this the icon would
        // be drawn but a touch would go to whatever lies beneath it.
        icon.SetRaycastTarget(true);
        OpensScreen(icon.gameObject(), entry.screen);
    }
}

// The whole bar is the money and crystal area: a touch opens the player info.
void BuildBottomBar(GameObject& uiRoot) {
    GameObject& bar = ScreenKit::Child(uiRoot, "Bot", {0.0f, -430.0f});
    platform::Sprite& back = ScreenKit::AddSprite(bar, "Back", "Panel", {}, {520.0f, 64.0f}, 0,
                                                  {0.16f, 0.1f, 0.06f, 0.8f});
    // With slicing off, DrawSprite passes a slice border of 0 for this picture.
    back.SetSliced(false);
    // The target covers the whole bar. The icons and labels above it are not made raycast targets
    // here.
    back.SetRaycastTarget(true);
    OpensScreen(back.gameObject(), "UI/MyInfoUI");
    ScreenKit::AddSprite(bar, "MoneyIcon", "Money", {-235.0f, 0.0f}, {34.0f, 34.0f}, 1);
    // Each number says what it counts.
    for (const auto& [caption, term, y] : {std::tuple{"TotalCaption", "Bot_Total", 12.0f},
                                           std::tuple{"MoneyCaption", "Bot_Money", -14.0f}}) {
        // The captions sit at heights 12 and -14, the same as the "TotalMoney" and "Money" labels
        // below. Move a caption and its number together.
        ScreenKit::AddLabel(bar, caption, ScreenKit::Term(term), {-176.0f, y}, {76.0f, 22.0f}, 13,
                            1, kCaption)
            .SetAlignment(platform::Label::Align::Left);
    }
    ScreenKit::AddLabel(bar, "TotalMoney", "0", {-18.0f, 12.0f}, {200.0f, 28.0f}, 22, 1,
                        ScreenKit::kWhite)
        .SetAlignment(platform::Label::Align::Left);
    ScreenKit::AddLabel(bar, "Money", "0", {-18.0f, -14.0f}, {200.0f, 22.0f}, 16, 1,
                        ScreenKit::kWhite)
        .SetAlignment(platform::Label::Align::Left);
    ScreenKit::AddSprite(bar, "CrystalIcon", "Crystal", {110.0f, 0.0f}, {30.0f, 30.0f}, 1);
    ScreenKit::AddLabel(bar, "Crystal", "0", {190.0f, 0.0f}, {130.0f, 28.0f}, 18, 1,
                        ScreenKit::kWhite);
}

// The child is named "Progress" whatever the parent, so each parent should hold only one bar;
// "Stress" and "Durability" are separate objects for that reason. Depth 1 keeps the bar under the
// value labels, which use depth 2.
platform::ProgressBar& AddBar(GameObject& parent, std::string back, std::string fill,
                              glm::vec2 size) {
    auto& bar = ScreenKit::Child(parent, "Progress").AddComponent<platform::ProgressBar>();
    bar.SetPictures(std::move(back), std::move(fill));
    bar.SetSize(size);
    bar.SetDepth(1);
    return bar;
}

void BuildMiningBar(GameObject& uiRoot, field::MainSceneMgr& mgr) {
    GameObject& miningBar = ScreenKit::Child(uiRoot, "MiningBtn", {175.0f, -290.0f});
    platform::Sprite& button =
        ScreenKit::AddSprite(miningBar, "Mining", "Btn_Mining", {}, {130.0f, 130.0f}, 1);
    // Needed for touches to reach the button, which otherwise HitTest would skip.
    button.SetRaycastTarget(true);
    button.gameObject().AddComponent<platform::Button>().SetOnClick(
        ScreenKit::Calls(mgr, &field::MainSceneMgr::TouchMiningBtn));
    // A gamepad's south button presses it like a finger, lock cover and all.
    button.gameObject().AddComponent<platform::KeyPress>(platform::Key::PadSouth);
    platform::Sprite& lock =
        ScreenKit::AddSprite(miningBar, "LockMiningBtn", "Btn_MiningLock", {}, {130.0f, 130.0f}, 3);
    // The cover locks the button by being hit first: it has the same place and size but depth 3
    // against 1, and it gets no click handler here. Both the depth and the raycast flag are
    // needed, or touches would reach the mining button while the lock is showing.
    lock.SetRaycastTarget(true);
    // Inactive objects are left out of the widget list, so the button starts unlocked.
    lock.gameObject().SetActive(false);

    GameObject& stress = ScreenKit::Child(miningBar, "Stress", {0.0f, 88.0f});
    AddBar(stress, "Stress_Back", "Stress_Fill", {130.0f, 16.0f});
    ScreenKit::AddLabel(stress, "Value", "0.0%", {0.0f, 18.0f}, {130.0f, 22.0f}, 16, 2,
                        ScreenKit::kWhite)
        .SetOutline(true);
    // Attached last, when the bar and the "Value" label are already in place under the same
    // object.
    stress.AddComponent<field::StressUI>();

    GameObject& durability = ScreenKit::Child(miningBar, "Durability", {0.0f, -84.0f});
    AddBar(durability, "Bar_Back", "Bar_Fill", {130.0f, 12.0f});
    ScreenKit::AddLabel(durability, "Value", "", {0.0f, -16.0f}, {130.0f, 20.0f}, 14, 2,
                        ScreenKit::kWhite)
        .SetOutline(true);
    // Hidden at first, since its label has no text yet and there is no durability to show.
    durability.SetActive(false);
}

// The screen root: the field's controller with its bar, boards and the
// screens' root "MainUI", which comes last so that screens draw on top.
field::MainSceneMgr& BuildController(platform::Engine& engine) {
    GameObject& uiRoot = Make(engine.GetWorld(), "UI Root");
    // Made before the panels and buttons because BuildMiningBar binds the mining button's click to
    // this object.
    auto& mgr = uiRoot.AddComponent<field::MainSceneMgr>();
    mgr._MiningBtnLimitTime = kMiningBtnLimitTime;
    // Must stay the first child built. Each child of the root is a layer of its own, and HitTest
    // searches from the top layer down, so the buttons and screens made later take a touch before
    // the stick does.
    BuildJoystick(uiRoot);
    BuildPriceBoard(engine, uiRoot);
    BuildPanels(uiRoot);
    BuildMenuButtons(uiRoot);
    BuildBottomBar(uiRoot);
    BuildMiningBar(uiRoot, mgr);
    ScreenKit::Child(uiRoot, "MainUI");
    return mgr;
}

// Makes one empty object per point, numbered from 1 in array order: the eight stone points become
// "Point_1" to "Point_8". Reordering an array therefore changes which place a name stands for.
void BuildSpawnPoints(platform::World& world, GameObject& parent,
                      std::span<const glm::vec3> points) {
    for (size_t i = 0; i < points.size(); ++i)
        Make(world, "Point_" + std::to_string(i + 1), &parent, points[i]);
}

void BuildStage(platform::World& world, field::MainSceneMgr& mgr) {
    GameObject& stones = Make(world, "StoneMgr");
    // The points are made before StoneMgr is attached, so they are there from the component's
    // first moment. The players below follow the same order.
    BuildSpawnPoints(world, stones, kStonePoints);
    stones.AddComponent<field::StoneMgr>();
    GameObject& players = Make(world, "PlayerMgr");
    BuildSpawnPoints(world, players, kPlayerPoints);
    players.AddComponent<field::PlayerMgr>();

    // The portals, each named after its type.
    GameObject& portals = Make(world, "Potal");
    Make(world, "NormalStage", &portals, {-5.0f, 0.0f, 9.0f});
    Make(world, "InstanceStage", &portals, {0.0f, 0.0f, 9.3f});
    Make(world, "Reset", &portals, {5.0f, 0.0f, 9.0f});
    // Receives the parent once its three named portals exist, so a new portal belongs above this
    // call.
    shop::BuildPotals(portals);
    mgr._Potal = &portals;

    GameObject& glow = Make(world, "InstanceEffect");
    auto& tint = glow.AddComponent<platform::Sprite>();
    tint.SetPicture("FX_WhiteFlash");
    // Twice the half extents gives 14 by 20, the full width and depth of the stage.
    tint.SetSize({2.0f * kStageHalfWidth, 2.0f * kStageHalfDepth});
    tint.SetColor({1.0f, 0.85f, 0.4f, 0.12f});
    glow.SetActive(false);
    mgr._InstanceEffect = &glow;
}

// Walls around the stage keep walkers on it.
void BuildWalls(platform::World& world) {
    GameObject& walls = Make(world, "Walls");
    const float w = kStageHalfWidth;
    const float d = kStageHalfDepth;
    // Each wall is 1 thick and its centre lies 0.5 outside the edge, so its inner face falls
    // exactly on the stage border: 10.5 - 0.5 = 10. The far and near walls are 2 × 7 + 2 = 16 long
    // and reach x = ±8, the outer faces of the side walls, which closes the corners. Changing the
    // thickness means changing the offsets and the extra length too.
    const std::array<std::pair<glm::vec3, glm::vec3>, 4> sides{
        {{{0.0f, 0.0f, d + 0.5f}, {2.0f * w + 2.0f, 1.0f, 1.0f}},
         {{0.0f, 0.0f, -d - 0.5f}, {2.0f * w + 2.0f, 1.0f, 1.0f}},
         {{-w - 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f * d}},
         {{w + 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f * d}}}};
    int n = 0;
    for (const auto& [position, size] : sides) {
        Make(world, "Wall_" + std::to_string(++n), &walls, position)
            .AddComponent<platform::BoxCollider>(size);
    }
}

// Projectile launchers at the edges of the stage, each aiming across it.
struct LauncherPlace {
    glm::vec3 position;
    float heading;         // degrees; 0 aims along +z
    const char* interval;  // seconds between two shots, a range string
};
constexpr std::array<LauncherPlace, 4> kLaunchers{{{{-6.5f, 0.0f, 3.0f}, 90.0f, "3~5"},
                                                   {{6.5f, 0.0f, -3.0f}, 270.0f, "4~6"},
                                                   {{-3.0f, 0.0f, -9.5f}, 20.0f, "5~8"},
                                                   {{3.0f, 0.0f, -9.5f}, 340.0f, "5~8"}}};

void BuildLaunchers(platform::Engine& engine) {
    int n = 0;
    for (const LauncherPlace& place : kLaunchers) {
        GameObject* launcher = engine.Instantiate("Unit/Launcher_01");
        // All four come from one template, so if it cannot be made once there is no point in
        // trying the rest. The scene then simply has no launchers.
        if (launcher == nullptr) return;
        launcher->SetName("Launcher_" + std::to_string(++n));
        launcher->GetTransform().SetPosition(place.position);
        // Only the child "Angle" turns; the launcher itself keeps its rotation. The template must
        // have that child, and a BulletMgr on its top object for the next line.
        launcher->Find("Angle")->GetTransform().SetLocalEulerAngles({0.0f, place.heading, 0.0f});
        launcher->GetComponent<field::BulletMgr>()->_BulletRespawnTime = place.interval;
    }
}

}  // namespace

// Builds the main scene in an order its parts rely on. The tables come first, so that they are
// loaded before any component that may read them is added. The controller comes before the stage,
// because BuildStage stores the portals and the instance glow in it.
void BuildMainScene(platform::Engine& engine) {
    platform::World& world = engine.GetWorld();
    BuildTables(world);
    BuildBackground(world);
    BuildPools(world);
    field::MainSceneMgr& mgr = BuildController(engine);
    Make(world, "UserMgr").AddComponent<data::UserMgr>();
    Make(world, "SponsorOffer").AddComponent<online::SponsorOffer>();
    BuildStage(world, mgr);
    BuildWalls(world);
    // Takes the engine and not the world, since launchers are instantiated from a template.
    BuildLaunchers(engine);
    Make(world, "AutoCam").AddComponent<platform::Camera>();
}

}  // namespace dravel::scenes
