// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/Templates.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/MyEnums.h"
#include "field/ClearOfHud.h"
#include "platform/io/EnumNames.h"
#include "platform/io/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"
#include "platform/ui/CenterList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "shop/CharListUI.h"
#include "shop/CharSlot.h"
#include "shop/EnchantEffectUI.h"
#include "shop/NoCrystal_UI.h"
#include "shop/PickaxeSlot.h"
#include "shop/PickaxeUI.h"
#include "shop/Potal.h"
#include "shop/ResetUI.h"
#include "shop/ShopUI.h"
#include "shop/ShowInstanceCost.h"
#include "shop/StageInfoUI.h"
#include "shop/StageListUI.h"
#include "ui/AutoDestroy.h"
#include "ui/ScreenKit.h"

namespace dravel::shop {
namespace {

using platform::GameObject;
using ui::ScreenKit;

// Builds the shop's screens, slots and effects in code and registers each builder under the path
// it is opened by. A builder fills one root object; on a screen with buttons the component is
// added first, so that the buttons made after it can be bound to its methods. The components look
// their elements up by child path, so the object names and the nesting here must match those
// paths. Parts that a component shows later start hidden. BuildPotals works differently: it equips
// portal objects that already stand on the field.
constexpr std::array<const char*, 4> kCoinNames{"BTC", "ETH", "ETC", "XRP"};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec2 kStageButton{380.0f, 70.0f};
// The coin icon sits at the button's left; the stage name fills the rest.
constexpr float kStageIconX = -155.0f;
// Left edge of the name's box, from the button's centre. The icon, 44 wide around -155, ends at
// -133, which leaves a gap of 8.
constexpr float kStageNameLeft = -125.0f;
constexpr glm::vec2 kButton{190.0f, 64.0f};
constexpr float kStageInfoSeconds = 3.0f;
// Reach of a portal in world units: a character whose body touches it enters.
constexpr float kPotalReach = 0.8f;
constexpr glm::vec2 kPotalSize{1.8f, 1.8f};
constexpr glm::vec4 kWarning{0.85f, 0.15f, 0.1f, 1.0f};
constexpr float kFlashSeconds = 0.25f;
constexpr float kSlotSpacing = 220.0f;

// One button per stage, named after its coin, that enters that stage.
void BuildStageButtons(GameObject& list, StageListUI& screen) {
    float y = 0.0f;
    // One name serves three uses: "BTC" is the button's object name, which GotoStage turns back
    // into a coin, and it completes the term "StageName_BTC" and the picture "Coin_BTC".
    for (const char* coin : kCoinNames) {
        // Made with an empty handler, because the real one needs the button's own object, which
        // does not exist before this call.
        platform::Button& button =
            ScreenKit::AddButton(list, coin, ScreenKit::Term(std::string("StageName_") + coin),
                                 {0.0f, y}, kStageButton, 3, {});
        GameObject& face = button.gameObject();
        ScreenKit::AddSprite(face, "Icon", std::string("Coin_") + coin, {kStageIconX, 0.0f},
                             {44.0f, 44.0f}, 5);
        // Relies on AddButton naming its caption object "Label".
        GameObject& name = *face.Find("Label");
        // The box runs from -125 to 10 short of the right edge: 190 + 125 - 10 = 305 wide, so its
        // centre lies at -125 + 152.5 = 27.5.
        const float nameWidth = kStageButton.x / 2.0f - kStageNameLeft - 10.0f;
        name.GetTransform().SetLocalPosition({kStageNameLeft + nameWidth / 2.0f, 0.0f, 0.0f});
        name.GetComponent<platform::Label>()->SetSize({nameWidth, kStageButton.y});
        // The screen and the button are held as references and looked up at the press, so a press
        // after either is gone does nothing.
        button.SetOnClick([screen = platform::ComponentRef<StageListUI>(&screen),
                           sender = platform::ObjectRef(&face)] {
            StageListUI* target = screen.Get();
            const GameObject* pressed = sender.Get();
            if (target != nullptr && pressed != nullptr) target->GotoStage(*pressed);
        });
        // Buttons 70 high at steps of 90 leave gaps of 20. The four stand at 0, -90, -180 and
        // -270.
        y -= 90.0f;
    }
}

GameObject& BuildList(GameObject& panel, StageListUI& screen, std::string name, const char* title) {
    GameObject& part = ScreenKit::Child(panel, std::move(name));
    ScreenKit::AddLabel(part, "Title", ScreenKit::Term(title), {0.0f, 250.0f}, {420.0f, 44.0f}, 28,
                        2)
        .SetBold(true);
    // From 110 the last button reaches down to 110 - 270 - 35 = -195, which keeps it above the
    // Cancel button, whose top edge is at -265 + 32 = -233.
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
    // The frame is 24 larger than a button each way and one depth under it, so a gold rim of 12
    // shows on each side. StageListUI::ShowHere moves the parent "Here" onto the right button,
    // which is why the frame itself sits at its centre.
    ScreenKit::AddSprite(here, "Frame", "Slot", {}, kStageButton + glm::vec2(24.0f), 2, kGold);

    GameObject& instance = BuildList(panel, screen, "Instance", "StageList_02");
    // Left empty here; SetPotalType writes the price once the portal's type is known.
    ScreenKit::AddLabel(instance, "Cost", "", {0.0f, 160.0f}, {400.0f, 30.0f}, 20, 2);
    // The normal list stays on, in line with the screen's default _Type, until SetPotalType
    // chooses between the two.
    instance.SetActive(false);

    ScreenKit::AddButton(panel, "Cancel", ScreenKit::Term("Btn_Cancel"), {0.0f, -265.0f}, kButton,
                         2, ScreenKit::Calls(screen, &StageListUI::TouchCancel), "Button_Red");
}

void BuildStageInfo(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBannerDepth);
    root.AddComponent<StageInfoUI>();
    // The card has no button, so this timer is what takes it away, after three seconds.
    root.AddComponent<ui::AutoDestroy>().DestroyTime = kStageInfoSeconds;
    // Between the character and the mining bar, clear of the price board,
    // the buff icon and the menu buttons.
    GameObject& card = ScreenKit::Child(root, "UI", {0.0f, -115.0f});
    ScreenKit::AddSprite(card, "Back", "Panel", {}, {420.0f, 110.0f}, 0,
                         {0.16f, 0.1f, 0.06f, 0.85f});
    ScreenKit::AddLabel(card, "Title", "", {0.0f, 18.0f}, {400.0f, 40.0f}, 30, 1, ScreenKit::kWhite)
        .SetBold(true);
    // This line and "Instance" below share one position. StageInfoUI::Start turns one of them off,
    // so the texts do not overlap once it has run.
    ScreenKit::AddLabel(card, "Normal", ScreenKit::Term("StageInfo_01"), {0.0f, -26.0f},
                        {400.0f, 28.0f}, 20, 1, ScreenKit::kWhite);
    ScreenKit::AddLabel(card, "Instance", ScreenKit::Term("StageInfo_02"), {0.0f, -26.0f},
                        {400.0f, 28.0f}, 20, 1, kGold);
}

// World units from a portal's centre to its sign, and between the sign's lines.
constexpr float kPotalSignAbove = 1.55f;
// The paid portal's second line sits this far under its first.
constexpr float kPotalSignLine = 0.45f;

// A line of a portal's sign, `down` world units under its first line.
platform::Label& AddPotalLabel(GameObject& sign, std::string name, float down, glm::vec4 color) {
    GameObject& line = sign.GetWorld().CreateObject(std::move(name), &sign);
    // Down means towards negative z here, the same axis along which the sign is raised above its
    // portal.
    line.GetTransform().SetLocalPosition({0.0f, 0.0f, -down});
    platform::Label& label = line.AddComponent<platform::Label>();
    label.SetSize({160.0f, 26.0f});
    label.SetFontSize(16);
    label.SetColor(color);
    label.SetOutline(true);
    return label;
}

// What a portal leads to, over it; the paid one also says its cost. The sign
// keeps clear of the field's top panels while the portal shows.
field::ClearOfHud& BuildPotalSigns(GameObject& portal, data::PotalType type, glm::vec4 color) {
    platform::World& world = portal.GetWorld();
    const std::string kind(platform::EnumToName(type).value_or(""));
    // The portal's picture reaches 1.8 / 2 = 0.9 above the centre, so a sign at 1.55 starts out
    // 0.65 over its top edge.
    const glm::vec3 anchor =
        portal.GetTransform().Position() + glm::vec3(0.0f, 0.0f, kPotalSignAbove);
    // The sign hangs under "WorldUI" and not under the portal, so its place is set in world units,
    // from where the portal stands at this moment.
    GameObject& sign = world.CreateObject(kind + "Sign", world.FindByName("WorldUI"));
    sign.GetTransform().SetPosition(anchor);
    // The second point is the middle of the picture's lower edge, 0.9 under the portal's centre.
    field::ClearOfHud& placement = sign.AddComponent<field::ClearOfHud>(
        anchor, portal.GetTransform().Position() - glm::vec3(0.0f, 0.0f, kPotalSize.y / 2.0f));
    AddPotalLabel(sign, kind + "Name", 0.0f, color).SetText(ScreenKit::Term("Potal_" + kind));
    if (type == data::PotalType::InstanceStage) {
        // No text is set on this line, because ShowInstanceCost writes the price from the
        // configuration when it starts. It finds the label on its own object, so both components
        // must sit on the same one.
        AddPotalLabel(sign, "InstanceCost", kPotalSignLine, color)
            .gameObject()
            .AddComponent<ShowInstanceCost>();
    }
    return placement;
}

// Gives the portal's picture and its sign the same colour. A normal portal leaves the switch and
// takes the white at the end, as would a value outside the enumeration.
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

// A crystal price: the crystal picture and the number, under `parent`.
platform::Label& AddCost(GameObject& parent, glm::vec2 position) {
    // `position` is a point between the two parts: for {0, 40} the crystal stands at x -50 and the
    // number's box is centred at x 20.
    ScreenKit::AddSprite(parent, "CostIcon", "Crystal", position - glm::vec2(50.0f, 0.0f),
                         {30.0f, 30.0f}, 3);
    return ScreenKit::AddLabel(parent, "Cost", "0", position + glm::vec2(20.0f, 0.0f),
                               {120.0f, 32.0f}, 24, 3);
}

// A caption and a bar with its value label, as the shops show speeds and power.
void AddMeter(GameObject& parent, const char* title, std::string label, std::string bar, float y) {
    // `label` also names the caption, so "MiningPower" gives "MiningPowerTitle". It must still be
    // whole here, which is why it is moved from only in the last call.
    ScreenKit::AddLabel(parent, std::string(label) + "Title", ScreenKit::Term(title), {-150.0f, y},
                        {130.0f, 28.0f}, 18, 3)
        .SetAlignment(platform::Label::Align::Left);
    // Caption, bar and value form one row: the caption's box ends at -150 + 65 = -85, the bar is
    // placed at 30, and the value's box starts at 175 - 40 = 135.
    auto& progress =
        ScreenKit::Child(parent, std::move(bar), {30.0f, y}).AddComponent<platform::ProgressBar>();
    progress.SetPictures("Bar_Back", "Bar_Fill");
    progress.SetSize({200.0f, 16.0f});
    progress.SetDepth(3);
    ScreenKit::AddLabel(parent, std::move(label), "", {175.0f, y}, {80.0f, 28.0f}, 18, 3);
}

// The shop hub's entries: a button with its picture at the left; the caption
// takes the rest of the face, in two lines where it needs them.
constexpr glm::vec2 kHubEntry{340.0f, 80.0f};

void AddEntryIcon(GameObject& face, const char* icon, glm::vec2 size) {
    constexpr float kIconX = -130.0f;
    constexpr float kMargin = 8.0f;
    ScreenKit::AddSprite(face, "Icon", icon, {kIconX, 0.0f}, size, 4);
    // 28 is half of the larger icon size, 56. The caption therefore starts at -130 + 28 + 8 = -94
    // and ends at 170 - 8 = 162, a box 256 wide centred at 34. The smaller crystal icon uses the
    // same edge, so the captions of all entries line up.
    const float left = kIconX + 28.0f + kMargin;
    const float right = kHubEntry.x / 2.0f - kMargin;
    GameObject& caption = *face.Find("Label");
    caption.GetComponent<platform::Label>()->SetSize({right - left, kHubEntry.y});
    caption.GetTransform().SetLocalPosition({(left + right) / 2.0f, 0.0f, 0.0f});
}

void BuildShopHub(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    ShopUI& hub = root.AddComponent<ShopUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 0.0f}, {440.0f, 500.0f}, 1).gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term("Shop_Title_01"), {0.0f, 200.0f},
                        {360.0f, 44.0f}, 30, 2)
        .SetBold(true);
    ScreenKit::AddCloseButton(panel, 6, ScreenKit::Calls(hub, &ShopUI::TouchClose));
    // The rows are 100 apart, and the gap at -90 is left for the ad button built below. Each name
    // becomes the object's name: ShopUI::Awake looks for "UI/Toc", so renaming that row would
    // leave the entry visible even without an offer list to open.
    const struct {
        const char* name;
        const char* term;
        const char* icon;
        void (ShopUI::*handler)();
        float y;
    } entries[] = {{"Pickaxe", "Shop_Pickaxe_01", "Pickaxe_04", &ShopUI::ShowPickaxeUI, 110.0f},
                   {"Char", "Shop_Char_01", "Char_02", &ShopUI::ShowCharListUI, 10.0f},
                   {"Toc", "Shop_Toc_01", "Icon_Info", &ShopUI::ShowToc, -190.0f}};
    for (const auto& entry : entries) {
        GameObject& face =
            ScreenKit::AddButton(panel, entry.name, ScreenKit::Term(entry.term), {0.0f, entry.y},
                                 kHubEntry, 2, ScreenKit::Calls(hub, entry.handler))
                .gameObject();
        AddEntryIcon(face, entry.icon, {56.0f, 56.0f});
    }
    // This button only opens the prompt; the video starts from the prompt's "Yes". It is built
    // apart from the table for its green picture and smaller icon.
    GameObject& ads = ScreenKit::AddButton(
                          panel, "Ads", ScreenKit::Term("Shop_Ads_01"), {0.0f, -90.0f}, kHubEntry,
                          2, ScreenKit::Calls(hub, &ShopUI::ShowAdsPrompt), "Button_Green")
                          .gameObject();
    AddEntryIcon(ads, "Crystal", {40.0f, 40.0f});
    // The waiting ad button: grey, no action, the minutes left on it.
    GameObject& noAds = ScreenKit::AddSprite(panel, "NoAds", "Button", {0.0f, -90.0f},
                                             {340.0f, 80.0f}, 2, {0.55f, 0.55f, 0.55f, 1.0f})
                            .gameObject();
    ScreenKit::AddLabel(noAds, "Title", ScreenKit::Term("Shop_NoAds_01"), {0.0f, 14.0f},
                        {320.0f, 30.0f}, 20, 3, ScreenKit::kWhite);
    ScreenKit::AddLabel(noAds, "LateTime", "", {0.0f, -16.0f}, {320.0f, 28.0f}, 20, 3,
                        ScreenKit::kWhite)
        .SetBold(true);
    // "NoAds" covers exactly the place of "Ads", so the two must not show together. CheckAdsBtn
    // sets them to opposite states from the hub's Start on.
    noAds.SetActive(false);

    GameObject& prompt = ScreenKit::Child(root, "AdsPrompt");
    // Depths 10 to 12 lift the whole prompt above the hub's own elements, which begin at 0.
    ScreenKit::AddBackdrop(prompt, "Back", 10, 0.4f);
    ScreenKit::AddSprite(prompt, "Panel", "Panel", {0.0f, 0.0f}, {400.0f, 280.0f}, 11);
    ScreenKit::AddLabel(prompt, "Text", ScreenKit::Term("Shop_AdsPrompt_01"), {0.0f, 50.0f},
                        {350.0f, 110.0f}, 22, 12)
        .SetWrap(true);
    ScreenKit::AddButton(prompt, "Yes", ScreenKit::Term("Btn_Yes"), {-95.0f, -80.0f}, kButton, 12,
                         ScreenKit::Calls(hub, &ShopUI::StartAds), "Button_Green");
    ScreenKit::AddButton(prompt, "No", ScreenKit::Term("Btn_No"), {95.0f, -80.0f}, kButton, 12,
                         ScreenKit::Calls(hub, &ShopUI::HideAdsPrompt), "Button_Red");
    // Hidden until ShowAdsPrompt. Both of its buttons hide it again, "Yes" by way of StartAds.
    prompt.SetActive(false);
}

void BuildNoCrystal(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kAlertDepth);
    NoCrystal_UI& notice = root.AddComponent<NoCrystal_UI>();
    ScreenKit::AddBackdrop(root, "Back", 0, 0.4f);
    GameObject& panel =
        ScreenKit::AddSprite(root, "Panel", "Panel", {}, {420.0f, 300.0f}, 1).gameObject();
    ScreenKit::AddSprite(panel, "Icon", "Crystal", {0.0f, 90.0f}, {60.0f, 60.0f}, 2);
    ScreenKit::AddLabel(panel, "Text", ScreenKit::Term("NoCrystal_01"), {0.0f, 0.0f},
                        {370.0f, 100.0f}, 22, 2)
        .SetWrap(true);
    // Nothing here closes the notice by itself, unlike the stage card and the white flash, which
    // carry a timer. This button is its way out.
    ScreenKit::AddButton(panel, "Close", ScreenKit::Term("Btn_OK"), {0.0f, -100.0f}, kButton, 2,
                         ScreenKit::Calls(notice, &NoCrystal_UI::DestroyUI));
}

void BuildWhiteFlash(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBlockingDepth);
    // One picture as large as the screen, at an opacity of 0.7, so what lies behind still shows
    // through a little.
    ScreenKit::AddSprite(root, "Flash", "Panel", {},
                         {ScreenKit::kScreenWidth, ScreenKit::kScreenHeight}, 0,
                         {1.0f, 1.0f, 1.0f, 0.7f});
    // The flash ends by itself after a quarter of a second, so ScreenElements::Flash can make one
    // and keep no reference to it.
    root.AddComponent<ui::AutoDestroy>().DestroyTime = kFlashSeconds;
}

// The top half of a shop: its title, the close mark and the centring list.
GameObject& BuildShopTop(GameObject& root, const char* title) {
    ScreenKit::AddBackdrop(root, "Back", 0);
    GameObject& top = ScreenKit::Child(root, "TopUI", {0.0f, 190.0f});
    GameObject& panel =
        ScreenKit::AddSprite(top, "Panel", "Panel", {0.0f, -10.0f}, {480.0f, 420.0f}, 1)
            .gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term(title), {0.0f, 180.0f}, {360.0f, 40.0f}, 28,
                        2)
        .SetBold(true);
    auto& list =
        ScreenKit::Child(panel, "List", {0.0f, 15.0f}).AddComponent<platform::CenterList>();
    list.SetSize({480.0f, 300.0f});
    // Slots are 200 wide, so a spacing of 220 leaves 20 between them. With 480 in view, the middle
    // slot shows whole and its neighbours, which start 120 from the centre, show in part.
    list.SetSpacing(kSlotSpacing);
    // Returns "TopUI" and not the panel, because the character shop hangs its buff row there. The
    // callers reach the panel by name for the close button.
    return top;
}

GameObject& BuildShopBottom(GameObject& root) {
    // The upper edge, -210 + 180 = -30, meets the lower edge of the top panel, 190 - 10 - 210 =
    // -30, so the two halves join without a gap.
    return ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, -210.0f}, {480.0f, 360.0f}, 1)
        .gameObject();
}

void AddLockedPanel(GameObject& bottom) {
    GameObject& no = ScreenKit::Child(bottom, "NO", {0.0f, 0.0f});
    ScreenKit::AddLabel(no, "Text", ScreenKit::Term("Shop_Locked_01"), {}, {420.0f, 60.0f}, 22, 3)
        .SetWrap(true);
    // Starts hidden like the shops' other parts, which use the same area of the panel.
    no.SetActive(false);
}

void BuildPickaxeShop(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    PickaxeUI& shop = root.AddComponent<PickaxeUI>();
    GameObject& top = BuildShopTop(root, "Shop_Pickaxe_01");
    // BuildShopTop makes "Panel" directly under the object it returns, so this lookup finds it.
    // Renaming the panel there would break both shops.
    ScreenKit::AddCloseButton(*top.Find("Panel"), 6,
                              ScreenKit::Calls(shop, &PickaxeUI::TouchClose));
    GameObject& bottom = BuildShopBottom(root);
    // Hangs directly on the lower panel, so it stays in view whichever part below is on. Its bar
    // and the durability bar are both named "Progress"; only the path through "Enchant" tells them
    // apart.
    AddMeter(bottom, "Shop_Power_01", "MiningPower", "Progress", 145.0f);

    GameObject& buy = ScreenKit::Child(bottom, "Buy");
    AddCost(buy, {0.0f, 40.0f});
    ScreenKit::AddButton(buy, "Btn", ScreenKit::Term("Btn_Buy"), {0.0f, -60.0f}, kButton, 3,
                         ScreenKit::Calls(shop, &PickaxeUI::TouchBuy), "Button_Green");
    // "Buy" and "Enchant" overlap, so both start hidden and neither flashes up before the shop's
    // state is known.
    buy.SetActive(false);

    GameObject& enchant = ScreenKit::Child(bottom, "Enchant");
    AddMeter(enchant, "Shop_Durability_01", "Durability", "Progress", 100.0f);
    ScreenKit::AddLabel(enchant, "DurabilityDetail", "", {30.0f, 72.0f}, {200.0f, 24.0f}, 16, 3);
    ScreenKit::AddLabel(enchant, "PercentTitle", ScreenKit::Term("Shop_Chance_01"),
                        {-150.0f, 30.0f}, {130.0f, 28.0f}, 18, 3)
        .SetAlignment(platform::Label::Align::Left);
    ScreenKit::AddLabel(enchant, "Percent", "", {-40.0f, 30.0f}, {100.0f, 28.0f}, 22, 3)
        .SetBold(true);
    AddCost(enchant, {120.0f, 30.0f});
    ScreenKit::AddLabel(enchant, "Warning", ScreenKit::Term("Enchant_Warning_01"), {0.0f, -15.0f},
                        {440.0f, 40.0f}, 16, 3, kWarning)
        .SetWrap(true);
    // Two buttons 190 wide at -110 and 110 leave a gap of 30 in the middle.
    ScreenKit::AddButton(enchant, "Equip", ScreenKit::Term("Btn_Equip"), {-110.0f, -100.0f},
                         kButton, 3, ScreenKit::Calls(shop, &PickaxeUI::TouchEquip));
    ScreenKit::AddButton(enchant, "Btn", ScreenKit::Term("Btn_Enchant"), {110.0f, -100.0f}, kButton,
                         3, ScreenKit::Calls(shop, &PickaxeUI::TouchEnchant), "Button_Green");
    enchant.SetActive(false);
    AddLockedPanel(bottom);
}

// A slot of a shop list: a frame that takes drags, the model's place, the
// name and the equip mark.
void BuildSlotFrame(GameObject& root) {
    ScreenKit::AddSprite(root, "Frame", "Slot", {}, {200.0f, 280.0f}, 2).SetRaycastTarget(true);
    ScreenKit::Child(root, "Pos", {0.0f, 20.0f});
    // The name and the equip mark sit at depth 7 over a frame at 2. Pictures placed under "Pos" at
    // depths 3 to 6 thus lie over the frame without covering the texts.
    ScreenKit::AddLabel(root, "Name", "", {0.0f, -110.0f}, {190.0f, 30.0f}, 20, 7).SetBold(true);
    GameObject& equip =
        ScreenKit::AddSprite(root, "Equip", "Button_Green", {-50.0f, 115.0f}, {96.0f, 32.0f}, 7)
            .gameObject();
    ScreenKit::AddLabel(equip, "Label", ScreenKit::Term("Shop_Equipped_01"), {}, {96.0f, 32.0f}, 15,
                        8, ScreenKit::kWhite)
        .SetOutline(true);
}

void BuildPickaxeSlot(GameObject& root) {
    BuildSlotFrame(root);
    // Shares its height with the equip mark. The mark ends at -50 + 48 = -2 and this box starts at
    // 60 - 40 = 20, so both can show at once.
    ScreenKit::AddLabel(root, "Enchant", "", {60.0f, 115.0f}, {80.0f, 32.0f}, 22, 7, kGold)
        .SetOutline(true);
    // A slot has no buttons to bind, so its component can come last, when the children already
    // exist.
    root.AddComponent<PickaxeSlot>();
}

void BuildEnchantEffect(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    EnchantEffectUI& effect = root.AddComponent<EnchantEffectUI>();
    ScreenKit::AddBackdrop(root, "Back", 0, 0.8f);
    // The effect has two parts: "UI" shows from the start, while "SuccessUI" waits hidden. Each
    // has a "Pos" of its own, so the full path is needed to tell them apart.
    GameObject& rolling = ScreenKit::Child(root, "UI");
    ScreenKit::Child(rolling, "Pos", {0.0f, 40.0f});
    ScreenKit::AddLabel(rolling, "Text", ScreenKit::Term("Enchant_01"), {0.0f, -130.0f},
                        {420.0f, 40.0f}, 26, 3, ScreenKit::kWhite)
        .SetOutline(true);
    GameObject& success = ScreenKit::Child(root, "SuccessUI");
    ScreenKit::AddSprite(success, "Panel", "Panel", {}, {420.0f, 480.0f}, 1);
    ScreenKit::AddLabel(success, "Title", ScreenKit::Term("Enchant_03"), {0.0f, 190.0f},
                        {380.0f, 44.0f}, 30, 3)
        .SetBold(true);
    // The children bear the same names as in a pickaxe slot, "Pos", "Name" and "Enchant", but
    // without a frame or an equip mark.
    GameObject& item = ScreenKit::Child(success, "Item", {0.0f, 30.0f});
    ScreenKit::Child(item, "Pos", {0.0f, 20.0f});
    ScreenKit::AddLabel(item, "Name", "", {0.0f, -95.0f}, {360.0f, 32.0f}, 24, 7).SetBold(true);
    ScreenKit::AddLabel(item, "Enchant", "", {0.0f, -130.0f}, {200.0f, 34.0f}, 28, 7, kGold)
        .SetOutline(true);
    ScreenKit::AddButton(success, "Done", ScreenKit::Term("Btn_OK"), {0.0f, -195.0f}, kButton, 3,
                         ScreenKit::Calls(effect, &EnchantEffectUI::TouchDone), "Button_Green");
    success.SetActive(false);
}

void BuildCharShop(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    CharListUI& shop = root.AddComponent<CharListUI>();
    GameObject& top = BuildShopTop(root, "Shop_Char_01");
    ScreenKit::AddCloseButton(*top.Find("Panel"), 6,
                              ScreenKit::Calls(shop, &CharListUI::TouchClose));
    // The re-roll of every owned character's buff, under the list.
    GameObject& buff = ScreenKit::Child(top, "Buff", {0.0f, -185.0f});
    // The row lies at 190 - 185 = 5 on the screen, so this button, 50 high, spans -20 to 30. That
    // fits between the list's lower edge at 45 and the panel's at -30.
    ScreenKit::AddButton(buff, "Btn", ScreenKit::Term("Shop_BuffReset_01"), {-60.0f, 0.0f},
                         {230.0f, 50.0f}, 3,
                         ScreenKit::Calls(shop, &CharListUI::TouchBuffResetBtn));
    // The button ends at -60 + 115 = 55 and the crystal starts at 130 - 50 - 15 = 65, so the price
    // stands clear of it.
    AddCost(buff, {130.0f, 0.0f});
    GameObject& bottom = BuildShopBottom(root);
    // Both meters belong to the panel itself and not to "Buy" or "Equip", so they show for
    // whichever of the two is on.
    AddMeter(bottom, "Shop_MiningSpeed_01", "MiningSpeed", "MiningSpeedProgress", 130.0f);
    AddMeter(bottom, "Shop_MoveSpeed_01", "MoveSpeed", "MoveSpeedProgress", 85.0f);
    GameObject& buy = ScreenKit::Child(bottom, "Buy");
    AddCost(buy, {0.0f, 10.0f});
    ScreenKit::AddButton(buy, "Btn", ScreenKit::Term("Btn_Buy"), {0.0f, -90.0f}, kButton, 3,
                         ScreenKit::Calls(shop, &CharListUI::TouchBuy), "Button_Green");
    buy.SetActive(false);
    GameObject& equip = ScreenKit::Child(bottom, "Equip");
    // Placed exactly where the "Buy" button is, so the main button keeps its place when one part
    // replaces the other. It also means that the two parts must not show together.
    ScreenKit::AddButton(equip, "Btn", ScreenKit::Term("Btn_Equip"), {0.0f, -90.0f}, kButton, 3,
                         ScreenKit::Calls(shop, &CharListUI::TouchEquip));
    equip.SetActive(false);
    AddLockedPanel(bottom);
}

void BuildCharSlot(GameObject& root) {
    BuildSlotFrame(root);
    // Lowers the place made by BuildSlotFrame from 20 to -10. The frame is built first and
    // contains "Pos", so the lookup finds it.
    root.Find("Pos")->GetTransform().SetLocalPosition({0.0f, -10.0f, 0.0f});
    // An empty object: its scale of 0.7 shrinks whatever is hung under it.
    ScreenKit::Child(root, "BuffIcon", {60.0f, 80.0f})
        .GetTransform()
        .SetLocalScale(glm::vec3(0.7f));
    root.AddComponent<CharSlot>();
}

void BuildReset(GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
    ResetUI& reset = root.AddComponent<ResetUI>();
    ScreenKit::AddBackdrop(root, "Back", 0);
    GameObject& panel =
        ScreenKit::AddSprite(root, "UI", "Panel", {}, {440.0f, 420.0f}, 1).gameObject();
    ScreenKit::AddLabel(panel, "Title", ScreenKit::Term("Reset_01"), {0.0f, 160.0f},
                        {380.0f, 44.0f}, 30, 2)
        .SetBold(true);
    ScreenKit::AddLabel(panel, "Text", ScreenKit::Term("Reset_02"), {0.0f, 40.0f}, {380.0f, 150.0f},
                        22, 2)
        .SetWrap(true);
    ScreenKit::AddButton(panel, "Done", ScreenKit::Term("Btn_OK"), {-100.0f, -140.0f}, kButton, 2,
                         ScreenKit::Calls(reset, &ResetUI::TouchDone), "Button_Green");
    // This Cancel closes the whole screen and brings the character back, while the one on the
    // warning panel only stops the bar.
    ScreenKit::AddButton(panel, "Cancel", ScreenKit::Term("Btn_Cancel"), {100.0f, -140.0f}, kButton,
                         2, ScreenKit::Calls(reset, &ResetUI::TouchCancel), "Button_Red");

    // The three layers keep apart by depth: the question uses 0 to 2, this warning 10 to 12 and
    // the countdown 20 to 22, so a later step covers the earlier ones. ResetUI finds the parts by
    // the names "WarningUI" and "StartReset".
    GameObject& warning = ScreenKit::Child(root, "WarningUI");
    ScreenKit::AddBackdrop(warning, "Back", 10, 0.5f);
    GameObject& bar =
        ScreenKit::AddSprite(warning, "UI", "Panel", {}, {400.0f, 260.0f}, 11).gameObject();
    ScreenKit::AddLabel(bar, "Text", ScreenKit::Term("Reset_03"), {0.0f, 80.0f}, {360.0f, 40.0f},
                        22, 12);
    auto& progress =
        ScreenKit::Child(bar, "Progress", {0.0f, 20.0f}).AddComponent<platform::ProgressBar>();
    progress.SetPictures("Bar_Back", "Bar_Fill");
    progress.SetSize({320.0f, 24.0f});
    progress.SetDepth(12);
    ScreenKit::AddLabel(bar, "Value", "0%", {0.0f, -20.0f}, {200.0f, 32.0f}, 22, 12).SetBold(true);
    ScreenKit::AddButton(bar, "Cancel", ScreenKit::Term("Btn_Cancel"), {0.0f, -85.0f}, kButton, 12,
                         ScreenKit::Calls(reset, &ResetUI::ResetCancel), "Button_Red");
    // Shown by ResetUI::Confirm for as long as its bar runs.
    warning.SetActive(false);

    GameObject& start = ScreenKit::Child(root, "StartReset");
    ScreenKit::AddBackdrop(start, "Back", 20, 0.7f);
    ScreenKit::AddSprite(start, "Card", "Panel", {0.0f, 40.0f}, {400.0f, 260.0f}, 21,
                         {0.16f, 0.1f, 0.06f, 0.95f});
    ScreenKit::AddLabel(start, "Text", ScreenKit::Term("Reset_04"), {0.0f, 120.0f}, {380.0f, 40.0f},
                        24, 22, ScreenKit::kWhite)
        .SetOutline(true);
    // Starts empty and is written by ResetUI::ShowCount; it stays blank through the delay before
    // the 3.
    ScreenKit::AddLabel(start, "Count", "", {0.0f, 20.0f}, {200.0f, 120.0f}, 96, 22, kGold)
        .SetOutline(true);
    // Confirm shows it when the bar is full, and TouchDone hides it again for a new run.
    start.SetActive(false);
}

}  // namespace

// The paths are the link to the code that opens these objects: ScreenElements::Flash asks for
// "Effect/WhiteEffect_01" by the same text, so a change must be made in both places. Classes with
// a kPath register under that constant instead. The offer list is not registered here, and ShopUI
// hides its entry when no template for it exists.
void RegisterShopTemplates(platform::Templates& templates) {
    templates.Register("UI/StageListUI", BuildStageList);
    templates.Register("UI/StageInfo", BuildStageInfo);
    templates.Register("UI/ShopUI", BuildShopHub);
    templates.Register("UI/NoCrystal_UI", BuildNoCrystal);
    templates.Register("Effect/WhiteEffect_01", BuildWhiteFlash);
    templates.Register(PickaxeUI::kPath, BuildPickaxeShop);
    templates.Register("UI/ShopUI/PickaxeSlot", BuildPickaxeSlot);
    templates.Register(EnchantEffectUI::kPath, BuildEnchantEffect);
    templates.Register(CharListUI::kPath, BuildCharShop);
    templates.Register("UI/ShopUI/CharSlot", BuildCharSlot);
    templates.Register("UI/ResetUI", BuildReset);
}

// Turns the children of `group` into working portals, each with its type, a trigger, a picture and
// a sign. The order of the children matters, since an earlier sign has priority over a later one.
void BuildPotals(GameObject& group) {
    std::vector<field::ClearOfHud*> signs;  // each keeps clear of those before it
    for (GameObject* portal : group.Children()) {
        // The object's name selects the type, so it must be spelled like a value of
        // data::PotalType, such as "Reset". An object with another name is logged and gets no
        // component.
        const std::optional<data::PotalType> type =
            platform::EnumFromName<data::PotalType>(portal->Name());
        if (!type) {
            platform::Log::Write("Portal " + portal->Name() +
                                 " has no portal type: left as scenery");
            continue;
        }
        portal->AddComponent<Potal>()._Type = *type;
        // The reach of 0.8 is a little under the picture's half width of 0.9, so the trigger edge
        // lies just inside the picture. As a trigger it serves Potal::OnTriggerEnter.
        portal->AddComponent<platform::CircleCollider>(kPotalReach).SetTrigger(true);
        platform::Sprite& picture = portal->AddComponent<platform::Sprite>();
        picture.SetPicture("Portal");
        picture.SetSize(kPotalSize);
        picture.SetColor(PotalColor(*type));
        field::ClearOfHud& sign = BuildPotalSigns(*portal, *type, PotalColor(*type));
        // The links run one way, from the new sign to the earlier ones: the third gives way to the
        // first and second, and the first to none, so two signs never push each other in turn. The
        // sign joins the list after the loop so that it is not told to avoid itself.
        for (field::ClearOfHud* earlier : signs) sign.KeepClearOf(*earlier);
        signs.push_back(&sign);
    }
}

}  // namespace dravel::shop
