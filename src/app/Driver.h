// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Plays a script of commands against the running game, one command a line
// ("#" starts a comment, "\#" is a "#"), the way tests, demos and people
// automate it:
//
//   wait <seconds>                   let game time run (real seconds unscaled)
//   frames <n>                       let n frames run
//   tap <scene path>                 press, release and click at that object
//   press <key> / release <key>      w a s d up down left right escape enter backspace space
//                                    pad-south pad-start (a gamepad's buttons)
//   drag <x1> <y1> <x2> <y2> <sec>   pointer 0 from one screen point to another
//   stick <x> <y>                    a gamepad's left stick, -1 to 1 each, y up
//   slide <scene path> <value>       moves a slider to a value (clamped to 0..1)
//   type <text>                      UTF-8 text into the focused text input
//   compose [text]                   the input method's syllable in composition (none ends it)
//   screenshot <file.png>            the next frame as a PNG
//   dump tree [file]                 the scene: names, active flags, positions, label texts
//   dump prefs [file]                the stored preferences
//   quit
//
// Screen points are pixels of the render size, origin at the bottom left, y up.
// Taps and drags go through the event system like the player's own touches.
// A bad line (unknown command, missing object, bad number) is logged and skipped.

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/SceneRenderer.h"

namespace dravel::app {

class Driver {
  public:
    Driver(platform::Engine& engine, platform::SceneRenderer& scene, std::ostream& out);

    // Reads the whole script (a file's or standard input's lines).
    void Load(std::istream& script);
    void LoadFile(const std::filesystem::path& file);
    // Runs the commands due before the next frame.
    void BeforeFrame();
    // No command left and nothing in progress.
    bool Done() const;

    // Where `dump prefs` gets the stored preferences from, in their stored form.
    void SetPrefsSource(std::function<std::string()> source) { prefsSource_ = std::move(source); }

    // The screen point (pixels, y up) where an object shows.
    glm::vec2 ScreenPointOf(const platform::GameObject& object);

  private:
    struct Gesture {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        int frames = 0;  // moves between press and release
        int step = 0;
    };

    // Runs one line; false when it holds the script until later frames.
    bool Execute(std::string_view text);
    bool Wait(std::string_view args);
    bool Frames(std::string_view args);
    bool Tap(std::string_view path);
    bool Key(std::string_view args, bool press);
    bool Drag(std::string_view args);
    // The gamepad's left stick, held until the next stick command.
    bool Stick(std::string_view args);
    bool Slide(std::string_view args);
    bool Screenshot(std::string_view args);
    bool Dump(std::string_view args);
    void AdvanceGesture();
    void Error(std::string_view what) const;
    void WriteOut(std::string_view file, const std::function<void(std::ostream&)>& write);
    void DumpTree(std::ostream& out) const;
    void DumpObject(std::ostream& out, const platform::GameObject& object, int depth) const;
    platform::GameObject* FindObject(std::string_view path) const;

    platform::Engine& engine_;
    platform::SceneRenderer& scene_;
    std::ostream& out_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    int lineNumber_ = 0;
    uint64_t framesLeft_ = 0;
    std::optional<double> waitUntil_;
    std::optional<Gesture> gesture_;
    std::function<std::string()> prefsSource_;
};

}  // namespace dravel::app
