// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/Templates.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "data/MyUtil.h"
#include "market/CoinExchangeUI.h"
#include "market/CoinInfo.h"
#include "market/CoinInfoSlot.h"
#include "market/CoinPrice.h"
#include "market/ConnectToServer.h"
#include "market/CrystalExchangeUI.h"
#include "market/CrystalInfo.h"
#include "market/ExchangeUI.h"
#include "market/MyInfoUI.h"
#include "market/PriceMoveEffect.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "ui/ScreenKit.h"

namespace dravel::market {
namespace {

using data::MyCoinType;
using platform::GameObject;
using ui::ScreenKit;

// Each coin's row holds its price and, under it, the move of the last refresh,
// which rises a little within its own row.
constexpr float kHeaderHeight = 34.0f;
constexpr float kRowHeight = 42.0f;
constexpr float kMoveBelow = 22.0f;
// Replaces the effect's default rise of 24, which would lift the text from 22 below the price to 2
// above its centre. With 2 it ends 20 below.
constexpr float kMoveRise = 2.0f;
// Dark enough that the light red and cyan of the changes read on it over
// any background (contrast of 4.5:1 at least).
constexpr glm::vec4 kBoardBack{0.16f, 0.1f, 0.06f, 0.9f};
constexpr glm::vec4 kCaption{0.85f, 0.78f, 0.66f, 1.0f};
constexpr std::array<data::MyCoinType, 4> kBoardCoins{data::MyCoinType::BTC, data::MyCoinType::ETH,
                                                      data::MyCoinType::ETC, data::MyCoinType::XRP};

// Builds one coin's entry on the board. The price label's own object is the entry: it is named
// after the coin, and the icon, the arrows, the percentage and the pop-up are its children, so
// their positions count from the price. CoinPrice is put on that same object and returned for the
// board's list.
CoinPrice& BuildEntry(platform::GameObject& board, data::MyCoinType coin, float y) {
    const std::string name(platform::EnumToName(coin).value_or(""));
    platform::Label& price =
        ScreenKit::AddLabel(board, name, std::string(CoinPrice::kLoadingText), {0.0f, y},
                            {130.0f, 24.0f}, 20, 2, ScreenKit::kWhite);
    price.SetAlignment(platform::Label::Align::Right);
    price.SetOutline(true);
    platform::GameObject& entry = price.gameObject();
    ScreenKit::AddSprite(entry, "Icon", "Coin_" + name, {-95.0f, 0.0f}, {26.0f, 26.0f}, 2);
    ScreenKit::AddSprite(entry, "Up", "Arrow_Up", {80.0f, 0.0f}, {18.0f, 18.0f}, 2);
    ScreenKit::AddSprite(entry, "Down", "Arrow_Down", {80.0f, 0.0f}, {18.0f, 18.0f}, 2);
    platform::Label& percent = ScreenKit::AddLabel(entry, "Percent", "", {122.0f, 0.0f},
                                                   {64.0f, 26.0f}, 18, 2, ScreenKit::kWhite);
    percent.SetOutline(true);
    // PriceMoveEffect moves, fades and switches off the object it sits on. It therefore gets a
    // child of its own; on the entry itself it would take the price and the icon with it.
    platform::GameObject& effect = ScreenKit::Child(entry, "Effect", {0.0f, -kMoveBelow});
    ScreenKit::MakeScreen(effect, ScreenKit::kBoardDepth);
    effect.AddComponent<PriceMoveEffect>()._Rise = kMoveRise;
    platform::Label& move =
        ScreenKit::AddLabel(effect, "Value", "", {}, {130.0f, 16.0f}, 14, 3, ScreenKit::kWhite);
    move.SetAlignment(platform::Label::Align::Right);
    move.SetOutline(true);
    CoinPrice& entryPrice = entry.AddComponent<CoinPrice>();
    entryPrice._CoinType = coin;
    return entryPrice;
}

// Builds the price board: the countdown with its caption and unit in the header, then one entry
// per coin. ConnectToServer on the root is handed the countdown label and the entries directly,
// through _LateTimeLabel and _CoinPriceList.
void BuildBoard(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBoardDepth);
    ConnectToServer& connect = root.AddComponent<ConnectToServer>();
    const float height = kHeaderHeight + kRowHeight * static_cast<float>(kBoardCoins.size());
    // The height is 34 + 4 * 42 = 202. Centring the sprite at -101 + 17 = -84 puts its top edge at
    // 17, so the header texts at y 0 lie in the middle of the top 34 units.
    ScreenKit::AddSprite(root, "Back", "Panel", {0.0f, -height / 2.0f + kHeaderHeight / 2.0f},
                         {300.0f, height}, 0, kBoardBack);
    // The countdown says what it counts down to.
    ScreenKit::AddLabel(root, "LateTimeCaption", ScreenKit::Term("LateTime_02"), {0.0f, 0.0f},
                        {180.0f, 24.0f}, 14, 1, kCaption)
        .SetAlignment(platform::Label::Align::Right);
    platform::Label& lateTime = ScreenKit::AddLabel(root, "LateTime", "", {110.0f, 0.0f},
                                                    {36.0f, 26.0f}, 18, 1, ScreenKit::kWhite);
    lateTime.SetOutline(true);
    connect._LateTimeLabel = &lateTime;
    ScreenKit::AddLabel(root, "LateTimeUnit", ScreenKit::Term("LateTime_03"), {136.0f, 0.0f},
                        {24.0f, 24.0f}, 14, 1, kCaption)
        .SetAlignment(platform::Label::Align::Left);
    for (size_t i = 0; i < kBoardCoins.size(); ++i) {
        const float y = -kHeaderHeight - kRowHeight * (static_cast<float>(i) + 0.5f) + 6.0f;
        // The list takes the entries in the order of kBoardCoins.
        connect._CoinPriceList.emplace_back(&BuildEntry(root, kBoardCoins[i], y));
    }
}

// The exchange and info screens are dark, so that the white and red of
// margins and charges read on them.
constexpr glm::vec4 kDark{0.16f, 0.1f, 0.06f, 1.0f};
constexpr glm::vec4 kSlotBack{0.3f, 0.2f, 0.12f, 0.9f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec2 kButton{170.0f, 60.0f};
// Has to be spelt like the MyCoinType names: the board builds its "Coin_" picture names from the
// enumerators, while the other screens build theirs from these strings.
constexpr std::array<const char*, 4> kCoinNames{"BTC", "ETH", "ETC", "XRP"};
// The Sell button's colour per coin, by MyCoinType (BTC, ETH, ETC, XRP).
constexpr std::array<glm::vec4, 4> kSellColors{{{1.0f, 0.62f, 0.2f, 1.0f},
                                                {0.65f, 0.6f, 1.0f, 1.0f},
                                                {0.45f, 0.85f, 0.5f, 1.0f},
                                                {0.55f, 0.8f, 0.95f, 1.0f}}};

// A dark screen panel "UI" over a backdrop, with its close control.
GameObject& BuildDarkScreen(GameObject& root, glm::vec2 size, float y = 0.0f) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    ScreenKit::AddBackdrop(root, "Back", 0);
    // The name "UI" is part of the paths the scripts search, such as "UI/Money" or "UI/Charge".
    // Whatever a script looks up that way has to be added below this panel and not below the root.
    GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, y}, size, 1, kDark).gameObject();
    // Drawn at 4, while the contents of these screens use 2 and 3.
    ScreenKit::AddCloseButton(panel, 4);
    return panel;
}

// `term` is a key for ScreenKit::Term, not the text to show. It is resolved once, while the screen
// is built.
platform::Label& AddHeader(GameObject& panel, const char* term, float y) {
    platform::Label& header = ScreenKit::AddLabel(panel, "Header", ScreenKit::Term(term), {0.0f, y},
                                                  {380.0f, 44.0f}, 30, 3, kGold);
    header.SetBold(true);
    return header;
}

// A caption on the left and a value label `name` on the right of a row.
platform::Label& AddRow(GameObject& parent, const char* captionTerm, std::string name,
                        std::string value, float y, float width = 400.0f) {
    // Places both labels by the row's outer edges. At width 400 the caption is centred on -110 and
    // starts at -200, and the value is centred on 80 and ends at 200. At width 440 the outer edges
    // become -220 and 220.
    const float half = width / 2.0f;
    ScreenKit::AddLabel(parent, name + "Caption", ScreenKit::Term(captionTerm), {-half + 90.0f, y},
                        {180.0f, 30.0f}, 19, 3, kGold)
        .SetAlignment(platform::Label::Align::Left);
    // `name` is moved from here, so the caption above, which needs it too, has to be built first.
    platform::Label& label =
        ScreenKit::AddLabel(parent, std::move(name), std::move(value), {half - 120.0f, y},
                            {240.0f, 30.0f}, 21, 3, ScreenKit::kWhite);
    label.SetAlignment(platform::Label::Align::Right);
    return label;
}

// One icon child per coin, named after it.
GameObject& AddCoinIcons(GameObject& parent, std::string name, glm::vec2 position, float size,
                         int depth) {
    GameObject& icons = ScreenKit::Child(parent, std::move(name), position);
    // All the pictures are stacked on the same spot under `icons`; nothing here hides any of them,
    // so picking the one to show is left to the script that uses them.
    for (const char* coin : kCoinNames)
        ScreenKit::AddSprite(icons, coin, std::string("Coin_") + coin, {}, {size, size}, depth);
    return icons;
}

// Adds the Buy and Sell buttons of a hub panel, both bound to the panel's TouchBtn. `Panel` can be
// any type with a TouchBtn that ScreenKit::Calls and WithSender accept.
template <class Panel>
void AddTradeButtons(GameObject& parent, Panel& panel, float y) {
    // The first string becomes the button's object name and not just a label:
    // ExchangeScreen::MakeFor reads a sender named "Buy" or "Sell" as the mode. The visible text
    // comes from the second.
    for (const auto& [name, term, picture, x] :
         {std::tuple{"Buy", "Btn_Buy", "Button_Green", -100.0f},
          std::tuple{"Sell", "Btn_Sell", "Button", 100.0f}}) {
        platform::Button& button = ScreenKit::AddButton(parent, name, ScreenKit::Term(term), {x, y},
                                                        kButton, 3, {}, picture);
        // Both buttons share one handler, so the button's own object is passed along as the sender
        // to tell them apart.
        button.SetOnClick(
            ScreenKit::WithSender(button.gameObject(), ScreenKit::Calls(panel, &Panel::TouchBtn)));
    }
}

// The first string of each pair has to equal ExchangeUI::kCrystalTab or a MyCoinType name, because
// TouchTitleBtn stores the touched button's name as the tab. A name that fits neither ends up on
// the Crystal tab. The second string is the key of the caption.
constexpr std::array<ScreenKit::Tab, 5> kTabs{{{"Crystal", "Exchange_Tab_Crystal"},
                                               {"BTC", "Exchange_Tab_BTC"},
                                               {"ETH", "Exchange_Tab_ETH"},
                                               {"ETC", "Exchange_Tab_ETC"},
                                               {"XRP", "Exchange_Tab_XRP"}}};

// Builds the frame of the hub without any tab's panel. ExchangeUI finds the parts by path, so
// "Money", "Title", "TitlePanel" and "Info" cannot be renamed here alone.
void BuildExchangeHub(GameObject& root) {
    GameObject& panel = BuildDarkScreen(root, {490.0f, 760.0f});
    ExchangeUI& hub = root.AddComponent<ExchangeUI>();
    AddHeader(panel, "Exchange_Title", 335.0f);
    ScreenKit::AddSprite(panel, "MoneyIcon", "Money", {-175.0f, 280.0f}, {34.0f, 34.0f}, 3);
    ScreenKit::AddLabel(panel, "Money", "0", {20.0f, 280.0f}, {340.0f, 36.0f}, 26, 3,
                        ScreenKit::kWhite)
        .SetAlignment(platform::Label::Align::Right);
    GameObject& tabs =
        ScreenKit::Child(ScreenKit::Child(panel, "Title"), "TitlePanel", {0.0f, 215.0f});
    ScreenKit::AddTabRow(tabs, kTabs, {92.0f, 56.0f}, 3,
                         ScreenKit::Calls(hub, &ExchangeUI::TouchTitleBtn));
    // The backing shares the position of "Info" but is its sibling, since ClearInfo destroys every
    // child of "Info" and would remove the backing with the old panel.
    ScreenKit::AddSprite(panel, "InfoBack", "Panel", {0.0f, -95.0f}, {450.0f, 540.0f}, 2,
                         kSlotBack);
    // Left empty: ShowUI puts the chosen tab's panel in here.
    ScreenKit::Child(panel, "Info", {0.0f, -95.0f});
}

// The Crystal tab's panel, which ShowUI makes under the hub's "Info", so its positions count from
// there. It has no backdrop or close button of its own.
void BuildCrystalInfo(GameObject& root) {
    CrystalInfo& info = root.AddComponent<CrystalInfo>();
    ScreenKit::AddSprite(root, "Icon", "Crystal", {0.0f, 170.0f}, {96.0f, 96.0f}, 3);
    AddRow(root, "Exchange_Money", "Money", "0", 80.0f);
    AddRow(root, "Exchange_Crystal", "Crystal", "0", 30.0f);
    // The rate row sits one level deeper than the others, giving the path "UI/ExchangeRate", while
    // money and crystals lie directly below the root.
    AddRow(ScreenKit::Child(root, "UI"), "Exchange_Rate_Crystal", "ExchangeRate", "0", -20.0f);
    AddTradeButtons(root, info, -190.0f);
}

// One panel serves all the coins: it is built with every coin's icon and the whole colour table,
// and ExchangeUI::ShowUI names the coin afterwards through SetCoinType.
void BuildCoinInfo(GameObject& root) {
    CoinInfo& info = root.AddComponent<CoinInfo>();
    info._BtnColor = kSellColors;
    AddCoinIcons(root, "CoinObj", {0.0f, 175.0f}, 88.0f, 3);
    AddRow(root, "Exchange_Holding", "Coin", "0", 95.0f);
    AddRow(root, "Exchange_Value", "Money", "0", 50.0f);
    AddRow(root, "Exchange_Price", "ExchangeRate", "0", 5.0f);
    // Average and margin start with a worded placeholder, unlike the rows above, which start at
    // "0".
    AddRow(root, "Exchange_Average", "PurchasePrice", ScreenKit::Term("Exchange_Average_None"),
           -40.0f);
    AddRow(root, "Exchange_Margin", "Margin", ScreenKit::Term("Exchange_Margin_None"), -85.0f);
    AddTradeButtons(root, info, -190.0f);
}

// What the two exchange screens share: the panel with its title holder
// "UI/Title", the rate row "UI/Exchange/ExchangeValue", the two amount boxes,
// the slider with its steps, the charge rows and the Done button.
struct ExchangeLayout {
    // The members are references to objects just built in the scene. The struct owns nothing and
    // is meant for use within the builder that receives it.
    GameObject& panel;
    GameObject& title;
    GameObject& top;     // the first box, at (0, 100)
    GameObject& bottom;  // the second box, at (0, -100)
};

GameObject& AddAmountBox(GameObject& panel, std::string name, float y) {
    GameObject& box = ScreenKit::Child(panel, std::move(name), {0.0f, y});
    ScreenKit::AddSprite(box, "Back", "Slot", {}, {400.0f, 76.0f}, 2, kSlotBack);
    return box;
}

// The label spans x -105 to 185 in the 400-wide box, which leaves the left end free for the icon
// at -160.
platform::Label& AddAmount(GameObject& box, std::string name) {
    platform::Label& label = ScreenKit::AddLabel(box, std::move(name), "0", {40.0f, 0.0f},
                                                 {290.0f, 40.0f}, 26, 3, ScreenKit::kWhite);
    label.SetAlignment(platform::Label::Align::Right);
    return label;
}

// Builds the common frame and returns the places the two callers fill in. The box names come from
// the caller because they become part of the paths below "UI". `screen` is the base type, so the
// slider can be wired here for either screen.
ExchangeLayout BuildExchangeScreen(GameObject& root, ExchangeScreen& screen, std::string topName,
                                   std::string bottomName, platform::Button::Handler done) {
    GameObject& panel = BuildDarkScreen(root, {470.0f, 640.0f});
    GameObject& title = ScreenKit::Child(panel, "Title", {0.0f, 262.0f});
    GameObject& rate = ScreenKit::Child(panel, "Exchange", {0.0f, 200.0f});
    AddRow(rate, "Exchange_Price", "ExchangeValue", "0", 0.0f);
    GameObject& top = AddAmountBox(panel, std::move(topName), 100.0f);
    GameObject& bottom = AddAmountBox(panel, std::move(bottomName), -100.0f);
    // Both handlers are named on the base class. ChangeSlider is virtual, so moving the slider
    // reaches the derived screen's version.
    ScreenKit::AddSlider(panel, {0.0f, 0.0f}, 260.0f, 3,
                         ScreenKit::Calls(screen, &ExchangeScreen::ChangeSlider),
                         ScreenKit::Calls(screen, &ExchangeScreen::TouchCustomSlider));
    ScreenKit::AddLabel(panel, "ChargeCaption", ScreenKit::Term("Exchange_Charge"),
                        {-110.0f, -165.0f}, {180.0f, 30.0f}, 19, 3, kGold)
        .SetAlignment(platform::Label::Align::Left);
    // Starts empty because ExchangeScreen::ShowCharge writes it on every update.
    ScreenKit::AddLabel(panel, "Charge", "", {80.0f, -165.0f}, {240.0f, 30.0f}, 21, 3,
                        ScreenKit::kWhite)
        .SetAlignment(platform::Label::Align::Right);
    ScreenKit::AddLabel(panel, "ChargeInfo", "", {0.0f, -200.0f}, {400.0f, 26.0f}, 17, 3, kGold);
    ScreenKit::AddButton(panel, "Done", ScreenKit::Term("Btn_Done"), {0.0f, -260.0f}, kButton, 3,
                         std::move(done), "Button_Green");
    return {panel, title, top, bottom};
}

// A title label per mode, "Buy" and "Sell", with `name` in the term.
platform::Label& AddTitle(GameObject& parent, std::string name, const char* term,
                          const std::string& what) {
    platform::Label& label = ScreenKit::AddLabel(parent, std::move(name),
                                                 data::MyUtil::GetLocalizeTextWithKey(term, what),
                                                 {}, {360.0f, 44.0f}, 28, 3, kGold);
    label.SetBold(true);
    return label;
}

// Builds the coin trade screen for every coin and both modes at once. Titles end up at paths such
// as "UI/Title/Buy/BTC", eight in all and stacked on one spot, and the lower box holds an icon for
// each coin.
void BuildCoinExchange(GameObject& root) {
    CoinExchangeUI& screen = root.AddComponent<CoinExchangeUI>();
    const ExchangeLayout layout = BuildExchangeScreen(
        root, screen, "MoneyUI", "CoinUI", ScreenKit::Calls(screen, &CoinExchangeUI::TouchDone));
    for (const auto& [mode, term] : {std::pair{"Buy", "Exchange_Buy"}, {"Sell", "Exchange_Sell"}}) {
        GameObject& titles = ScreenKit::Child(layout.title, mode);
        for (const char* coin : kCoinNames) AddTitle(titles, coin, term, ScreenKit::Term(coin));
    }
    ScreenKit::AddSprite(layout.top, "Icon", "Money", {-160.0f, 0.0f}, {44.0f, 44.0f}, 3);
    AddAmount(layout.top, "Money");
    AddCoinIcons(layout.bottom, "CoinObj", {-160.0f, 0.0f}, 48.0f, 3);
    AddAmount(layout.bottom, "Coin");
}

// With a single good to trade, one title per mode is enough, so "Buy" and "Sell" are the labels
// themselves here, not holders of a label per coin.
void BuildCrystalExchange(GameObject& root) {
    CrystalExchangeUI& screen = root.AddComponent<CrystalExchangeUI>();
    const ExchangeLayout layout = BuildExchangeScreen(
        root, screen, "Money", "Crystal", ScreenKit::Calls(screen, &CrystalExchangeUI::Done));
    const std::string crystal = ScreenKit::Term("Exchange_Tab_Crystal");
    AddTitle(layout.title, "Buy", "Exchange_Buy", crystal);
    AddTitle(layout.title, "Sell", "Exchange_Sell", crystal);
    ScreenKit::AddSprite(layout.top, "Icon", "Money", {-160.0f, 0.0f}, {44.0f, 44.0f}, 3);
    AddAmount(layout.top, "Money");
    ScreenKit::AddSprite(layout.bottom, "Icon", "Crystal", {-160.0f, 0.0f}, {44.0f, 44.0f}, 3);
    AddAmount(layout.bottom, "Crystal");
}

// Builds the player-info screen with an empty coin grid; MyInfoUI::Start adds the rows when the
// screen starts.
void BuildMyInfo(GameObject& root) {
    GameObject& panel = BuildDarkScreen(root, {490.0f, 800.0f}, -10.0f);
    root.AddComponent<MyInfoUI>();
    AddHeader(panel, "MyInfo_Title", 350.0f);
    constexpr std::array<std::pair<const char*, const char*>, 4> kRows{
        {{"TotalMoney", "MyInfo_Total"},
         {"Money", "MyInfo_Money"},
         {"Crystal", "MyInfo_Crystal"},
         {"TodayMargin", "MyInfo_TodayMargin"}}};
    float y = 290.0f;
    for (const auto& [name, term] : kRows) {
        // Each row gets a holder named after its figure, so that every value label can be called
        // "Value". This yields "UI/TotalMoney/Value" and the other paths MyInfoUI::Awake looks up.
        // The holders stand at y 290, 244, 198 and 152.
        AddRow(ScreenKit::Child(panel, name, {0.0f, y}), term, "Value", "0", 0.0f, 440.0f);
        y -= 46.0f;
    }
    GameObject& list = ScreenKit::Child(panel, "CoinList", {0.0f, -120.0f});
    ScreenKit::AddLabel(list, "Caption", ScreenKit::Term("MyInfo_Coins"), {0.0f, 200.0f},
                        {400.0f, 30.0f}, 21, 3, kGold);
    platform::Grid& grid =
        ScreenKit::Child(ScreenKit::Child(list, "CoinPanel"), "Grid", {0.0f, 135.0f})
            .AddComponent<platform::Grid>();
    // Cells are 92 high and a slot's backing is 84, which leaves 8 units between neighbouring
    // rows.
    grid.SetCellSize({440.0f, 92.0f});
    grid.SetColumns(1);
}

// Builds one row of the coin list. It is the same for every coin, with all the icons and an empty
// title, until MyInfoUI calls SetCoinInfoSlot with the coin.
void BuildCoinInfoSlot(GameObject& root) {
    root.AddComponent<CoinInfoSlot>();
    ScreenKit::AddSprite(root, "Back", "Slot", {}, {440.0f, 84.0f}, 2, kSlotBack);
    AddCoinIcons(root, "Icon", {-185.0f, 0.0f}, 48.0f, 3);
    ScreenKit::AddLabel(root, "Title", "", {-60.0f, 18.0f}, {180.0f, 28.0f}, 21, 3, kGold)
        .SetAlignment(platform::Label::Align::Left);
    auto addValue = [&](const char* name, float y) {
        ScreenKit::AddLabel(root, name, "0", {90.0f, y}, {220.0f, 26.0f}, 19, 3, ScreenKit::kWhite)
            .SetAlignment(platform::Label::Align::Right);
    };
    addValue("Count", 18.0f);
    addValue("Price", -8.0f);
    auto& bar =
        ScreenKit::Child(root, "Progress", {30.0f, -30.0f}).AddComponent<platform::ProgressBar>();
    bar.SetSize({340.0f, 12.0f});
    bar.SetDepth(3);
}

}  // namespace

// Ties each template name to its builder. The names are the keys that callers pass to
// MakeObjectWithParent, as ExchangeUI does with "UI/ExchangeUI/CoinInfo", so a change here has to
// be made at the callers too. The slashes are part of the key: a CoinInfo panel is created under
// the hub's "Info" and not directly under the hub.
void RegisterMarketTemplates(platform::Templates& templates) {
    templates.Register("UI/CoinPriceBoard", BuildBoard);
    templates.Register("UI/ExchangeUI", BuildExchangeHub);
    templates.Register("UI/ExchangeUI/CrystalInfo", BuildCrystalInfo);
    templates.Register("UI/ExchangeUI/CoinInfo", BuildCoinInfo);
    templates.Register("UI/ExchangeUI/CoinExchangeUI", BuildCoinExchange);
    templates.Register("UI/ExchangeUI/CrystalExchangeUI", BuildCrystalExchange);
    templates.Register("UI/MyInfoUI", BuildMyInfo);
    templates.Register("UI/MyInfoUI/CoinInfoSlot", BuildCoinInfoSlot);
}

}  // namespace dravel::market
