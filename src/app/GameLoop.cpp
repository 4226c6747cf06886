// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "app/Driver.h"
#include "app/StopSignals.h"
#include "app/Window.h"
#include "platform/io/Log.h"
#include "platform/net/HttpTransport.h"

namespace dravel::app {
namespace {

// Longest frame step after a stall (window dragged, debugger).
constexpr double kMaxDelta = 0.1;
// Longer than any request may take, its own timeouts included.
constexpr auto kLongestReplyWait = std::chrono::seconds(30);

}  // namespace

// Run repeats Frame until Finished holds, and Frame lets stop signals, window events and script
// commands act on the engine before one engine step. Headless runs pass a fixed delta and then
// wait for pending HTTP replies; windowed runs pass the measured time and sleep out the rest of
// the frame. The event system and scene renderer stay hooked to the engine from construction until
// the destructor, so the engine must outlive this object.
GameLoop::GameLoop(platform::Engine& engine, platform::Renderer& renderer)
    : engine_(engine), scene_(renderer) {
    const glm::ivec2 size = renderer.Size();
    engine_.GetInput().SetScreenSize(static_cast<float>(size.x), static_cast<float>(size.y));
    engine_.AddHook(events_);
    engine_.AddHook(scene_);
}

GameLoop::~GameLoop() {
    engine_.RemoveHook(scene_);
    engine_.RemoveHook(events_);
}

void GameLoop::Frame(double delta) {
    QuitOnStopSignal();
    if (window_ != nullptr) window_->PumpEvents(engine_);
    if (driver_ != nullptr) driver_->BeforeFrame();
    // A quit from the signal, window or script takes effect here, before another engine step can
    // run.
    if (engine_.QuitRequested()) return;
    engine_.Step(delta);
}

void GameLoop::QuitOnStopSignal() {
    const int signal = StopSignals::Received();
    if (signal == 0 || engine_.QuitRequested()) return;
    platform::Log::Write(std::string("Quitting on signal ") + strsignal(signal));
    engine_.Quit();
}

void GameLoop::AwaitReplies() {
    platform::HttpTransport& http = engine_.Transport();
    const auto deadline = std::chrono::steady_clock::now() + kLongestReplyWait;
    // The deadline and the stop signal both end the wait with requests still pending, so a reply
    // that never comes cannot hang the run.
    while (http.Pending() > 0 && std::chrono::steady_clock::now() < deadline &&
           StopSignals::Received() == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        http.Poll();
    }
}

bool GameLoop::Finished(const RunOptions& options) const {
    if (engine_.QuitRequested()) return true;
    // The added nanosecond absorbs rounding in summed deltas: 0.9999999999 still counts as a full
    // second.
    const double elapsed = engine_.GetClock().UnscaledTime() + 1e-9;
    if (!options.headless) return options.seconds && elapsed >= *options.seconds;
    const double seconds =
        options.seconds.value_or(driver_ != nullptr ? 0.0 : kDefaultHeadlessSeconds);
    const bool scriptDone = driver_ == nullptr || driver_->Done();
    return scriptDone && elapsed >= seconds;
}

double GameLoop::RealDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first call has no earlier reading and returns one nominal frame, 1/45 s. After a 3 s
    // stall the result is capped at 0.1.
    const double delta = lastCounter_ == 0 ? 1.0 / kFramesPerSecond
                                           : static_cast<double>(now - lastCounter_) / frequency;
    lastCounter_ = now;
    return std::min(delta, kMaxDelta);
}

int GameLoop::Run(const RunOptions& options) {
    const double frameSeconds = 1.0 / kFramesPerSecond;
    while (!Finished(options)) {
        if (options.headless) {
            Frame(platform::Engine::kFrameDelta);
            AwaitReplies();
            continue;
        }
        const uint64_t start = SDL_GetPerformanceCounter();
        Frame(RealDelta());
        if (engine_.GetClock().FrameCount() == 1) platform::Log::Write("Window: first frame shown");
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // A frame that took 10 ms of its 22.2 sleeps 12, as the cast drops the fraction. A late
        // frame does not sleep.
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    if (options.screenshot) {
        // The request goes in before the extra draw that follows, which runs without an engine
        // step.
        scene_.RequestScreenshot(*options.screenshot);
        scene_.Draw(engine_);
    }
    // A run that ends by time or script quits like a closed window: behaviours save.
    engine_.Quit();
    return 0;
}

}  // namespace dravel::app
