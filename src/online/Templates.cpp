// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/Templates.h"

#include <array>
#include <string>
#include <tuple>

#include "data/MainSceneLink.h"
#include "online/LeaderBoardSlot.h"
#include "online/LeaderBoardUI.h"
#include "online/ReviewUI.h"
#include "online/ServerErrUI.h"
#include "online/SetNickUI.h"
#include "online/SystemAlertSender.h"
#include "online/SystemAlertUI.h"
#include "online/TutorialUI.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TextInput.h"
#include "ui/AutoDestroy.h"
#include "ui/ScreenKit.h"

namespace dravel::online {
namespace {

using ui::ScreenKit;

constexpr float kSystemAlertSeconds = 6.0f;
constexpr glm::vec4 kBanner{0.16f, 0.1f, 0.06f, 0.8f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec2 kButton{190.0f, 64.0f};
constexpr size_t kNickInputLimit = 32;

void BuildSystemAlert(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBannerDepth);
    root.AddComponent<SystemAlertUI>();
    root.AddComponent<ui::AutoDestroy>().DestroyTime = kSystemAlertSeconds;
    platform::GameObject& banner = ScreenKit::Child(root, "UI", {0.0f, 180.0f});
    ScreenKit::AddSprite(banner, "Back", "Panel", {}, {490.0f, 76.0f}, 0, kBanner);
    ScreenKit::AddLabel(banner, "Nick", "", {0.0f, 16.0f}, {470.0f, 26.0f}, 18, 1, kGold);
    ScreenKit::AddLabel(banner, "Text", "", {0.0f, -12.0f}, {470.0f, 30.0f}, 20, 1,
                        ScreenKit::kWhite);
}

void BuildCheckPanel(platform::GameObject& root, SetNickUI& screen) {
    platform::GameObject& check = ScreenKit::Child(root, "CheckUI");
    ScreenKit::MakeScreen(check, ScreenKit::kScreenDepth + 1);
    ScreenKit::AddBackdrop(check, "Back", 10);
    platform::GameObject& panel =
        ScreenKit::AddSprite(check, "UI", "Panel", {0.0f, 40.0f}, {420.0f, 260.0f}, 11)
            .gameObject();
    ScreenKit::AddLabel(panel, "Question", ScreenKit::Term("SetNick_02"), {0.0f, 75.0f},
                        {380.0f, 40.0f}, 24, 12);
    ScreenKit::AddLabel(panel, "Nick", "", {0.0f, 15.0f}, {380.0f, 44.0f}, 30, 12).SetBold(true);
    ScreenKit::AddButton(panel, "Yes", ScreenKit::Term("Btn_Yes"), {-100.0f, -75.0f}, kButton, 12,
                         ScreenKit::Calls(screen, &SetNickUI::TouchDone), "Button_Green");
    ScreenKit::AddButton(
        panel, "No", ScreenKit::Term("Btn_No"), {100.0f, -75.0f}, kButton, 12,
        [panelRef = platform::ObjectRef(&check)] {
            if (platform::GameObject* go = panelRef.Get()) go->SetActive(false);
        },
        "Button_Red");
    check.SetActive(false);
}

void BuildSetNick(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    SetNickUI& screen = root.AddComponent<SetNickUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    platform::GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 60.0f}, {460.0f, 300.0f}, 1).gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term("SetNick_01"), {0.0f, 95.0f},
                        {420.0f, 40.0f}, 26, 2)
        .SetBold(true);
    ScreenKit::AddSprite(panel, "NickBack", "Slot", {0.0f, 20.0f}, {390.0f, 64.0f}, 2);
    platform::TextInput& input =
        ScreenKit::Child(panel, "Nick", {0.0f, 20.0f}).AddComponent<platform::TextInput>();
    input.SetSize({370.0f, 56.0f});
    input.SetFontSize(28);
    input.SetDepth(3);
    input.SetColor(ScreenKit::kInk);
    input.SetMaxLength(kNickInputLimit);
    input.SetOnSubmit([screen = platform::ComponentRef<SetNickUI>(&screen)](const std::string&) {
        if (SetNickUI* target = screen.Get()) target->CheckNick();
    });
    ScreenKit::AddLabel(panel, "Rules", ScreenKit::Term("SetNick_03"), {0.0f, -36.0f},
                        {420.0f, 24.0f}, 16, 2);
    ScreenKit::AddButton(panel, "OK", ScreenKit::Term("Btn_OK"), {0.0f, -90.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &SetNickUI::CheckNick));
    BuildCheckPanel(root, screen);
}

void BuildTutorial(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    TutorialUI& screen = root.AddComponent<TutorialUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    platform::GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 20.0f}, {480.0f, 640.0f}, 1).gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term("Tutorial_00"), {0.0f, 270.0f},
                        {440.0f, 44.0f}, 30, 2)
        .SetBold(true);
    constexpr std::array<const char*, 4> kPages{"Tutorial_01", "Tutorial_02", "Tutorial_03",
                                                "Tutorial_04"};
    for (size_t i = 0; i < kPages.size(); ++i) {
        const float y = 170.0f - 110.0f * static_cast<float>(i);
        ScreenKit::AddLabel(panel, "Page_0" + std::to_string(i + 1), ScreenKit::Term(kPages[i]),
                            {0.0f, y}, {430.0f, 96.0f}, 21, 2);
    }
    ScreenKit::AddButton(panel, "Close", ScreenKit::Term("Btn_Close"), {0.0f, -260.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &TutorialUI::DestroyUI));
}

void BuildServerErr(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBlockingDepth);
    root.AddComponent<ServerErrUI>();
    ScreenKit::AddBackdrop(root, "Back", 0, 0.75f);
    platform::GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {}, {440.0f, 280.0f}, 1).gameObject();
    ScreenKit::AddLabel(panel, "Text", ScreenKit::Term("ServerErr_01"), {0.0f, 40.0f},
                        {400.0f, 140.0f}, 24, 2);
    ScreenKit::AddButton(
        panel, "Quit", ScreenKit::Term("Btn_Quit"), {0.0f, -80.0f}, kButton, 2,
        [] { platform::Engine::Current().Quit(); }, "Button_Red");
}

void BuildLeaderBoardSlot(platform::GameObject& root) {
    root.AddComponent<LeaderBoardSlot>();
    for (const auto& [name, x, align] :
         {std::tuple{"Nick", -38.0f, platform::Label::Align::Left},
          std::tuple{"Value", 42.0f, platform::Label::Align::Right}}) {
        platform::Label& label = ScreenKit::AddLabel(root, name, "", {x, 0.0f}, {84.0f, 18.0f}, 13,
                                                     2, ScreenKit::kWhite);
        label.SetAlignment(align);
        label.SetWrap(false);
        label.SetOutline(true);
    }
}

void BuildReview(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    ReviewUI& screen = root.AddComponent<ReviewUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    platform::GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 40.0f}, {440.0f, 300.0f}, 1).gameObject();
    ScreenKit::AddCloseButton(panel, 3, ScreenKit::Calls(screen, &ReviewUI::DestroyUI));
    ScreenKit::AddLabel(panel, "Text", ScreenKit::Term("Review_01"), {0.0f, 50.0f},
                        {380.0f, 110.0f}, 24, 2);
    ScreenKit::AddButton(panel, "GO", ScreenKit::Term("Btn_Review"), {-100.0f, -85.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &ReviewUI::TouchGO), "Button_Green");
    ScreenKit::AddButton(panel, "Later", ScreenKit::Term("Btn_Later"), {100.0f, -85.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &ReviewUI::DestroyUI), "Button_Red");
}

platform::Button& AddBoardButton(platform::GameObject& board, const char* name, const char* picture,
                                 glm::vec2 position) {
    platform::Sprite& icon =
        ScreenKit::AddSprite(board, name, picture, position, {24.0f, 24.0f}, 2);
    icon.SetRaycastTarget(true);
    return icon.gameObject().AddComponent<platform::Button>();
}

}  // namespace

void BuildLeaderBoard(platform::GameObject& board) {
    ScreenKit::AddLabel(board, "Title", ScreenKit::Term("Rank_Title"), {0.0f, 47.0f},
                        {100.0f, 22.0f}, 14, 1, kGold)
        .SetOutline(true);
    platform::Button& reload = AddBoardButton(board, "ReloadBtn", "Icon_Reload", {66.0f, 47.0f});
    platform::Button& hide = AddBoardButton(board, "HideBtn", "Icon_Hide", {-66.0f, 47.0f});
    ScreenKit::AddLabel(board, "Loading", ScreenKit::Term("Rank_Loading"), {0.0f, -5.0f},
                        {160.0f, 22.0f}, 14, 1, ScreenKit::kWhite);
    platform::Grid& grid =
        ScreenKit::Child(board, "Grid", {0.0f, 24.0f}).AddComponent<platform::Grid>();
    grid.SetCellSize({160.0f, 19.0f});
    grid.SetColumns(1);
    // Made last: it finds its parts when it wakes.
    LeaderBoardUI& ui = board.AddComponent<LeaderBoardUI>();
    reload.SetOnClick(ScreenKit::Calls(ui, &LeaderBoardUI::TouchReload));
    hide.SetOnClick(ScreenKit::Calls(ui, &LeaderBoardUI::TouchHideBtn));
}

void RegisterOnlineTemplates(platform::Templates& templates) {
    templates.Register("UI/SystemAlertUI", BuildSystemAlert);
    templates.Register("UI/SetNickUI", BuildSetNick);
    templates.Register("UI/TutorialUI", BuildTutorial);
    templates.Register("UI/ServerErr_UI", BuildServerErr);
    templates.Register("UI/ReviewUI", BuildReview);
    templates.Register(LeaderBoardUI::kSlot, BuildLeaderBoardSlot);
    data::MainSceneLink::sendSystemAlert = SystemAlertSender::SetSystemAlert;
}

}  // namespace dravel::online
