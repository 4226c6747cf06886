// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/Driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>

#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRoots.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace dravel::app {

using platform::GameObject;
using platform::Log;
using platform::PointerEvent;

namespace {

// Plays a text script on the engine, one command a line. The load methods queue lines; each
// BeforeFrame call first deals with what an earlier command left running (a gesture, a frame
// count, a wait, a screenshot) and then hands lines to Execute. A command returns true when the
// next line may run in the same frame and false when the script must pause until a later one. A
// line that cannot be carried out is logged with its number and the script goes on.
constexpr double kEpsilon = 1e-9;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // With no blank left, find_first_of gives npos; the minimum turns that into the whole
    // remainder, so the last word is found too.
    const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

// The line up to its comment: "#" starts one, "\#" is a "#" of the line.
std::string WithoutComment(std::string_view line) {
    std::string kept;
    for (size_t i = 0; i < line.size(); ++i) {
        // Tested before the plain "#", so "tap Slot\#2 # buy" keeps "tap Slot#2 ". A backslash
        // before any other character stays as written.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '#') {
            kept += '#';
            ++i;
        } else if (line[i] == '#') {
            break;
        } else {
            kept += line[i];
        }
    }
    return kept;
}

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12s", "1 2" and an empty text are refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The first `N` words as numbers, or none.
template <size_t N>
std::optional<std::array<double, N>> Numbers(std::string_view args) {
    std::array<double, N> values{};
    for (double& value : values) {
        // A missing word comes back empty, which Number refuses, so too few words give none. Words
        // after the first N are ignored.
        const auto number = Number(NextWord(args));
        if (!number) return std::nullopt;
        value = *number;
    }
    return values;
}

std::optional<platform::Key> KeyNamed(std::string_view name) {
    using platform::Key;
    static constexpr std::array<std::pair<std::string_view, Key>, 14> kKeys{{
        {"w", Key::W},
        {"a", Key::A},
        {"s", Key::S},
        {"d", Key::D},
        {"up", Key::Up},
        {"down", Key::Down},
        {"left", Key::Left},
        {"right", Key::Right},
        {"escape", Key::Escape},
        {"enter", Key::Enter},
        {"backspace", Key::Backspace},
        {"space", Key::Space},
        {"pad-south", Key::PadSouth},
        {"pad-start", Key::PadStart},
    }};
    // Names match in any letter case but only as a whole: "Pad-South" is found, "w a" is not.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [n, key] : kKeys) {
        if (n == lower) return key;
    }
    return std::nullopt;
}

}  // namespace

Driver::Driver(platform::Engine& engine, platform::SceneRenderer& scene, std::ostream& out)
    : engine_(engine), scene_(scene), out_(out) {}

void Driver::Load(std::istream& script) {
    // Lines are appended, so a second script plays after the first and its line numbers count on
    // from there.
    for (std::string line; std::getline(script, line);) lines_.push_back(std::move(line));
}

void Driver::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Write("Driver: cannot read script " + file.string());
        return;
    }
    Load(in);
}

// A wait that has run out stays in waitUntil_ until the next BeforeFrame, so the time is compared
// here too; otherwise a script ending in a wait would need one more call to be done.
bool Driver::Done() const {
    const bool waiting = waitUntil_ && engine_.GetClock().UnscaledTime() + kEpsilon < *waitUntil_;
    return next_ >= lines_.size() && !gesture_ && framesLeft_ == 0 && !waiting &&
           !scene_.ScreenshotPending();
}

void Driver::BeforeFrame() {
    if (gesture_) {
        AdvanceGesture();
        // Once the release has been sent the gesture is gone, and the next line may run in this
        // same frame.
        if (gesture_) return;
    }
    // "frames 3" leaves 2 here: the next two calls count down and return, and the one after them
    // reads on.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    if (waitUntil_) {
        // The epsilon keeps a clock that lands a rounding error short of the target from costing
        // one more frame.
        if (engine_.GetClock().UnscaledTime() + kEpsilon < *waitUntil_) return;
        waitUntil_.reset();
    }
    if (scene_.ScreenshotPending()) return;
    while (next_ < lines_.size() && !engine_.QuitRequested()) {
        lineNumber_ = static_cast<int>(next_) + 1;
        // next_ moves on before the line runs, so a line that pauses the script or fails is not
        // run again.
        if (!Execute(lines_[next_++])) return;
    }
}

void Driver::Error(std::string_view what) const {
    Log::Write("Driver line " + std::to_string(lineNumber_) + ": " + std::string(what));
}

bool Driver::Execute(std::string_view text) {
    // The command and its arguments are views into this string, so it must stay alive until the
    // command has returned.
    const std::string uncommented = WithoutComment(text);
    const std::string_view line = Trim(uncommented);
    if (line.empty()) return true;
    std::string_view args = line;
    const std::string_view command = NextWord(args);
    if (command == "wait") return Wait(args);
    if (command == "frames") return Frames(args);
    if (command == "tap") return Tap(args);
    if (command == "press") return Key(args, true);
    if (command == "release") return Key(args, false);
    if (command == "drag") return Drag(args);
    if (command == "stick") return Stick(args);
    if (command == "slide") return Slide(args);
    if (command == "type") {
        // The text reaches the focused input with this frame; what follows
        // (a tap on OK) runs on the next one and sees it.
        engine_.GetInput().PushText(args);
        return false;
    }
    if (command == "compose") {
        engine_.GetInput().SetComposition(args);
        return true;
    }
    if (command == "screenshot") return Screenshot(args);
    if (command == "dump") return Dump(args);
    if (command == "quit") {
        engine_.Quit();
        return false;
    }
    Error("unknown command: " + std::string(line));
    return true;
}

bool Driver::Wait(std::string_view args) {
    const auto seconds = Number(args);
    if (!seconds || *seconds < 0.0) {
        Error("wait needs seconds: " + std::string(args));
        return true;
    }
    waitUntil_ = engine_.GetClock().UnscaledTime() + *seconds;
    // "wait 0" does not end the frame; the target it sets has already been reached.
    return *seconds <= 0.0;
}

bool Driver::Frames(std::string_view args) {
    const auto frames = Number(args);
    if (!frames || *frames < 0.0) {
        Error("frames needs a count: " + std::string(args));
        return true;
    }
    // The fraction is dropped: 2.9 counts as 2, and 0.5 as 0, which lets the next line run at
    // once.
    const auto count = static_cast<uint64_t>(*frames);
    if (count == 0) return true;
    // This frame is the first of them.
    framesLeft_ = count - 1;
    return false;
}

GameObject* Driver::FindObject(std::string_view path) const {
    platform::World& world = engine_.GetWorld();
    // A path match wins; the text is tried as a bare name only when no path fits.
    if (GameObject* go = world.FindPath(path)) return go;
    return world.FindByName(path);
}

glm::vec2 Driver::ScreenPointOf(const GameObject& object) {
    platform::World& world = engine_.GetWorld();
    const glm::vec3 position = object.GetTransform().Position();
    const GameObject* uiRoot = world.FindByName(platform::SceneRoots::kUiRoot);
    // Objects at or under the UI root are placed by the UI camera, the others by the scene's main
    // camera, so the same position can give two different screen points.
    if (uiRoot != nullptr && (&object == uiRoot || object.IsChildOf(*uiRoot))) {
        const glm::vec3 s =
            platform::UiCamera::From(engine_.GetInput()).WorldToScreenPoint(position);
        return glm::vec2(s.x, s.y);
    }
    const platform::Input& input = engine_.GetInput();
    const platform::Camera* camera = platform::Camera::Main(world);
    // A scene without a main camera still gets a screen point, from a default view of the current
    // screen size.
    const platform::CameraView view =
        camera != nullptr ? camera->View()
                          : platform::CameraView({}, platform::Camera::kDefaultPixelsPerUnit,
                                                 {input.ScreenWidth(), input.ScreenHeight()});
    const glm::vec3 s = view.WorldToScreenPoint(position);
    return glm::vec2(s.x, s.y);
}

bool Driver::Tap(std::string_view path) {
    const GameObject* object = FindObject(path);
    if (object == nullptr) {
        Error("no object at " + std::string(path));
        return true;
    }
    // A tap goes to a screen point, not to the object, so on an inactive one it would land on
    // whatever else is there.
    if (!object->ActiveInHierarchy()) {
        Error("object is not active: " + std::string(path));
        return true;
    }
    const glm::vec2 point = ScreenPointOf(*object);
    // With zero move frames the press goes out now and the release on the next call, both at the
    // point worked out here, even if the object moves in between.
    gesture_ = Gesture{point, point, 0, 0};
    AdvanceGesture();
    return false;
}

bool Driver::Key(std::string_view args, bool press) {
    const auto key = KeyNamed(args);
    if (!key) {
        Error("unknown key: " + std::string(args));
        return true;
    }
    platform::Input& input = engine_.GetInput();
    // Nothing here lets a pressed key go: the script needs its own release line. As the frame does
    // not end, several keys can change in one frame.
    press ? input.PressKey(*key) : input.ReleaseKey(*key);
    return true;
}

bool Driver::Stick(std::string_view args) {
    const auto values = Numbers<2>(args);
    if (!values) {
        Error("stick needs x y");
        return true;
    }
    // Each axis is clamped by itself: "2 -0.5" becomes (1, -0.5), and "1 1" stays as it is, longer
    // than 1.
    engine_.GetInput().SetPadStick(
        glm::clamp(glm::vec2(static_cast<float>((*values)[0]), static_cast<float>((*values)[1])),
                   -1.0f, 1.0f));
    return true;
}

bool Driver::Drag(std::string_view args) {
    const auto parsed = Numbers<5>(args);
    if (!parsed) {
        Error("drag needs x1 y1 x2 y2 seconds");
        return true;
    }
    const std::array<double, 5>& values = *parsed;
    // At least one move, so a drag of 0 seconds still reaches its end point before the release.
    const int frames =
        std::max(1, static_cast<int>(std::lround(values[4] / platform::Engine::kFrameDelta)));
    gesture_ = Gesture{{values[0], values[1]}, {values[2], values[3]}, frames, 0};
    AdvanceGesture();
    return false;
}

bool Driver::Slide(std::string_view args) {
    // The value is what follows the last blank, so a path may hold blanks: "slide Main
    // Panel/Volume 0.5" splits into "Main Panel/Volume" and 0.5.
    const size_t split = args.find_last_of(" \t");
    const auto value =
        split != std::string_view::npos ? Number(args.substr(split + 1)) : std::optional<double>();
    // Number also reads "inf" and "nan", which are no use as a slider value.
    if (!value || !std::isfinite(*value)) {
        Error("slide needs a path and a value: " + std::string(args));
        return true;
    }
    const std::string_view path = Trim(args.substr(0, split));
    GameObject* object = FindObject(path);
    auto* slider = object != nullptr ? object->GetComponent<platform::Slider>() : nullptr;
    if (slider == nullptr) {
        Error("no slider at " + std::string(path));
        return true;
    }
    slider->Move(static_cast<float>(*value));
    return false;
}

// Sends exactly one pointer event a call: the press at step 0, a move for steps 1 to frames, then
// the release. A drag of 4 move frames thus takes 6 calls.
void Driver::AdvanceGesture() {
    Gesture& g = *gesture_;
    platform::Input& input = engine_.GetInput();
    PointerEvent event;
    if (g.step == 0) {
        event = {PointerEvent::Type::Down, 0, g.from.x, g.from.y};
    } else if (g.step <= g.frames) {
        // With 4 frames the moves fall at 1/4, 2/4, 3/4 and 4/4 of the way, so the last one is at
        // the end point.
        const glm::vec2 p = glm::mix(g.from, g.to, static_cast<float>(g.step) / g.frames);
        event = {PointerEvent::Type::Move, 0, p.x, p.y};
    } else {
        event = {PointerEvent::Type::Up, 0, g.to.x, g.to.y};
    }
    input.PushPointer(event);
    if (event.type == PointerEvent::Type::Up) {
        // This ends the life of what g refers to, so g must not be used after it.
        gesture_.reset();
    } else {
        ++g.step;
    }
}

bool Driver::Screenshot(std::string_view args) {
    if (args.empty()) {
        Error("screenshot needs a file");
        return true;
    }
    scene_.RequestScreenshot(std::filesystem::path(args));
    // BeforeFrame holds the following lines back for as long as the renderer reports the
    // screenshot as pending.
    return false;
}

void Driver::WriteOut(std::string_view file, const std::function<void(std::ostream&)>& write) {
    if (file.empty()) {
        write(out_);
        out_.flush();
        return;
    }
    // An existing file is replaced. The stream closes on return, so the file is complete before
    // the next script line runs.
    std::ofstream stream{std::filesystem::path(file)};
    if (!stream) {
        Error("cannot write " + std::string(file));
        return;
    }
    write(stream);
}

bool Driver::Dump(std::string_view args) {
    // What is left in args is the file name, blanks included; with none, the dump goes to the
    // driver's own output stream.
    const std::string_view what = NextWord(args);
    if (what == "tree") {
        WriteOut(args, [this](std::ostream& out) { DumpTree(out); });
    } else if (what == "prefs") {
        if (!prefsSource_) {
            Error("no preference store to dump");
            return true;
        }
        const std::string text = prefsSource_();
        WriteOut(args, [&text](std::ostream& out) { out << text << '\n'; });
    } else {
        Error("dump what? tree or prefs: " + std::string(what));
    }
    return true;
}

void Driver::DumpTree(std::ostream& out) const {
    for (const GameObject* root : engine_.GetWorld().Roots()) DumpObject(out, *root, 0);
}

// Writes the object, then its children in order, indented two spaces more for each level.
void Driver::DumpObject(std::ostream& out, const GameObject& object, int depth) const {
    const glm::vec3 p = object.GetTransform().Position();
    std::array<char, 96> position{};
    // snprintf cuts the text to the buffer and ends it with a null, so huge coordinates are
    // shortened and do not overrun it.
    std::snprintf(position.data(), position.size(), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    // This is the object's own switch: a child can read [on] under a parent that reads [off], and
    // Tap would still refuse it as inactive.
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.Name()
        << (object.ActiveSelf() ? " [on] " : " [off] ") << position.data();
    if (const auto* label = object.GetComponent<platform::Label>()) {
        out << " \"" << label->Text() << '"';
    }
    out << '\n';
    for (const GameObject* child : object.Children()) DumpObject(out, *child, depth + 1);
}

}  // namespace dravel::app
