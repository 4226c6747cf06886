// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/ScreenKit.h"

#include <tuple>
#include <utility>

#include "data/MyUtil.h"
#include "platform/scene/World.h"
#include "platform/ui/WidgetFactory.h"

namespace dravel::ui {

// Builds the shared parts of UI screens. The basic builders pass straight on to WidgetFactory, and
// the larger ones are put together from them: a button is a sprite with a label child, and a tab
// row is a set of such buttons. Builders return a reference to what they added, so the caller can
// go on adjusting it. The press handlers made here hold object references that are checked at the
// time of the press, not when the screen is built.
platform::Panel& ScreenKit::MakeScreen(platform::GameObject& root, int depth) {
    platform::Panel& panel = root.AddComponent<platform::Panel>();
    panel.SetDepth(depth);
    return panel;
}

platform::GameObject& ScreenKit::Child(platform::GameObject& parent, std::string name,
                                       glm::vec2 position) {
    return platform::WidgetFactory::Child(parent, std::move(name), position);
}

platform::Sprite& ScreenKit::AddSprite(platform::GameObject& parent, std::string name,
                                       std::string picture, glm::vec2 position, glm::vec2 size,
                                       int depth, glm::vec4 color) {
    return platform::WidgetFactory::AddSprite(parent, std::move(name), std::move(picture), position,
                                              size, depth, color);
}

platform::Label& ScreenKit::AddLabel(platform::GameObject& parent, std::string name,
                                     std::string text, glm::vec2 position, glm::vec2 size,
                                     int fontSize, int depth, glm::vec4 color) {
    return platform::WidgetFactory::AddLabel(parent, std::move(name), std::move(text), position,
                                             size, fontSize, depth, color);
}

platform::Sprite& ScreenKit::AddBackdrop(platform::GameObject& parent, std::string name, int depth,
                                         float dim) {
    // A plain fill, tall enough for any portrait screen.
    platform::Sprite& back =
        AddSprite(parent, std::move(name), "", {}, {kScreenWidth, 2.0f * kScreenHeight}, depth,
                  glm::vec4(0.0f, 0.0f, 0.0f, dim));
    // Makes the fill itself a target for pointer hits, although it carries no button.
    back.SetRaycastTarget(true);
    return back;
}

platform::Button& ScreenKit::AddButton(platform::GameObject& parent, std::string name,
                                       std::string caption, glm::vec2 position, glm::vec2 size,
                                       int depth, platform::Button::Handler onClick,
                                       std::string picture) {
    platform::Sprite& face =
        AddSprite(parent, std::move(name), std::move(picture), position, size, depth);
    face.SetRaycastTarget(true);
    platform::GameObject& go = face.gameObject();
    // The caption sits one depth above the face so that it draws over it. AddTabRow finds this
    // child by the name "Label", so a rename here must be made there too.
    platform::Label& label =
        AddLabel(go, "Label", std::move(caption), {}, size, 24, depth + 1, kWhite);
    label.SetBold(true);
    label.SetOutline(true);
    platform::Button& button = go.AddComponent<platform::Button>();
    button.SetOnClick(std::move(onClick));
    return button;
}

// Adapts a handler that wants the pressed object to the button's handler type, which takes no
// arguments. The closure owns the handler but only refers to the sender, and a press does nothing
// once that reference comes back null.
platform::Button::Handler ScreenKit::WithSender(platform::GameObject& sender,
                                                SenderHandler handler) {
    return [ref = platform::ObjectRef(&sender), handler = std::move(handler)] {
        if (const platform::GameObject* pressed = ref.Get()) handler(*pressed);
    };
}

platform::Button& ScreenKit::AddCloseButton(platform::GameObject& panel, int depth,
                                            platform::Button::Handler onClick) {
    constexpr float kSize = 52.0f;
    const platform::Sprite* face = panel.GetComponent<platform::Sprite>();
    // Offsets the icon from the panel's centre towards its corner, using the screen size when the
    // panel has no sprite. A 600 by 800 panel gives half sizes of 300 and 400, less 31.2 each, so
    // the icon sits at (268.8, 368.8).
    const glm::vec2 half =
        (face != nullptr ? face->Size() : glm::vec2(kScreenWidth, kScreenHeight)) * 0.5f;
    platform::Sprite& icon = AddSprite(panel, "Close", "Icon_Close", half - glm::vec2(kSize * 0.6f),
                                       {kSize, kSize}, depth);
    icon.SetRaycastTarget(true);
    if (!onClick) {
        platform::GameObject* screen = &panel;
        // Without a handler, the button destroys the nearest object that has a Panel, starting
        // with the given one. If none has, the climb ends at the topmost parent and that is
        // destroyed.
        while (screen->Parent() != nullptr && screen->GetComponent<platform::Panel>() == nullptr)
            screen = screen->Parent();
        onClick = [ref = platform::ObjectRef(screen)] {
            if (platform::GameObject* target = ref.Get()) target->GetWorld().Destroy(*target);
        };
    }
    platform::Button& button = icon.gameObject().AddComponent<platform::Button>();
    button.SetOnClick(std::move(onClick));
    return button;
}

platform::GameObject& ScreenKit::AddTabRow(platform::GameObject& parent, std::span<const Tab> tabs,
                                           glm::vec2 tabSize, int depth, SenderHandler onTab) {
    platform::GameObject& row = Child(parent, "Title");
    // Centres the row on x 0: three tabs 100 wide sit at -100, 0 and 100.
    const float first = -0.5f * tabSize.x * static_cast<float>(tabs.size() - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const glm::vec2 position{first + tabSize.x * static_cast<float>(i), 0.0f};
        platform::Button& tab = AddButton(row, tabs[i].name, Term(tabs[i].term), position,
                                          tabSize - glm::vec2(6.0f), depth, {});
        // The handler is set after creation because the sender is the button's own object. onTab
        // is copied, not moved, since every tab needs it.
        tab.SetOnClick(WithSender(tab.gameObject(), onTab));
        tab.gameObject().Find("Label")->GetComponent<platform::Label>()->SetFontSize(20);
    }
    // The marker starts at the first tab's offset and is a child of the parent, not of the row.
    platform::GameObject& marker = Child(parent, "V", {first, 0.0f});
    AddSprite(marker, "Mark", "Bar_Fill", {0.0f, -0.5f * tabSize.y + 2.0f},
              {tabSize.x - 14.0f, 7.0f}, depth + 2, {1.0f, 0.85f, 0.35f, 1.0f});
    return row;
}

platform::Slider& ScreenKit::AddSlider(platform::GameObject& parent, glm::vec2 position,
                                       float width, int depth, std::function<void()> onChange,
                                       SenderHandler onStep) {
    constexpr glm::vec2 kStep{52.0f, 52.0f};
    platform::Slider& slider = Child(parent, "Slider", position).AddComponent<platform::Slider>();
    slider.SetSize({width, 22.0f});
    slider.SetDepth(depth);
    // The new value is dropped, so onChange has to read it from the slider.
    slider.SetOnValueChanged([onChange = std::move(onChange)](float) { onChange(); });
    // Leaves 10 units between the bar and each step button: a width of 300 gives 150 + 26 + 10 =
    // 186 to either side.
    const glm::vec2 offset{0.5f * width + 0.5f * kStep.x + 10.0f, 0.0f};
    for (const auto& [name, caption, place] : {std::tuple{"Minus", "-", position - offset},
                                               std::tuple{"Plus", "+", position + offset}}) {
        platform::Button& step = AddButton(parent, name, caption, place, kStep, depth, {});
        // Both buttons share onStep, which can tell them apart by the sender's name, "Minus" or
        // "Plus".
        step.SetOnClick(WithSender(step.gameObject(), onStep));
    }
    return slider;
}

// Switches between sibling pages by name. Children that share the name are all shown, and a name
// that matches none hides them all.
void ScreenKit::ShowOnly(platform::GameObject* parent, std::string_view name) {
    if (parent == nullptr) return;
    for (platform::GameObject* child : parent->Children()) child->SetActive(child->Name() == name);
}

std::string ScreenKit::Term(std::string_view key) {
    return data::MyUtil::GetLocalizeTextWithKey(key);
}

}  // namespace dravel::ui
