// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ads/SponsorCard.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/io/Localization.h"
#include "platform/render/SceneRoots.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UrlImage.h"
#include "platform/ui/WidgetFactory.h"

namespace dravel::platform::ads {
namespace {

// Builds a sponsor card as a tree of named objects under the scene's UI root and runs its
// countdown. Open paints the sprites and labels, adds the SponsorCard component, then finds the
// count label and the skip button by name, so the names used for painting and for lookup must
// agree. Start launches a routine that refreshes the label at each step. Running out and being
// skipped both lead to End, which takes effect once, removes the card and hands the outcome to the
// handler.
constexpr glm::vec2 kScreen{520.0f, 924.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.35f, 1.0f};

// A key without a translation comes back as the key itself, so the gap shows on screen instead of
// an empty label.
std::string Term(std::string_view key) {
    return Engine::Current().Localize().Find(key).value_or(std::string(key));
}

Sprite& AddSprite(GameObject& parent, std::string name, std::string picture, glm::vec2 position,
                  glm::vec2 size, int depth, glm::vec4 color) {
    return WidgetFactory::AddSprite(parent, std::move(name), std::move(picture), position, size,
                                    depth, color);
}

Label& AddLabel(GameObject& parent, std::string name, std::string text, glm::vec2 position,
                glm::vec2 size, int fontSize, int depth, glm::vec4 color = kWhite) {
    return WidgetFactory::AddLabel(parent, std::move(name), std::move(text), position, size,
                                   fontSize, depth, color);
}

// The sponsor's icon, the crystal until it has loaded or when it cannot.
void AddSponsorIcon(GameObject& root, const std::string& url, glm::vec2 size) {
    UrlImage& icon = WidgetFactory::Child(root, "Picture", {0.0f, 90.0f}).AddComponent<UrlImage>();
    icon.SetPicture("Crystal");
    icon.SetSize(size);
    icon.SetDepth(2);
    icon.SetUrl(url);
}

// The sponsor's message: a dark backdrop that takes every touch, the card
// with its title, picture and text, and the countdown at the top right.
void Paint(GameObject& root, const std::optional<Sponsor>& sponsor) {
    // Depths order the pieces within the card: backdrop 0, card 1, contents 2, and in Open the
    // skip button 3 with its caption 4.
    Sprite& back = AddSprite(root, "Back", "Panel", {}, kScreen, 0, {0.02f, 0.02f, 0.05f, 0.96f});
    back.SetRaycastTarget(true);
    AddSprite(root, "Card", "Panel", {0.0f, 20.0f}, {440.0f, 560.0f}, 1, {0.95f, 0.9f, 0.8f, 1.0f});
    AddLabel(root, "Title", Term("Ad_Title_01"), {0.0f, 250.0f}, {400.0f, 40.0f}, 30, 2,
             {0.29f, 0.19f, 0.125f, 1.0f})
        .SetBold(true);
    constexpr glm::vec2 kPicture{180.0f, 180.0f};
    std::string message = Term("Ad_Text_01");
    if (sponsor) {
        AddSponsorIcon(root, sponsor->iconUrl, kPicture);
        message = Term("Ad_Offer_01");
        // The 3 is the length of "{0}". Only the first one is replaced, and a text without it is
        // shown unchanged: "Try {0}" with the name "Foo" becomes "Try Foo".
        if (const size_t at = message.find("{0}"); at != std::string::npos)
            message.replace(at, 3, sponsor->name);
    } else {
        AddSprite(root, "Picture", "Crystal", {0.0f, 90.0f}, kPicture, 2, kWhite);
    }
    Label& text = AddLabel(root, "Text", std::move(message), {0.0f, -120.0f}, {380.0f, 150.0f}, 22,
                           2, {0.29f, 0.19f, 0.125f, 1.0f});
    text.SetWrap(true);
    // Starts empty and is filled by ShowCount. Open relies on finding a label under this name.
    AddLabel(root, "Count", "", {170.0f, 410.0f}, {160.0f, 40.0f}, 22, 2, kGold).SetOutline(true);
}

}  // namespace

SponsorCard* SponsorCard::Open(World& world, const Look& look, EndHandler onEnd) {
    GameObject* uiRoot = world.FindByName(SceneRoots::kUiRoot);
    // onEnd is dropped uncalled here, so a caller that owes someone an answer must act on the null
    // result, as SponsorVideo::Show does.
    if (uiRoot == nullptr) return nullptr;
    GameObject& root = world.CreateObject(look.name, uiRoot);
    root.AddComponent<Panel>().SetDepth(kDepth);
    Paint(root, look.sponsor);
    if (look.skippable) {
        Sprite& face =
            AddSprite(root, "Skip", "Button", {0.0f, -330.0f}, {190.0f, 64.0f}, 3, kWhite);
        face.SetRaycastTarget(true);
        Label& caption =
            AddLabel(face.gameObject(), "Label", Term("Ad_Skip_01"), {}, {190.0f, 64.0f}, 24, 4);
        caption.SetBold(true);
        caption.SetOutline(true);
        face.gameObject().AddComponent<Button>();
    }
    SponsorCard& card = root.AddComponent<SponsorCard>();
    // CountDown takes its length from seconds_, so this must be set before the routine runs.
    card.seconds_ = look.seconds;
    card.onEnd_ = std::move(onEnd);
    card.countLabel_ = root.Find("Count")->GetComponent<Label>();
    // The object exists only on a skippable card, so the lookup doubles as the test for it.
    if (GameObject* skip = root.Find("Skip")) {
        // The click goes through a checked ComponentRef, so one that finds the card gone does
        // nothing.
        skip->GetComponent<Button>()->SetOnClick([ref = ComponentRef<SponsorCard>(&card)] {
            if (SponsorCard* target = ref.Get()) target->Skip();
        });
    }
    return &card;
}

void SponsorCard::Start() { StartRoutine("CountDown", CountDown()); }

// Waits in steps of at most one second and shows the time rounded up. With 2.5 seconds it shows 3,
// 2 and 1, and the last step lasts only 0.5. A length of zero or less goes straight to End without
// showing a count.
Routine SponsorCard::CountDown() {
    float left = seconds_;
    while (left > 0.0f) {
        secondsLeft_ = static_cast<int>(std::ceil(left));
        ShowCount();
        const float step = std::min(1.0f, left);
        co_await WaitSeconds(step);
        left -= step;
    }
    secondsLeft_ = 0;
    End(false);
}

void SponsorCard::ShowCount() {
    Label* label = countLabel_.Get();
    if (label == nullptr) return;
    std::string text = Term("Ad_Count_01");
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(secondsLeft_));
    label->SetText(std::move(text));
}

void SponsorCard::Skip() { End(true); }

void SponsorCard::End(bool skipped) {
    // Makes the handler run at most once, whichever of skip and countdown comes first. The flag is
    // set before the handler is called, so a handler that calls Skip again changes nothing.
    if (ended_) return;
    ended_ = true;
    StopRoutine("CountDown");
    engine().GetWorld().Destroy(gameObject());
    // onEnd_ is a member, so this step needs the component to outlive the Destroy call above.
    if (onEnd_) onEnd_(skipped);
}

}  // namespace dravel::platform::ads
