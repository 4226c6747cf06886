// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Runs the engine's frames: in a window at 45 frames per second of real time,
// or headless with the fixed delta as fast as it goes and in step with its
// requests' replies. Each frame takes the
// window's events and the driver's commands first; the event system and the
// scene renderer take part as frame hooks. The run ends on quit, when the
// window closes, or once the driver is done and the wanted seconds have run.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneRenderer.h"

namespace dravel::app {

class Driver;
class Window;

struct RunOptions {
    bool headless = true;
    // Seconds to run at least; without it a headless run without a script runs
    // kDefaultHeadlessSeconds, and other runs until quit or the script's end.
    std::optional<double> seconds;
    // A screenshot of the last frame.
    std::optional<std::filesystem::path> screenshot;
};

class GameLoop {
  public:
    static constexpr double kDefaultHeadlessSeconds = 10.0;
    static constexpr double kFramesPerSecond = 45.0;

    GameLoop(platform::Engine& engine, platform::Renderer& renderer);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    void SetWindow(Window* window) { window_ = window; }
    void SetDriver(Driver* driver) { driver_ = driver; }
    platform::SceneRenderer& Scene() { return scene_; }

    // Runs to the end; returns the program's exit code.
    int Run(const RunOptions& options);
    // One frame of `delta` real seconds.
    void Frame(double delta);

  private:
    bool Finished(const RunOptions& options) const;
    // TERM, INT or HUP ends the run as a quit does.
    void QuitOnStopSignal();
    double RealDelta();
    // Headless frames wait for the replies to the requests they sent, so that
    // each reply arrives at the same frame in every run.
    void AwaitReplies();

    platform::Engine& engine_;
    platform::EventSystem events_;
    platform::SceneRenderer scene_;
    Window* window_ = nullptr;
    Driver* driver_ = nullptr;
    uint64_t lastCounter_ = 0;
};

}  // namespace dravel::app
