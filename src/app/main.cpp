// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The game program: a window, or headless with --headless; see --help.

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/DataFolderLock.h"
#include "app/Driver.h"
#include "app/GameLoop.h"
#include "app/LeakSuppressions.h"
#include "app/StopSignals.h"
#include "app/Window.h"
#include "platform/engine/VolumeMemory.h"
#include "platform/io/AssetFolder.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/UiCamera.h"
#include "scenes/Game.h"

namespace {

using dravel::platform::AssetFolder;
using dravel::platform::Log;

// Runs the game from the command line: it settles the data folder, builds the engine and a
// renderer, loads the first scene and hands control to the frame loop, whose result becomes the
// exit code. The order matters: the folder must exist and be locked before the log and the
// preference store use it, and the game must be registered before its first scene loads. Each
// failed step on the way returns a failure code at once. The engine is shared by reference with
// physics, loop and driver, so it is declared before them and outlives them.
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the path would be a relative
    // "dravel" in the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "dravel";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "dravel";
    }
    // Reached only when neither variable gives a folder, as in a bare service environment.
    return std::filesystem::current_path() / "dravel-data";
}

std::filesystem::path Pictures() { return AssetFolder::Path() / "sprites"; }

// Prefers an offscreen renderer, which can still produce pictures, and falls back to one that
// draws nothing. Both get the same size, so the layout does not depend on which one was made.
std::unique_ptr<dravel::platform::Renderer> HeadlessRenderer() {
    const glm::ivec2 size{static_cast<int>(dravel::platform::UiCamera::kDesignWidth),
                          dravel::platform::UiCamera::kDefaultHeight};
    if (auto renderer = dravel::platform::SdlRenderer::CreateOffscreen(size, Pictures())) {
        return renderer;
    }
    Log::Write("Headless: drawing nothing");
    return std::make_unique<dravel::platform::NullRenderer>(size);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Dravel: mine rocks for coins and trade them."};
    bool headless = false;
    std::optional<double> seconds;
    // A fixed default, so runs without --seed all start from the same seed.
    uint64_t seed = 1;
    std::string dataDir;
    std::string settings;
    std::string script;
    std::string screenshot;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--seconds", seconds, "Seconds to run")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the game's randomness");
    cli.add_option("--data-dir", dataDir, "Folder of the stored data and the log");
    cli.add_option("--settings", settings,
                   "Settings file (default: dravel.toml in the data folder)");
    cli.add_option("--script", script, "Driver script to play ('-' reads standard input)");
    cli.add_option("--screenshot", screenshot, "PNG of the last frame");
    cli.set_version_flag("--version", "dravel " DRAVEL_VERSION);
    // This macro returns from main by itself on a bad argument, --help or --version, so nothing on
    // disk has been touched by then.
    CLI11_PARSE(cli, argc, argv);

    dravel::scenes::GameOptions options{
        dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir), settings, seed,
        headless};
    std::error_code error;
    // A folder that already exists is no error here; only one that cannot be made stops the start.
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::cerr << "Cannot create the data folder " << options.dataDir << ": " << error.message()
                  << '\n';
        return EXIT_FAILURE;
    }
    std::string lockError;
    const std::optional<dravel::app::DataFolderLock> lock =
        dravel::app::DataFolderLock::Take(options.dataDir, lockError);
    // Checked before the log is opened, so a start that is refused leaves the log of the running
    // game alone and reports to standard error. The lock is a local of main and is held until main
    // returns.
    if (!lock) {
        std::cerr << "Dravel cannot start: " << lockError << '\n';
        return EXIT_FAILURE;
    }
    // The default depends on the data folder, so it is filled in here and not given to the option
    // parser.
    if (options.settingsFile.empty()) options.settingsFile = options.dataDir / "dravel.toml";
    Log::SetFile(options.dataDir / "dravel.log");

    dravel::app::StopSignals::Install();
    dravel::platform::Engine engine(seed);
    engine.GetInput().SetHandheld(false);
    // The store of the data folder; the game may plug in its own when it registers.
    engine.SetPrefs(std::make_unique<dravel::platform::PreferenceStore>(options.dataDir));
    // Made before the scenes and gone before the engine.
    dravel::platform::PhysicsWorld physics(engine);
    // Declared before the renderer on purpose: locals are destroyed in reverse order, so the
    // renderer goes while its window still exists.
    std::unique_ptr<dravel::app::Window> window;
    std::unique_ptr<dravel::platform::Renderer> renderer;
    if (!headless) {
        window =
            dravel::app::Window::Open("Dravel", dravel::app::WindowPlacement::Load(engine.Prefs()));
        // If the window fails to open, the renderer stays null, so the one check below covers both
        // failures.
        if (window) renderer = window->MakeRenderer(Pictures());
        engine.SetUrlHandler([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0)
                Log::Write(std::string("Open URL failed: ") + SDL_GetError());
        });
        if (!renderer) {
            Log::Write("No window: run with --headless");
            return EXIT_FAILURE;
        }
    } else {
        renderer = HeadlessRenderer();
    }

    dravel::app::GameLoop loop(engine, *renderer);
    // Headless, this passes a null pointer.
    loop.SetWindow(window.get());
    dravel::app::Driver driver(engine, loop.Scene(), std::cout);
    // The store is looked up at each call, not captured, so the driver sees the game's own store
    // if registering replaces this one.
    driver.SetPrefsSource([&engine] { return engine.Prefs().ToText(); });
    if (!script.empty()) {
        // The script is loaded before the game registers, but the loop plays it only from Run on.
        // Without a script the loop gets no driver.
        script == "-" ? driver.Load(std::cin) : driver.LoadFile(script);
        loop.SetDriver(&driver);
    }
    if (!dravel::scenes::RegisterGame(engine, options)) {
        std::cerr << "Dravel cannot start: its designer tables are not usable (see above)\n";
        return EXIT_FAILURE;
    }
    const dravel::platform::VolumeMemory volume(engine);
    engine.LoadSceneNow(dravel::scenes::FirstScene());

    // The run length stays empty unless --seconds was given, which keeps "no limit asked for"
    // apart from a limit of 0.
    dravel::app::RunOptions run{headless, seconds, std::nullopt};
    if (!screenshot.empty()) run.screenshot = screenshot;
    const int exitCode = loop.Run(run);
    // Has to happen while window and engine both live, since Placement asks SDL for the current
    // flags. A headless run has no window and leaves the stored place as it was.
    if (window) window->Placement().Save(engine.Prefs());
    return exitCode;
}
