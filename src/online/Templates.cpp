// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/Templates.h"

#include <array>
#include <string>
#include <tuple>

#include "data/MainSceneLink.h"
#include "online/BoardUI.h"
#include "online/CPI.h"
#include "online/CPI_Slot.h"
#include "online/CouponUI.h"
#include "online/EtcMenuUI.h"
#include "online/FreeBoardSlot.h"
#include "online/FreeBoardWriteUI.h"
#include "online/GameServices.h"
#include "online/LeaderBoardSlot.h"
#include "online/LeaderBoardUI.h"
#include "online/QuenbyListSlot.h"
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
#include "platform/ui/UrlImage.h"
#include "ui/AutoDestroy.h"
#include "ui/ScreenKit.h"

namespace dravel::online {
namespace {

using ui::ScreenKit;

// Builds the object trees of the online screens and their list rows in code, and registers each
// builder under the path its template goes by. A builder puts the screen's component on the root,
// hangs named sprites, labels and inputs below it, and wires any buttons to the component's
// methods. The child names are a contract: SystemAlertUI, for one, knows its parts as UI/Nick and
// UI/Text. BuildLeaderBoard is the exception, as it fills a panel handed to it and is called
// directly instead of being registered.
constexpr float kSystemAlertSeconds = 6.0f;
constexpr glm::vec4 kBanner{0.16f, 0.1f, 0.06f, 0.8f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kBrown{0.55f, 0.33f, 0.12f, 1.0f};
constexpr glm::vec2 kButton{190.0f, 64.0f};
constexpr size_t kNickInputLimit = 32;
constexpr size_t kCouponInputLimit = 40;
constexpr glm::vec2 kMenuButton{300.0f, 60.0f};
constexpr size_t kBoardInputLimit = 48;
// The row template and the grid cell of the board both use this size, the cell adding 4 to the
// height, so 58-high rows sit 62 apart.
constexpr glm::vec2 kBoardRow{440.0f, 58.0f};
constexpr glm::vec2 kSmallButton{140.0f, 60.0f};
constexpr glm::vec4 kGrey{0.55f, 0.55f, 0.55f, 1.0f};
constexpr glm::vec2 kOfferRow{440.0f, 60.0f};
constexpr glm::vec2 kRowButton{86.0f, 46.0f};
// Crystals a promoted app's install gives.
constexpr std::int32_t kOfferReward = 30;

// The component addresses its parts as UI, UI/Nick and UI/Text, so the names given here must
// match. Both labels start empty, as their words come from the fetched alert.
void BuildSystemAlert(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBannerDepth);
    root.AddComponent<SystemAlertUI>();
    root.AddComponent<ui::AutoDestroy>().DestroyTime = kSystemAlertSeconds;
    // Between the buff icon and the menu column, under the price board; the
    // text has two lines for long alerts.
    platform::GameObject& banner = ScreenKit::Child(root, "UI", {8.0f, 180.0f});
    ScreenKit::AddSprite(banner, "Back", "Panel", {}, {348.0f, 96.0f}, 0, kBanner);
    ScreenKit::AddLabel(banner, "Nick", "", {0.0f, 30.0f}, {330.0f, 24.0f}, 17, 1, kGold);
    ScreenKit::AddLabel(banner, "Text", "", {0.0f, -10.0f}, {330.0f, 50.0f}, 18, 1,
                        ScreenKit::kWhite);
}

// Asks the player to confirm the nick, above the entry screen that owns it. Yes goes on to
// SetNickUI::TouchDone; No just hides the dialog, so the entry below is still there to be changed.
void BuildCheckPanel(platform::GameObject& root, SetNickUI& screen) {
    platform::GameObject& check = ScreenKit::Child(root, "CheckUI");
    // A screen of its own, one depth higher than its parent's; its parts also start at 10, clear
    // of the parent's 0 to 3.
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

// The OK button and submitting the input both lead to CheckNick, so a nick takes the same way
// whichever the player uses.
void BuildSetNick(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    SetNickUI& screen = root.AddComponent<SetNickUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    platform::GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 60.0f}, {460.0f, 300.0f}, 1).gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term("SetNick_01"), {0.0f, 95.0f},
                        {420.0f, 40.0f}, 26, 2)
        .SetBold(true);
    // Drawn one depth below the input and larger than it, 390 by 64 against 370 by 56, which
    // leaves a border of 10 at the sides and 4 above and below.
    ScreenKit::AddSprite(panel, "NickBack", "Slot", {0.0f, 20.0f}, {390.0f, 64.0f}, 2);
    platform::TextInput& input =
        ScreenKit::Child(panel, "Nick", {0.0f, 20.0f}).AddComponent<platform::TextInput>();
    input.SetSize({370.0f, 56.0f});
    input.SetFontSize(28);
    input.SetDepth(3);
    input.SetColor(ScreenKit::kInk);
    input.SetMaxLength(kNickInputLimit);
    // The submitted text is dropped and CheckNick is called without it. The ComponentRef guards
    // against a submit that arrives after the screen was destroyed.
    input.SetOnSubmit([screen = platform::ComponentRef<SetNickUI>(&screen)](const std::string&) {
        if (SetNickUI* target = screen.Get()) target->CheckNick();
    });
    ScreenKit::AddLabel(panel, "Rules", ScreenKit::Term("SetNick_03"), {0.0f, -36.0f},
                        {420.0f, 24.0f}, 16, 2);
    ScreenKit::AddButton(panel, "OK", ScreenKit::Term("Btn_OK"), {0.0f, -90.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &SetNickUI::CheckNick));
    BuildCheckPanel(root, screen);
}

// All pages are on view at once, one under the other, so there is no page state to keep and Close
// is the sole button.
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
        // Gives 170, 60, -50 and -160. The labels are 96 high, so a gap of 14 stays between pages,
        // and the last ends at -208, above the Close button's top at -228.
        const float y = 170.0f - 110.0f * static_cast<float>(i);
        ScreenKit::AddLabel(panel, "Page_0" + std::to_string(i + 1), ScreenKit::Term(kPages[i]),
                            {0.0f, y}, {430.0f, 96.0f}, 21, 2);
    }
    ScreenKit::AddButton(panel, "Close", ScreenKit::Term("Btn_Close"), {0.0f, -260.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &TutorialUI::DestroyUI));
}

// There is no close button: the one way out offered here is to quit the game, so the screen sits
// at the blocking depth instead of the ordinary screen depth.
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

// A row and not a screen: it makes no MakeScreen call because it is placed in the grid of the
// ranking, whose cells are 160 by 19.
void BuildLeaderBoardSlot(platform::GameObject& root) {
    root.AddComponent<LeaderBoardSlot>();
    // The two boxes span -80 to 4 and 0 to 84; the opposite alignments push the words to the outer
    // sides. Tuple deduction turns both literals into const char*, which gives the entries the one
    // type a braced list needs.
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

// Later and the close button both call DestroyUI; the green button alone reaches TouchGO.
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

// Returns the button without a handler: BuildLeaderBoard makes it before LeaderBoardUI exists and
// sets the click afterwards.
platform::Button& AddBoardButton(platform::GameObject& board, const char* name, const char* picture,
                                 glm::vec2 position) {
    platform::Sprite& icon =
        ScreenKit::AddSprite(board, name, picture, position, {24.0f, 24.0f}, 2);
    icon.SetRaycastTarget(true);
    return icon.gameObject().AddComponent<platform::Button>();
}

// A text entry over a light field, on `parent` at `position`.
platform::TextInput& AddTextInput(platform::GameObject& parent, std::string name,
                                  glm::vec2 position, glm::vec2 size, size_t maxLength,
                                  std::string placeholder) {
    // Makes the field 20 wider and 8 higher than the text, so 390 by 56 gets 410 by 64. This must
    // come before name is moved into Child below, since it still reads it.
    ScreenKit::AddSprite(parent, name + "Back", "Slot", position, size + glm::vec2(20.0f, 8.0f), 2)
        .SetSliced(true);
    platform::TextInput& input =
        ScreenKit::Child(parent, std::move(name), position).AddComponent<platform::TextInput>();
    input.SetSize(size);
    input.SetFontSize(24);
    input.SetDepth(3);
    input.SetColor(ScreenKit::kInk);
    input.SetMaxLength(maxLength);
    input.SetPlaceholder(std::move(placeholder));
    return input;
}

// The indicator shown while a request is under way, hidden at first.
void AddLoading(platform::GameObject& parent, std::string name, glm::vec2 position, int depth) {
    // Callers pass a depth of 6 or 8, above the 2 to 4 that the panel contents use, so it covers
    // what lies under it.
    platform::GameObject& loading = ScreenKit::AddSprite(parent, std::move(name), "Panel", position,
                                                         {260.0f, 56.0f}, depth, kBanner)
                                        .gameObject();
    ScreenKit::AddLabel(loading, "Text", ScreenKit::Term("Loading_01"), {}, {240.0f, 40.0f}, 22,
                        depth + 1, ScreenKit::kWhite);
    loading.SetActive(false);
}

// The panel of a screen over a dimmed backdrop, with its title.
platform::GameObject& AddScreenPanel(platform::GameObject& root, glm::vec2 size,
                                     const char* titleTerm) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    ScreenKit::AddBackdrop(root, "Back", 0);
    platform::GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {}, size, 1).gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term(titleTerm), {0.0f, size.y / 2.0f - 45.0f},
                        {size.x - 40.0f, 44.0f}, 28, 2)
        .SetBold(true);
    return panel;
}

// One button of the menu as data. The method is kept as a member pointer, so the table can be
// constexpr and is bound to a menu object only in BuildEtcMenu.
struct MenuEntry {
    const char* name;
    const char* term;
    // Takes no arguments, which is why the sound buttons are not in the table: TouchSoundBtn is
    // given the pressed object.
    void (EtcMenuUI::*touch)();
    const char* picture;
};

// Entries appear in this order from top to bottom. The count of 5 must follow the list: a larger
// one would add entries with null names and methods, a smaller one does not compile.
constexpr std::array<MenuEntry, 5> kMenuEntries{{
    {"Coupon", "EtcMenu_Coupon", &EtcMenuUI::ShowCouponUI, "Button"},
    {"Tutorial", "EtcMenu_Tutorial", &EtcMenuUI::ShowTutorialUI, "Button"},
    {"Save", "EtcMenu_Save", &EtcMenuUI::GameSave, "Button_Green"},
    {"Mail", "EtcMenu_Mail", &EtcMenuUI::TouchMail, "Button"},
    {"Quit", "EtcMenu_Quit", &EtcMenuUI::GameOver, "Button_Red"},
}};

// The sound button named `name`; it hands itself to the menu as the sender.
void AddSoundButton(platform::GameObject& panel, EtcMenuUI& menu, const char* name,
                    const char* term, glm::vec2 position) {
    // Made with an empty handler, because the real one needs a reference to the button object,
    // which exists only once AddButton has returned.
    platform::Button& button =
        ScreenKit::AddButton(panel, name, ScreenKit::Term(term), position, kMenuButton, 2, {});
    button.SetOnClick([menuRef = platform::ComponentRef<EtcMenuUI>(&menu),
                       sender = platform::ObjectRef(&button.gameObject())] {
        EtcMenuUI* target = menuRef.Get();
        const platform::GameObject* pressed = sender.Get();
        // Both references are tested, as the menu or the button may be gone by the time of the
        // call. The pressed object goes along so that one method can serve both sound buttons.
        if (target != nullptr && pressed != nullptr) target->TouchSoundBtn(*pressed);
    });
}

void BuildEtcMenu(platform::GameObject& root) {
    EtcMenuUI& menu = root.AddComponent<EtcMenuUI>();
    platform::GameObject& panel = AddScreenPanel(root, {400.0f, 560.0f}, "EtcMenu_01");
    constexpr float kTop = 165.0f;
    constexpr float kStep = 72.0f;
    // Both sound buttons take the same place and so count as one row; the entries below start one
    // step down.
    AddSoundButton(panel, menu, "SoundOn", "EtcMenu_SoundOn", {0.0f, kTop});
    AddSoundButton(panel, menu, "SoundOff", "EtcMenu_SoundOff", {0.0f, kTop});
    // The entries land at 93, 21, -51, -123 and -195. A sixth would be at -267, and its 60-high
    // button would pass the panel's lower edge at -280.
    float y = kTop - kStep;
    for (const MenuEntry& entry : kMenuEntries) {
        ScreenKit::AddButton(panel, entry.name, ScreenKit::Term(entry.term), {0.0f, y}, kMenuButton,
                             2, ScreenKit::Calls(menu, entry.touch), entry.picture);
        y -= kStep;
    }
    ScreenKit::AddCloseButton(panel, 3, ScreenKit::Calls(menu, &EtcMenuUI::DestroyUI));
}

// The input gets no submit handler here, so the OK button is what starts TouchDone. AddScreenPanel
// names its panel UI, which puts the code entry at UI/Code.
void BuildCoupon(platform::GameObject& root) {
    CouponUI& screen = root.AddComponent<CouponUI>();
    platform::GameObject& panel = AddScreenPanel(root, {460.0f, 340.0f}, "Coupon_01");
    AddTextInput(panel, "Code", {0.0f, 30.0f}, {390.0f, 56.0f}, kCouponInputLimit,
                 ScreenKit::Term("Coupon_02"));
    ScreenKit::AddButton(panel, "OK", ScreenKit::Term("Btn_OK"), {0.0f, -100.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &CouponUI::TouchDone), "Button_Green");
    ScreenKit::AddCloseButton(panel, 3, ScreenKit::Calls(screen, &CouponUI::DestroyUI));
    AddLoading(panel, "Loading", {0.0f, 30.0f}, 6);
}

void BuildBoardSlot(platform::GameObject& root) {
    ScreenKit::AddSprite(root, "WhiteBox", "Slot", {}, kBoardRow, 3, {1.0f, 1.0f, 1.0f, 0.45f})
        .SetSliced(true);
    ScreenKit::AddLabel(root, "Num", "", {-192.0f, 0.0f}, {50.0f, 30.0f}, 18, 4)
        .SetAlignment(platform::Label::Align::Right);
    auto& nick =
        ScreenKit::AddLabel(root, "Nick", "", {20.0f, 13.0f}, {360.0f, 22.0f}, 15, 4, kBrown);
    nick.SetAlignment(platform::Label::Align::Left);
    nick.SetBold(true);
    auto& text = ScreenKit::AddLabel(root, "Text", "", {20.0f, -11.0f}, {360.0f, 28.0f}, 19, 4);
    text.SetAlignment(platform::Label::Align::Left);
    text.SetWrap(false);
    root.AddComponent<FreeBoardSlot>();
}

// The reload button's place while reloading is locked: a grey face with the
// seconds left.
void AddNoReload(platform::GameObject& panel, glm::vec2 position) {
    // Named NoReload beside Reload and given the same place and size, so the two can be swapped by
    // activating one and hiding the other.
    platform::GameObject& locked =
        ScreenKit::AddSprite(panel, "NoReload", "Button", position, kSmallButton, 2, kGrey)
            .gameObject();
    // Takes the presses that land on it, though it has no Button, so a tap during the lock has no
    // effect.
    locked.GetComponent<platform::Sprite>()->SetRaycastTarget(true);
    ScreenKit::AddLabel(locked, "Count", "", {}, kSmallButton, 26, 3, ScreenKit::kWhite)
        .SetBold(true);
    locked.SetActive(false);
}

// Rows are not made here: the grid starts empty, and the row template is registered separately
// under BoardUI::kSlotPath.
void BuildBoard(platform::GameObject& root) {
    BoardUI& screen = root.AddComponent<BoardUI>();
    platform::GameObject& panel = AddScreenPanel(root, {480.0f, 800.0f}, "Board_01");
    platform::Grid& grid =
        ScreenKit::Child(ScreenKit::Child(panel, "Panel"), "Grid", {0.0f, 280.0f})
            .AddComponent<platform::Grid>();
    grid.SetColumns(1);
    grid.SetCellSize({kBoardRow.x, kBoardRow.y + 4.0f});
    constexpr float kButtons = -355.0f;
    ScreenKit::AddButton(panel, "Write", ScreenKit::Term("Board_Write"), {-100.0f, kButtons},
                         kSmallButton, 2, ScreenKit::Calls(screen, &BoardUI::ShowWriteUI),
                         "Button_Green");
    ScreenKit::AddButton(panel, "Reload", ScreenKit::Term("Board_Reload"), {100.0f, kButtons},
                         kSmallButton, 2, ScreenKit::Calls(screen, &BoardUI::ReloadList));
    AddNoReload(panel, {100.0f, kButtons});
    ScreenKit::AddCloseButton(panel, 3, ScreenKit::Calls(screen, &BoardUI::DestroyUI));
    AddLoading(panel, "Loading", {0.0f, 0.0f}, 6);
}

void BuildBoardWrite(platform::GameObject& root) {
    FreeBoardWriteUI& screen = root.AddComponent<FreeBoardWriteUI>();
    platform::GameObject& panel = AddScreenPanel(root, {470.0f, 380.0f}, "Board_Write_01");
    ScreenKit::AddLabel(panel, "Nick", "", {0.0f, 75.0f}, {420.0f, 30.0f}, 22, 2, kBrown)
        .SetBold(true);
    AddTextInput(panel, "Text", {0.0f, 10.0f}, {410.0f, 56.0f}, kBoardInputLimit,
                 ScreenKit::Term("Board_Write_02"));
    ScreenKit::AddButton(panel, "OK", ScreenKit::Term("Board_Post"), {0.0f, -120.0f}, kButton, 2,
                         ScreenKit::Calls(screen, &FreeBoardWriteUI::TouchDone), "Button_Green");
    ScreenKit::AddCloseButton(panel, 3, ScreenKit::Calls(screen, &FreeBoardWriteUI::DestroyUI));
    // Hangs on the root, so its path is Loading, whereas on the coupon and board screens it is
    // UI/Loading. Moving it would change where it must be looked up.
    AddLoading(root, "Loading", {0.0f, 10.0f}, 8);
}

void BuildOfferSlot(platform::GameObject& root) {
    CPI_Slot& slot = root.AddComponent<CPI_Slot>();
    slot._RewardValue = kOfferReward;
    ScreenKit::AddSprite(root, "Back", "Slot", {}, kOfferRow, 3, {1.0f, 1.0f, 1.0f, 0.45f})
        .SetSliced(true);
    platform::GameObject& icon = ScreenKit::Child(root, "Icon", {-188.0f, 0.0f});
    auto& picture = ScreenKit::Child(icon, "TEX").AddComponent<platform::UrlImage>();
    picture.SetSize({50.0f, 50.0f});
    picture.SetDepth(4);
    ScreenKit::AddLabel(root, "Title", "", {-65.0f, 11.0f}, {180.0f, 26.0f}, 18, 4)
        .SetAlignment(platform::Label::Align::Left);
    ScreenKit::AddSprite(root, "CrystalIcon", "Crystal", {-145.0f, -14.0f}, {20.0f, 20.0f}, 4);
    auto& reward =
        ScreenKit::AddLabel(root, "Reward", "", {-70.0f, -14.0f}, {130.0f, 22.0f}, 16, 4, kBrown);
    reward.SetAlignment(platform::Label::Align::Left);
    reward.SetBold(true);
    // Finds the caption by the name Label, so it depends on AddButton keeping that name. Size 18
    // suits buttons of 86 by 46, which are far smaller than the usual 190 by 64.
    const auto small = [](platform::Button& button) {
        button.gameObject().FindComponent<platform::Label>("Label")->SetFontSize(18);
    };
    small(ScreenKit::AddButton(root, "Download", ScreenKit::Term("Toc_Download"), {80.0f, 0.0f},
                               kRowButton, 4, ScreenKit::Calls(slot, &CPI_Slot::DownLoadGame)));
    // The title ends at 25, Download spans 37 to 123 and Claim 131 to 217, just inside the row's
    // edge at 220. There is no room for a third button.
    small(ScreenKit::AddButton(root, "Claim", ScreenKit::Term("Toc_Claim"), {174.0f, 0.0f},
                               kRowButton, 4, ScreenKit::Calls(slot, &CPI_Slot::CheckApp),
                               "Button_Green"));
}

void BuildOffers(platform::GameObject& root) {
    CPI& screen = root.AddComponent<CPI>();
    // The settings are read when the screen is built and not at registration, so GameServices must
    // have them ready before this template is used.
    const platform::Settings& settings = GameServices::Config();
    screen.cpi_id = settings.offerGameId;
    screen.my_Package_ID = settings.offerPackageId;
    platform::GameObject& panel = AddScreenPanel(root, {480.0f, 860.0f}, "Toc_01");
    platform::Grid& grid = ScreenKit::Child(ScreenKit::Child(panel, "List"), "Grid", {0.0f, 320.0f})
                               .AddComponent<platform::Grid>();
    grid.SetColumns(1);
    grid.SetCellSize({kOfferRow.x, kOfferRow.y + 4.0f});
    // Groups the arrows and the page number, so one SetActive shows or hides all three.
    platform::GameObject& page = ScreenKit::Child(panel, "Page", {0.0f, -300.0f});
    ScreenKit::AddButton(page, "Prev", "<", {-110.0f, 0.0f}, {70.0f, 50.0f}, 2,
                         ScreenKit::Calls(screen, &CPI::TouchPrevPage));
    ScreenKit::AddLabel(page, "Number", "", {}, {120.0f, 40.0f}, 22, 2).SetBold(true);
    ScreenKit::AddButton(page, "Next", ">", {110.0f, 0.0f}, {70.0f, 50.0f}, 2,
                         ScreenKit::Calls(screen, &CPI::TouchNextPage));
    page.SetActive(false);
    // The click is set below: it goes to a QuenbyListSlot that sits on the button's own object, so
    // the button has to exist first.
    platform::Button& more = ScreenKit::AddButton(panel, "More", ScreenKit::Term("Toc_More"),
                                                  {0.0f, -375.0f}, {260.0f, 60.0f}, 2, {});
    QuenbyListSlot& maker = more.gameObject().AddComponent<QuenbyListSlot>();
    maker._Package = settings.offerPackageId;
    more.SetOnClick(ScreenKit::Calls(maker, &QuenbyListSlot::TouchOpenURL));
    ScreenKit::AddCloseButton(panel, 3, ScreenKit::Calls(screen, &CPI::DestroyUI));
    AddLoading(root, "Loading", {0.0f, 0.0f}, 6);
}

}  // namespace

// Works in three steps that must keep their order: the children, then the component that looks
// them up, then the click handlers, which need the component.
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

// Only ties paths to builders; each builder runs when its template is created, so this must be
// called before the first online screen is opened.
void RegisterOnlineTemplates(platform::Templates& templates) {
    templates.Register("UI/SystemAlertUI", BuildSystemAlert);
    templates.Register("UI/SetNickUI", BuildSetNick);
    templates.Register("UI/TutorialUI", BuildTutorial);
    templates.Register("UI/ServerErr_UI", BuildServerErr);
    templates.Register("UI/ReviewUI", BuildReview);
    templates.Register(LeaderBoardUI::kSlot, BuildLeaderBoardSlot);
    templates.Register("UI/EtcMenuUI/EtcMenuUI", BuildEtcMenu);
    templates.Register("UI/CouponUI", BuildCoupon);
    templates.Register(std::string(BoardUI::kPath), BuildBoard);
    templates.Register(std::string(BoardUI::kSlotPath), BuildBoardSlot);
    templates.Register(std::string(BoardUI::kWritePath), BuildBoardWrite);
    templates.Register(std::string(CPI::kPath), BuildOffers);
    templates.Register(std::string(CPI::kSlotPath), BuildOfferSlot);
    data::MainSceneLink::sendSystemAlert = SystemAlertSender::SetSystemAlert;
}

}  // namespace dravel::online
