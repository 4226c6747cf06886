// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The frame loop and the services behaviours reach: the world of objects, the
// clock, randomness, templates, scenes and input, plus the services that
// platform backends plug in (preferences, sound, HTTP, localisation, physics,
// rendering). One frame runs: input → fixed steps (FixedUpdate, physics step,
// contacts) → Update → timed routines due → LateUpdate → render → end of frame
// (destroys, scene loads). Headless runs use a fixed delta of 1/45 s.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"
#include "platform/system/SystemServices.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

namespace dravel::platform {

class HttpClient;
class HttpRequest;
class HttpTransport;
class Localization;
class PreferenceStore;
class SoundPlayer;

// A backend that takes part in the frame (event system, physics, renderer).
class FrameHook {
  public:
    virtual ~FrameHook() = default;
    // After input is gathered, before the fixed steps.
    virtual void OnInput(Engine&) {}
    // After each FixedUpdate pass: the physics step and its contacts.
    virtual void OnFixedStep(Engine&, float /*step*/) {}
    // After LateUpdate.
    virtual void OnRender(Engine&) {}
    // After a scene has been replaced.
    virtual void OnSceneLoaded(Engine&) {}
};

class Engine {
  public:
    static constexpr double kFrameDelta = 1.0 / 45.0;

    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& GetWorld() { return world_; }
    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    Templates& GetTemplates() { return templates_; }
    Scenes& GetScenes() { return scenes_; }
    Input& GetInput() { return input_; }
    // Sound: a silent recorder until a backend is plugged in.
    SoundPlayer& Sound() { return *sound_; }
    void SetSound(std::unique_ptr<SoundPlayer> sound);
    // HTTP, polled once per frame before input; refuses requests until a
    // transport is plugged in.
    // The preference store and the localisation table; the game (or a test)
    // plugs them in before any behaviour needs them.
    PreferenceStore& Prefs();
    void SetPrefs(std::unique_ptr<PreferenceStore> prefs);
    Localization& Localize();
    void SetLocalization(std::unique_ptr<Localization> localization);
    HttpClient& Http() { return *http_; }
    HttpTransport& Transport() { return *transport_; }
    void SetHttpTransport(std::unique_ptr<HttpTransport> transport);
    // Where store links open, the device's description and the installed-app
    // check; package checks are answered once per frame after HTTP.
    SystemServices& System() { return system_; }

    // Runs one frame of `unscaledDelta` real seconds.
    void Step(double unscaledDelta = kFrameDelta);
    void RunFrames(uint64_t frames);
    void RunSeconds(double seconds);

    void AddHook(FrameHook& hook);
    void RemoveHook(FrameHook& hook);

    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // Replaces the scene at the end of this frame.
    void LoadScene(std::string_view name);
    // Replaces the scene after a short background load.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Builds a scene at once (start-up, tests).
    void LoadSceneNow(std::string_view name);

    void SendApplicationPause(bool paused);
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Hands a URL (a store page, a mail) to the system's handler; without one
    // plugged in (headless runs, tests) the URL is only logged.
    void OpenURL(const std::string& url);
    void SetUrlHandler(std::function<void(const std::string&)> handler) {
        urlHandler_ = std::move(handler);
    }

  private:
    void EndOfFrame();

    World world_;
    Clock clock_;
    Random random_;
    Templates templates_;
    Scenes scenes_;
    Input input_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<HttpTransport> transport_;
    std::unique_ptr<HttpClient> http_;
    SystemServices system_;
    std::vector<FrameHook*> hooks_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    bool quitRequested_ = false;
    std::function<void(const std::string&)> urlHandler_;
    Engine* previous_ = nullptr;
};

}  // namespace dravel::platform
