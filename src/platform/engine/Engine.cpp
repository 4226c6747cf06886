// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/SoundNullPlayer.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/net/HttpClient.h"

namespace dravel::platform {
namespace {
// Runs the frame loop and owns the services it drives. Step polls the services, takes in the
// queued input, then runs behaviours and hooks in a fixed order. LoadScene and LoadSceneAsync only
// record a request; EndOfFrame carries it out once the updates are over. gEngine points to the
// engine made last, and each engine restores the one before it when destroyed, so nested engines
// must go in reverse order.
Engine* gEngine = nullptr;
}

// previous_ takes the old gEngine before the body overwrites it. The client can refer to
// *transport_ because transport_ is declared, and so built, before http_.
Engine::Engine(uint64_t seed)
    : random_(seed),
      sound_(std::make_unique<SoundNullPlayer>()),
      transport_(std::make_unique<FakeHttpTransport>()),
      http_(std::make_unique<HttpClient>(*transport_)),
      previous_(gEngine) {
    gEngine = this;
    world_.SetEngine(this);
    world_.Routines().SetClock(&clock_);
}

Engine::~Engine() {
    // Behaviours' OnDestroy still sees every service.
    world_.DestroyAll();
    gEngine = previous_;
}

PreferenceStore& Engine::Prefs() {
    assert(prefs_ != nullptr);
    return *prefs_;
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }

Localization& Engine::Localize() {
    if (!localization_) localization_ = std::make_unique<Localization>();
    return *localization_;
}

void Engine::SetLocalization(std::unique_ptr<Localization> localization) {
    localization_ = std::move(localization);
}

void Engine::SetSound(std::unique_ptr<SoundPlayer> sound) { sound_ = std::move(sound); }

void Engine::SetHttpTransport(std::unique_ptr<HttpTransport> transport) {
    // Requests in flight on the old transport are dropped with it.
    http_ = std::make_unique<HttpClient>(*transport);
    // Handed over last: replacing http_ destroys the old client while its transport still exists.
    // Moving the pointer leaves the transport where it is, so the new client's reference holds.
    transport_ = std::move(transport);
}

Engine& Engine::Current() {
    assert(gEngine != nullptr);
    return *gEngine;
}

bool Engine::HasCurrent() { return gEngine != nullptr; }

void Engine::AddHook(FrameHook& hook) {
    if (std::find(hooks_.begin(), hooks_.end(), &hook) == hooks_.end()) hooks_.push_back(&hook);
}

void Engine::RemoveHook(FrameHook& hook) { std::erase(hooks_, &hook); }

void Engine::Step(double unscaledDelta) {
    // Whatever was made between frames takes part in this one.
    world_.Flush();
    clock_.Advance(unscaledDelta);
    http_->Poll();
    system_.Packages().Poll();
    input_.BeginFrame();
    for (FrameHook* h : hooks_) h->OnInput(*this);

    const int steps = clock_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        world_.RunFixedUpdate();
        for (FrameHook* h : hooks_) h->OnFixedStep(*this, clock_.FixedDeltaTime());
    }
    world_.RunUpdate();
    world_.Routines().RunDue();
    world_.RunLateUpdate();
    for (FrameHook* h : hooks_) h->OnRender(*this);
    EndOfFrame();
}

void Engine::RunFrames(uint64_t frames) {
    for (uint64_t i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
    // Rounds up to whole frames: 0.5 s is 22.5 frames and runs 23. The 1e-9 keeps a rounding error
    // just above a whole number from adding a frame.
    RunFrames(static_cast<uint64_t>(std::ceil(seconds / kFrameDelta - 1e-9)));
}

GameObject* Engine::Instantiate(std::string_view path, GameObject* parent) {
    return templates_.Instantiate(world_, path, parent);
}

void Engine::LoadScene(std::string_view name) { pendingScene_ = name; }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    pendingLoad_ = std::make_shared<SceneLoad>();
    pendingLoad_->name = name;
    // A few frames stand in for reading the scene from disk.
    pendingLoad_->framesLeft = 3;
    return pendingLoad_;
}

void Engine::LoadSceneNow(std::string_view name) {
    const Scenes::Builder* builder = scenes_.Find(name);
    // Checked before anything is cleared, so an unknown name leaves the current scene standing.
    if (builder == nullptr) {
        Log::Write("Scene " + std::string(name) + " does not exist");
        return;
    }
    world_.ClearScene();
    activeScene_ = name;
    world_.BeginBuild();
    (*builder)(*this);
    world_.EndBuild();
    world_.Flush();
    for (FrameHook* h : hooks_) h->OnSceneLoaded(*this);
}

void Engine::EndOfFrame() {
    world_.Flush();
    // The frame that made the request counts too: 3 becomes 2, 1, then 0, so the scene is built at
    // the end of the second frame after it.
    if (pendingLoad_ && --pendingLoad_->framesLeft <= 0) {
        // Taken out of the member first, so a load requested while this scene is being built is
        // kept and isDone is set on the right one.
        const std::shared_ptr<SceneLoad> load = std::move(pendingLoad_);
        LoadSceneNow(load->name);
        load->isDone = true;
    }
    // Comes after the background load, so a LoadScene from the same frame has the last word.
    if (!pendingScene_.empty()) {
        const std::string name = std::move(pendingScene_);
        // A moved-from string has no specified value, hence the clear. Doing it before the build
        // keeps a request made by the builder for the next frame.
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

void Engine::SendApplicationPause(bool paused) {
    world_.ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::OpenURL(const std::string& url) {
    const std::string address = system_.DesktopAddress(url);
    Log::Write("Open URL " + address);
    if (urlHandler_) urlHandler_(address);
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the broadcast, so a Quit call from within OnApplicationQuit returns at once
    // instead of starting another round.
    quitRequested_ = true;
    world_.ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace dravel::platform
