// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/Templates.h"

#include <array>
#include <optional>
#include <string>

#include "data/MyEnums.h"
#include "platform/physics/CircleCollider.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/io/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"
#include "shop/Potal.h"
#include "shop/ShowInstanceCost.h"
#include "shop/StageInfoUI.h"
#include "shop/StageListUI.h"
#include "ui/AutoDestroy.h"
#include "ui/ScreenKit.h"

namespace dravel::shop {
namespace {

using platform::GameObject;
using ui::ScreenKit;

constexpr std::array<const char*, 4> kCoinNames{"BTC", "ETH", "ETC", "XRP"};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec2 kStageButton{320.0f, 70.0f};
constexpr glm::vec2 kButton{190.0f, 64.0f};
constexpr float kStageInfoSeconds = 3.0f;
// Reach of a portal in world units: a character whose body touches it enters.
constexpr float kPotalReach = 0.8f;
constexpr glm::vec2 kPotalSize{1.8f, 1.8f};

// One button per stage, named after its coin, that enters that stage.
void BuildStageButtons(GameObject& list, StageListUI& screen) {
    float y = 0.0f;
    for (const char* coin : kCoinNames) {
        platform::Button& button =
            ScreenKit::AddButton(list, coin, ScreenKit::Term(std::string("StageName_") + coin),
                                 {0.0f, y}, kStageButton, 3, {});
        GameObject& face = button.gameObject();
        ScreenKit::AddSprite(face, "Icon", std::string("Coin_") + coin, {-125.0f, 0.0f},
                             {44.0f, 44.0f}, 5);
        button.SetOnClick([screen = platform::ComponentRef<StageListUI>(&screen),
                           sender = platform::ObjectRef(&face)] {
            StageListUI* target = screen.Get();
            const GameObject* pressed = sender.Get();
            if (target != nullptr && pressed != nullptr) target->GotoStage(*pressed);
        });
        y -= 90.0f;
    }
}

GameObject& BuildList(GameObject& panel, StageListUI& screen, std::string name, const char* title) {
    GameObject& part = ScreenKit::Child(panel, std::move(name));
    ScreenKit::AddLabel(part, "Title", ScreenKit::Term(title), {0.0f, 250.0f}, {420.0f, 44.0f}, 28,
                        2)
        .SetBold(true);
    BuildStageButtons(ScreenKit::Child(part, "List", {0.0f, 110.0f}), screen);
    return part;
}

void BuildStageList(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    StageListUI& screen = root.AddComponent<StageListUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 10.0f}, {460.0f, 640.0f}, 1).gameObject();
    ScreenKit::AddSprite(panel, "CrystalIcon", "Crystal", {-60.0f, 195.0f}, {30.0f, 30.0f}, 2);
    ScreenKit::AddLabel(panel, "Crystal", "0", {20.0f, 195.0f}, {140.0f, 30.0f}, 22, 2);

    GameObject& normal = BuildList(panel, screen, "Normal", "StageList_01");
    // The marker of the stage being played: a frame behind its button.
    GameObject& here = ScreenKit::Child(normal, "Here");
    ScreenKit::AddSprite(here, "Frame", "Slot", {}, kStageButton + glm::vec2(24.0f), 2, kGold);

    GameObject& instance = BuildList(panel, screen, "Instance", "StageList_02");
    ScreenKit::AddLabel(instance, "Cost", "", {0.0f, 160.0f}, {400.0f, 30.0f}, 20, 2);
    instance.SetActive(false);

    ScreenKit::AddButton(panel, "Cancel", ScreenKit::Term("Btn_Cancel"), {0.0f, -265.0f}, kButton,
                         2, ScreenKit::Calls(screen, &StageListUI::TouchCancel), "Button_Red");
}

void BuildStageInfo(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBannerDepth);
    root.AddComponent<StageInfoUI>();
    root.AddComponent<ui::AutoDestroy>().DestroyTime = kStageInfoSeconds;
    GameObject& card = ScreenKit::Child(root, "UI", {0.0f, 250.0f});
    ScreenKit::AddSprite(card, "Back", "Panel", {}, {420.0f, 110.0f}, 0,
                         {0.16f, 0.1f, 0.06f, 0.85f});
    ScreenKit::AddLabel(card, "Title", "", {0.0f, 18.0f}, {400.0f, 40.0f}, 30, 1, ScreenKit::kWhite)
        .SetBold(true);
    ScreenKit::AddLabel(card, "Normal", ScreenKit::Term("StageInfo_01"), {0.0f, -26.0f},
                        {400.0f, 28.0f}, 20, 1, ScreenKit::kWhite);
    ScreenKit::AddLabel(card, "Instance", ScreenKit::Term("StageInfo_02"), {0.0f, -26.0f},
                        {400.0f, 28.0f}, 20, 1, kGold);
}

// The cost of the paid stage, floating over its portal.
void BuildPotalSign(GameObject& portal) {
    platform::World& world = portal.GetWorld();
    GameObject& sign = world.CreateObject("InstanceCost", world.FindByName("WorldUI"));
    sign.GetTransform().SetPosition(portal.GetTransform().Position() + glm::vec3(0.0f, 0.0f, 1.3f));
    platform::Label& label = sign.AddComponent<platform::Label>();
    label.SetSize({200.0f, 26.0f});
    label.SetFontSize(16);
    label.SetColor(kGold);
    label.SetOutline(true);
    sign.AddComponent<ShowInstanceCost>();
}

glm::vec4 PotalColor(data::PotalType type) {
    switch (type) {
        case data::PotalType::InstanceStage:
            return kGold;
        case data::PotalType::Reset:
            return {1.0f, 0.55f, 0.55f, 1.0f};
        case data::PotalType::NormalStage:
            break;
    }
    return ScreenKit::kWhite;
}

}  // namespace

void RegisterShopTemplates(platform::Templates& templates) {
    templates.Register("UI/StageListUI", BuildStageList);
    templates.Register("UI/StageInfo", BuildStageInfo);
}

void BuildPotals(GameObject& group) {
    for (GameObject* portal : group.Children()) {
        const std::optional<data::PotalType> type =
            platform::EnumFromName<data::PotalType>(portal->Name());
        if (!type) {
            platform::Log::Write("Portal " + portal->Name() +
                                 " has no portal type: left as scenery");
            continue;
        }
        portal->AddComponent<Potal>()._Type = *type;
        portal->AddComponent<platform::CircleCollider>(kPotalReach).SetTrigger(true);
        platform::Sprite& picture = portal->AddComponent<platform::Sprite>();
        picture.SetPicture("Portal");
        picture.SetSize(kPotalSize);
        picture.SetColor(PotalColor(*type));
        if (*type == data::PotalType::InstanceStage) BuildPotalSign(*portal);
    }
}

}  // namespace dravel::shop
