// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The pieces screen templates are built from, laid out in UI units on the
// 520-unit-wide portrait screen (origin at the centre, y up): panels, labels
// with localised terms, buttons, a close control, tab rows, a slider with its
// minus and plus steps, and a backdrop that keeps touches from reaching what
// lies under a screen (the field's joystick and mining button).

#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

namespace dravel::ui {

class ScreenKit {
  public:
    static constexpr float kScreenWidth = 520.0f;
    static constexpr float kScreenHeight = 924.0f;
    static constexpr glm::vec4 kWhite{1.0f};
    // The dark brown of text on panels.
    static constexpr glm::vec4 kInk{0.29f, 0.19f, 0.125f, 1.0f};

    // Draw groups of the screens, back to front; a group draws over lower
    // ones and over earlier screens of the same depth.
    static constexpr int kBoardDepth = 0;
    static constexpr int kBannerDepth = 5;
    static constexpr int kScreenDepth = 10;
    // The loading cover hides the screens made while the stage loads.
    static constexpr int kCoverDepth = 40;
    static constexpr int kAlertDepth = 50;
    static constexpr int kBlockingDepth = 100;

    // Makes `root` and what lies below it one draw group of `depth`.
    static platform::Panel& MakeScreen(platform::GameObject& root, int depth);
    // An empty child at a local position.
    static platform::GameObject& Child(platform::GameObject& parent, std::string name,
                                       glm::vec2 position = {});
    static platform::Sprite& AddSprite(platform::GameObject& parent, std::string name,
                                       std::string picture, glm::vec2 position, glm::vec2 size,
                                       int depth, glm::vec4 color = kWhite);
    static platform::Label& AddLabel(platform::GameObject& parent, std::string name,
                                     std::string text, glm::vec2 position, glm::vec2 size,
                                     int fontSize, int depth, glm::vec4 color = kInk);
    // A dimmed backdrop that takes the touches. It reaches past the portrait
    // screen as far as the joystick's touch area does, so that no touch on a
    // screen of any height steers the character.
    static platform::Sprite& AddBackdrop(platform::GameObject& parent, std::string name, int depth,
                                         float dim = 0.55f);
    // A button picture with its caption as a child label.
    static platform::Button& AddButton(platform::GameObject& parent, std::string name,
                                       std::string caption, glm::vec2 position, glm::vec2 size,
                                       int depth, platform::Button::Handler onClick,
                                       std::string picture = "Button");
    // The X at the top-right corner of `panel` (sized by its sprite), named
    // "Close". It calls `onClick`, or without one destroys the screen the
    // panel belongs to: its nearest ancestor made by MakeScreen.
    static platform::Button& AddCloseButton(platform::GameObject& panel, int depth,
                                            platform::Button::Handler onClick = {});
    // A handler that gets the pressed object.
    using SenderHandler = std::function<void(const platform::GameObject& sender)>;
    struct Tab {
        const char* name;  // the tab's object name, given to the handler
        const char* term;  // its caption
    };
    // A row of tab buttons, left to right and centred, under `parent`/"Title",
    // and a marker "V" (hidden behind the chosen tab's caption) for the
    // screen to move onto the chosen one. Returns the "Title" object.
    static platform::GameObject& AddTabRow(platform::GameObject& parent, std::span<const Tab> tabs,
                                           glm::vec2 tabSize, int depth, SenderHandler onTab);
    // A slider "Slider" of `width` at `position` that calls `onChange` when a
    // press or drag moves it, with the step buttons "Minus" and "Plus" at its
    // ends that call `onStep` with themselves as the sender.
    static platform::Slider& AddSlider(platform::GameObject& parent, glm::vec2 position,
                                       float width, int depth, std::function<void()> onChange,
                                       SenderHandler onStep);
    // The localised text of a term.
    static std::string Term(std::string_view key);
    // Shows the child of `parent` named `name` and hides its other children.
    static void ShowOnly(platform::GameObject* parent, std::string_view name);
    // The component of the object at `path` below `root`; null when either is missing.
    template <class T>
    static T* Find(const platform::GameObject& root, std::string_view path) {
        platform::GameObject* go = root.Find(path);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }

    // A click handler that calls `method` on `component` while it exists.
    template <class T>
    static platform::Button::Handler Calls(T& component, void (T::*method)()) {
        return [ref = platform::ComponentRef<T>(&component), method] {
            if (T* target = ref.Get()) (target->*method)();
        };
    }
    // A handler that calls `method` on `component` with the pressed object.
    template <class T>
    static SenderHandler Calls(T& component, void (T::*method)(const platform::GameObject&)) {
        return [ref = platform::ComponentRef<T>(&component),
                method](const platform::GameObject& sender) {
            if (T* target = ref.Get()) (target->*method)(sender);
        };
    }
    // A click handler that hands `sender` to `handler` while `sender` exists.
    static platform::Button::Handler WithSender(platform::GameObject& sender,
                                                SenderHandler handler);
};

}  // namespace dravel::ui
