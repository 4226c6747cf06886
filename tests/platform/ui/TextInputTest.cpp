// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/io/Utf8.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"

namespace dravel::platform::testing {
namespace {

// Checks a text field from key press to drawn text: focus, typing, submitting, and the syllable an
// input method is still composing. The helpers queue input and step the engine, since the field
// sees it only during a frame. The composition fixture adds a recording renderer to see what is
// drawn, and the parameterised one tries several ways to lose focus. Helpers and members are
// public because the parameter functions call them from outside the class. A few plain checks of
// the UTF-8 functions close the tests.
class TextInputTest : public EngineTest {
  public:
    void SetUp() override {
        engine.AddHook(events);
        GameObject& root = Make("UI Root");
        GameObject& go = Make("Nick", &root);
        input = &go.AddComponent<TextInput>();
        input->SetSize({300.0f, 60.0f});
        input->SetOnSubmit([this](const std::string& text) { submitted.push_back(text); });
        engine.Step();
    }
    void TearDown() override { engine.RemoveHook(events); }
    // Press and release fall in separate frames, so each is handled on its own.
    void TapAt(glm::vec2 screen) {
        engine.GetInput().PushPointer({PointerEvent::Type::Down, 0, screen.x, screen.y});
        engine.Step();
        engine.GetInput().PushPointer({PointerEvent::Type::Up, 0, screen.x, screen.y});
        engine.Step();
    }
    void Type(std::string_view text) {
        engine.GetInput().PushText(text);
        engine.Step();
    }
    // The parameter type is qualified because the method's own name hides the enum inside the
    // class.
    void Key(platform::Key key) {
        engine.GetInput().PressKey(key);
        engine.Step();
        engine.GetInput().ReleaseKey(key);
        engine.Step();
    }

    EventSystem events;
    TextInput* input = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(TextInputTest, TypingReachesOnlyAFocusedInput) {
    Type("ignored");
    EXPECT_EQ(input->Text(), "");
    // The field is 300 × 60 around the centre of the screen, so this hits its middle, while the
    // tap at (10, 10) below lands well outside.
    TapAt({260.0f, 462.0f});
    EXPECT_TRUE(input->IsFocused());
    Type("광부");
    Type("Kim");
    EXPECT_EQ(input->Text(), "광부Kim");
    TapAt({10.0f, 10.0f});
    EXPECT_FALSE(input->IsFocused());
    Type("x");
    EXPECT_EQ(input->Text(), "광부Kim");
}

TEST_F(TextInputTest, MaxLengthCountsCharactersAndBackspaceRemovesWholeSyllables) {
    input->SetMaxLength(4);
    input->Focus();
    // Five syllables against a limit of four: the text is cut after the fourth instead of being
    // refused as a whole.
    Type("한글닉네임");
    EXPECT_EQ(input->Text(), "한글닉네");
    Key(Key::Backspace);
    EXPECT_EQ(input->Text(), "한글닉");
    // The literal is split because A is a hex digit and would otherwise join the escape before it.
    // The dropped bytes use up none of the limit: three syllables and A make four.
    Type(
        "\x01\xff"
        "A");  // control and broken bytes are dropped
    EXPECT_EQ(input->Text(), "한글닉A");
}

TEST_F(TextInputTest, EnterSubmitsAndLetsGoOfFocus) {
    input->Focus();
    Type("coupon");
    Key(Key::Enter);
    EXPECT_EQ(submitted, std::vector<std::string>{"coupon"});
    EXPECT_FALSE(input->IsFocused());
}

// An input method shows the syllable it is composing before committing it.
class TextInputCompositionTest : public TextInputTest {
  protected:
    void SetUp() override {
        engine.AddHook(scene);
        // The base SetUp creates the input, so the font size can be set only after it. At 20, half
        // an em is 10 pixels.
        TextInputTest::SetUp();
        input->SetFontSize(20);
    }
    void TearDown() override {
        TextInputTest::TearDown();
        engine.RemoveHook(scene);
    }
    void Compose(std::string_view syllable) {
        // Sets the composing text without committing it; an empty string ends the composition.
        engine.GetInput().SetComposition(syllable);
        engine.Step();
    }
    std::string DrawnText() const {
        for (const auto& c : renderer.Commands()) {
            if (c.kind == NullRenderer::Command::Kind::Text) return c.name;
        }
        return {};
    }
    // The rectangles drawn after the text: underline, then caret while it blinks on.
    std::vector<RenderRect> Marks() const {
        std::vector<RenderRect> rects;
        for (const auto& c : renderer.Commands()) {
            if (c.kind == NullRenderer::Command::Kind::Rect) rects.push_back(c.rect);
        }
        return rects;
    }

    NullRenderer renderer;
    SceneRenderer scene{renderer};
};

TEST_F(TextInputCompositionTest, ComposingSyllableIsDrawnUnderlinedButNotTyped) {
    input->Focus();
    Type("광");
    Compose("부");
    EXPECT_EQ(input->Text(), "광");
    EXPECT_EQ(DrawnText(), "광부");
    const std::vector<RenderRect> marks = Marks();
    ASSERT_FALSE(marks.empty());
    EXPECT_FLOAT_EQ(marks[0].w, 10.0f);  // one syllable at half an em
    EXPECT_FLOAT_EQ(marks[0].h, 2.0f);
    // The caret blinks, so it may be absent from this frame. When drawn, it stands one pixel after
    // the underline.
    if (marks.size() > 1) {
        EXPECT_FLOAT_EQ(marks[1].x, marks[0].x + marks[0].w + 1.0f);
    }

    // PushText does not step, so the commit and the end of the composition reach the field in the
    // same frame and the syllable is neither lost nor doubled.
    engine.GetInput().PushText("부");
    Compose("");
    EXPECT_EQ(input->Text(), "광부");
    EXPECT_EQ(DrawnText(), "광부");
    for (const RenderRect& r : Marks()) EXPECT_FLOAT_EQ(r.w, 2.0f);  // the caret only
}

struct FocusLoss {
    const char* name;
    // Takes the focus away and runs whatever frames that needs. The checks follow directly after
    // the call.
    std::function<void(TextInputTest&, TextInput&)> loseFocus;
};

class SyllableInComposition : public TextInputTest,
                              public ::testing::WithParamInterface<FocusLoss> {};

// "광" typed and "부" still composing: whatever takes the focus away, the
// text that was on screen is what the input holds.
TEST_P(SyllableInComposition, IsCommittedWhenTheInputLetsGoOfFocus) {
    GameObject& ok = Make("OK", engine.GetWorld().FindByName("UI Root"));
    auto& button = ok.AddComponent<Sprite>();
    button.SetRaycastTarget(true);
    button.SetSize({100.0f, 40.0f});
    ok.GetTransform().SetLocalPosition({0.0f, -200.0f, 0.0f});
    engine.Step();
    input->Focus();
    Type("광");
    engine.GetInput().SetComposition("부");
    engine.Step();

    GetParam().loseFocus(*this, *input);
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(input->Text(), "광부");
    // The field has taken the syllable itself, so it must be gone from the composition, or it
    // would be entered again.
    EXPECT_EQ(engine.GetInput().Composition(), "");
    EXPECT_EQ(engine.GetInput().TakeCommitted(), "부") << "the window drops it from the method";
    // Losing focus need not submit. Where it does, as with Enter, the submitted text has to
    // include the composed syllable.
    if (!submitted.empty()) {
        EXPECT_EQ(submitted.back(), "광부");
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , SyllableInComposition,
    ::testing::Values(FocusLoss{"ButtonPressed",
                                [](TextInputTest& t, TextInput&) {
                                    t.TapAt({260.0f, 262.0f});
                                }},
                      FocusLoss{"PressOutside",
                                [](TextInputTest& t, TextInput&) {
                                    t.TapAt({10.0f, 10.0f});
                                }},
                      FocusLoss{"Enter", [](TextInputTest& t, TextInput&) { t.Key(Key::Enter); }},
                      FocusLoss{"Hidden",
                                [](TextInputTest&, TextInput& input) {
                                    // No frame is stepped here, so the syllable has to be
                                    // committed within SetActive itself.
                                    input.gameObject().SetActive(false);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextInputCompositionTest, CompositionShowsOnlyInTheFocusedInput) {
    input->SetPlaceholder("Nickname");
    Compose("가");
    EXPECT_EQ(DrawnText(), "Nickname");
    EXPECT_TRUE(Marks().empty());
    // The composition was set before the focus and is not sent again; the field picks up the
    // current one.
    input->Focus();
    engine.Step();
    EXPECT_EQ(DrawnText(), "가");
}

// The bytes C0 AF would decode to 0x2F, a slash in two bytes where one is enough, and ED A0 80 to
// U+D800. E4 announces three bytes but only two follow. Tab and 7F are dropped as control
// characters. Prefix and CodePoints count characters, not bytes: three of them in a string of
// seven bytes.
TEST(Utf8, CleanKeepsWellFormedTextOnly) {
    EXPECT_EQ(Utf8::Clean("ok 한"), "ok 한");
    EXPECT_EQ(Utf8::Clean("\xC0\xAF"), "");        // overlong slash
    EXPECT_EQ(Utf8::Clean("\xED\xA0\x80x"), "x");  // surrogate
    EXPECT_EQ(Utf8::Clean("\xE4\xB8"), "");        // cut short
    EXPECT_EQ(Utf8::Clean("a\tb\x7F"), "ab");
    EXPECT_EQ(Utf8::Prefix("가나다", 2), "가나");
    EXPECT_EQ(Utf8::CodePoints("가a나"), 3u);
}

}  // namespace
}  // namespace dravel::platform::testing
