// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/Templates.h"

#include <array>
#include <string>

#include "field/AI.h"
#include "field/AutoDespawn.h"
#include "field/AutoTargetPosition.h"
#include "field/BuffIcon.h"
#include "field/Bullet.h"
#include "field/BulletMgr.h"
#include "field/GetCoinInfo.h"
#include "field/HideAfter.h"
#include "field/MiningProgress.h"
#include "field/Player.h"
#include "field/RowCode.h"
#include "field/StageLoadingUI.h"
#include "field/Stone.h"
#include "field/StoneInfo.h"
#include "field/UserName.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "ui/AutoDestroy.h"
#include "ui/ScreenKit.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using ui::ScreenKit;

constexpr std::array<const char*, 4> kCoinNames{"BTC", "ETH", "ETC", "XRP"};
// Hit points of the rock levels 1 to 4.
constexpr std::array<int, 4> kStoneHP{4, 6, 8, 10};
// Reach of a rock: characters whose body overlaps it mine it.
constexpr float kStoneReach = 1.3f;
// Mass and drag that turn the walking force of the table's speeds (4 to 9)
// into about 3 to 6.5 world units per second.
constexpr float kCharacterMass = 0.6f;
constexpr float kCharacterDrag = 2.0f;
constexpr float kCharacterRadius = 0.35f;
// A projectile is a small trigger: it pushes nobody and no wall stops it.
// Its mass turns the push of the speeds 3 to 5 into about 3.3 to 5.5 world
// units per second.
constexpr float kBulletMass = 2.0f;
constexpr float kBulletRadius = 0.25f;
constexpr int kCharacterCount = 10;
constexpr int kPickaxeCount = 10;

// A picture on `root`; world pictures are sized in world units.
platform::Sprite& AddPicture(GameObject& root, std::string picture, glm::vec2 size) {
    auto& sprite = root.AddComponent<platform::Sprite>();
    sprite.SetPicture(std::move(picture));
    sprite.SetSize(size);
    return sprite;
}

platform::Sprite& WorldSprite(GameObject& parent, std::string name, std::string picture,
                              glm::vec3 position, glm::vec2 size) {
    GameObject& go = parent.GetWorld().CreateObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(position);
    return AddPicture(go, std::move(picture), size);
}

// A label floating over a unit; its position is in world units above the
// unit, its size in UI units.
platform::Label& FloatingLabel(GameObject& parent, std::string name, glm::vec3 position,
                               int fontSize) {
    GameObject& go = parent.GetWorld().CreateObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(position);
    auto& label = go.AddComponent<platform::Label>();
    label.SetSize({180.0f, 26.0f});
    label.SetFontSize(fontSize);
    label.SetColor(ScreenKit::kWhite);
    label.SetOutline(true);
    return label;
}

platform::ProgressBar& FloatingBar(GameObject& parent, std::string name, glm::vec3 position,
                                   glm::vec2 size) {
    GameObject& go = parent.GetWorld().CreateObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(position);
    auto& bar = go.AddComponent<platform::ProgressBar>();
    bar.SetSize(size);
    return bar;
}

void BuildStone(GameObject& root, int level) {
    auto& stone = root.AddComponent<Stone>();
    stone._HP = kStoneHP[static_cast<size_t>(level - 1)];
    root.AddComponent<platform::CircleCollider>(kStoneReach).SetTrigger(true);
    const float side = 1.2f + 0.1f * static_cast<float>(level);
    WorldSprite(root, "Shadow", "Shadow", {0.0f, -0.45f * side, 0.0f}, {side, side * 0.35f});
    GameObject& body = ScreenKit::Child(root, "Body");
    GameObject& picture =
        WorldSprite(body, "Char", "Stone_Lv" + std::to_string(level), {}, {side, side})
            .gameObject();
    GameObject& icon = ScreenKit::Child(picture, "Icon");
    for (const char* coin : kCoinNames) {
        WorldSprite(icon, coin, std::string("Coin_") + coin, {}, {0.45f, 0.45f})
            .gameObject()
            .SetActive(false);
    }
    GameObject& flash =
        WorldSprite(root, "OnEffect", "FX_Spawn", {}, {side * 1.5f, side * 1.5f}).gameObject();
    flash.AddComponent<HideAfter>()._Time = 0.6f;
}

void BuildCharacter(GameObject& root) {
    root.AddComponent<Player>();
    auto& body = root.AddComponent<platform::Rigidbody>();
    body.SetMass(kCharacterMass);
    body.SetDrag(kCharacterDrag);
    root.AddComponent<platform::CircleCollider>(kCharacterRadius);
    WorldSprite(root, "Shadow", "Shadow", {0.0f, -0.5f, 0.0f}, {0.9f, 0.3f});
    GameObject& pictures = ScreenKit::Child(root, "Body");
    GameObject& chars = ScreenKit::Child(pictures, "Char");
    for (int n = 1; n <= kCharacterCount; ++n) {
        const std::string code = (n < 10 ? "Char_0" : "Char_") + std::to_string(n);
        WorldSprite(chars, code, code, {}, {1.1f, 1.1f}).gameObject().SetActive(n == 1);
    }
    GameObject& pickaxes = ScreenKit::Child(pictures, "PickPos");
    pickaxes.GetTransform().SetLocalPosition({0.42f, -0.05f, 0.0f});
    for (int n = 1; n <= kPickaxeCount; ++n) {
        const std::string code = PickaxeCode(n);
        WorldSprite(pickaxes, code, code, {}, {0.7f, 0.7f}).gameObject().SetActive(n == 1);
    }
    ScreenKit::Child(root, "AI").AddComponent<AI>();
}

void BuildBullet(GameObject& root) {
    root.SetTag(Bullet::kTag);
    root.SetLayer(Bullet::kLayer);
    root.AddComponent<platform::Rigidbody>().SetMass(kBulletMass);
    root.AddComponent<platform::CircleCollider>(kBulletRadius).SetTrigger(true);
    WorldSprite(root, "Body", "Bullet_01", {}, {0.6f, 0.6f});
    root.AddComponent<Bullet>()._SpeedRange = "3~5";
}

// A projectile launcher; the rotation of its child "Angle" aims its shots.
void BuildLauncher(GameObject& root) {
    WorldSprite(root, "Body", "Launcher", {}, {1.2f, 1.2f});
    ScreenKit::Child(root, "Angle");
    root.AddComponent<BulletMgr>()._BulletRespawnTime = "3~5";
}

void BuildUserName(GameObject& root) {
    root.AddComponent<AutoTargetPosition>();
    FloatingLabel(root, "Name", {0.0f, 0.95f, 0.0f}, 16);
    root.AddComponent<UserName>();
}

// A rock's name and bar hang under it, while a character's name, mining bar
// and coins stack over the character: a character mining from any side of
// the rock keeps its labels clear of the rock's.
void BuildStoneInfo(GameObject& root) {
    root.AddComponent<AutoTargetPosition>();
    FloatingLabel(root, "Name", {0.0f, -1.45f, 0.0f}, 15);
    GameObject& shown = ScreenKit::Child(root, "UI");
    shown.GetTransform().SetLocalPosition({0.0f, -1.05f, 0.0f});
    FloatingBar(shown, "Progress", {}, {70.0f, 10.0f});
    root.AddComponent<UserName>();
    root.AddComponent<StoneInfo>();
}

void BuildMiningProgress(GameObject& root) {
    root.AddComponent<AutoTargetPosition>();
    FloatingBar(root, "Progress", {0.0f, 1.35f, 0.0f}, {80.0f, 10.0f});
    root.AddComponent<MiningProgress>();
}

// An effect that goes back to its pool after `seconds`.
void ReturnsToPoolAfter(GameObject& root, data::AutoDespawnType pool, float seconds) {
    auto& despawn = root.AddComponent<AutoDespawn>();
    despawn._Type = pool;
    despawn._DespawnTime = seconds;
}

void BuildGetCoinInfo(GameObject& root) {
    // Above the name and the mining bar, even when drawn half a unit nearer.
    platform::Label& value = FloatingLabel(root, "Label", {0.0f, 2.3f, 0.0f}, 18);
    FloatingLabel(value.gameObject(), "Title", {0.0f, 0.55f, 0.0f}, 14);
    auto& info = root.AddComponent<GetCoinInfo>();
    info._Colors = {glm::vec4{1.0f, 0.66f, 0.15f, 1.0f}, glm::vec4{0.62f, 0.66f, 1.0f, 1.0f},
                    glm::vec4{0.45f, 0.88f, 0.5f, 1.0f}, glm::vec4{0.45f, 0.8f, 1.0f, 1.0f}};
    ReturnsToPoolAfter(root, data::AutoDespawnType::WorldUIPool, 0.9f);
}

void BuildHitStone(GameObject& root) {
    AddPicture(root, "FX_Hit", {56.0f, 56.0f});
    ReturnsToPoolAfter(root, data::AutoDespawnType::WorldUIPool, 0.25f);
}

void BuildDie(GameObject& root) {
    AddPicture(root, "FX_Die", {1.8f, 1.8f});
    ReturnsToPoolAfter(root, data::AutoDespawnType::UnitPool, 0.5f);
}

void BuildEffect(GameObject& root) {
    AddPicture(root, "FX_Spawn", {1.8f, 1.8f});
    root.AddComponent<ui::AutoDestroy>().DestroyTime = 0.6f;
}

// The opaque cover shown while a stage loads: logo and a wait line.
void AddLoadingCover(GameObject& root) {
    ScreenKit::AddBackdrop(root, "Back", 0, 1.0f).SetColor({0.12f, 0.1f, 0.09f, 1.0f});
    ScreenKit::AddSprite(root, "Logo", "Logo", {0.0f, 80.0f}, {240.0f, 240.0f}, 1);
    ScreenKit::AddLabel(root, "Text", ScreenKit::Term("Wait_01"), {0.0f, -100.0f}, {460.0f, 40.0f},
                        22, 1, ScreenKit::kWhite);
}

void BuildStageLoading(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kCoverDepth);
    AddLoadingCover(root);
    ScreenKit::AddLabel(root, "Notice", "", {0.0f, -170.0f}, {460.0f, 80.0f}, 18, 1,
                        ScreenKit::kWhite);
    root.AddComponent<StageLoadingUI>();
}

// Covers the field until the next scene replaces it, over every other screen.
void BuildSceneChangeCover(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBlockingDepth);
    AddLoadingCover(root);
}

// A short notice over the field that leaves by itself and lets touches through.
void BuildNotice(GameObject& root, const char* term) {
    ScreenKit::AddSprite(root, "Back", "Panel", {0.0f, 120.0f}, {400.0f, 70.0f}, 0);
    ScreenKit::AddLabel(root, "Text", ScreenKit::Term(term), {0.0f, 120.0f}, {370.0f, 50.0f}, 22,
                        1);
    root.AddComponent<ui::AutoDestroy>().DestroyTime = 1.5f;
}

// The buff icon: one picture per buff kind, named by the kind's number, and
// the seconds left below it.
void BuildBuffIcon(GameObject& root) {
    constexpr std::array<const char*, 5> kBuffPictures{"Buff_MiningSpeedUp", "Buff_MoveSpeedUp",
                                                       "Buff_MiningPowerUp", "Buff_FreeSellCharge",
                                                       "Buff_NoStress"};
    ScreenKit::AddSprite(root, "Back", "Slot", {}, {68.0f, 68.0f}, 0, {0.16f, 0.1f, 0.06f, 0.6f});
    GameObject& icon = ScreenKit::Child(root, "Icon");
    for (size_t kind = 0; kind < kBuffPictures.size(); ++kind) {
        ScreenKit::AddSprite(icon, std::to_string(kind), kBuffPictures[kind], {}, {56.0f, 56.0f}, 1)
            .gameObject()
            .SetActive(false);
    }
    ScreenKit::AddLabel(root, "Count", "", {0.0f, -46.0f}, {100.0f, 24.0f}, 18, 2,
                        ScreenKit::kWhite)
        .SetOutline(true);
    root.AddComponent<BuffIcon>();
}

}  // namespace

void RegisterFieldTemplates(platform::Templates& templates) {
    for (int level = 1; level <= static_cast<int>(kStoneHP.size()); ++level) {
        templates.Register("Unit/Stone_Lv" + std::to_string(level),
                           [level](GameObject& root) { BuildStone(root, level); });
    }
    templates.Register("User/Char_01", BuildCharacter);
    templates.Register("Unit/Bullet_01", BuildBullet);
    templates.Register("Unit/Launcher_01", BuildLauncher);
    templates.Register("UI/UserName", BuildUserName);
    templates.Register("UI/StoneInfo", BuildStoneInfo);
    templates.Register("Unit/MiningProgress_01", BuildMiningProgress);
    templates.Register("UI/GetCoinInfo", BuildGetCoinInfo);
    templates.Register("Unit/HitStone_01", BuildHitStone);
    templates.Register("Unit/Die_01", BuildDie);
    templates.Register("Effect/Effect_01", BuildEffect);
    templates.Register("UI/StageLoadingUI", BuildStageLoading);
    templates.Register("UI/ResetSceneUI", BuildSceneChangeCover);
    templates.Register("UI/NoStone", [](GameObject& root) { BuildNotice(root, "NoStone_01"); });
    templates.Register("UI/DownPickaxe",
                       [](GameObject& root) { BuildNotice(root, "DownPickaxe_01"); });
    templates.Register("UI/BuffIcon", BuildBuffIcon);
}

}  // namespace dravel::field
