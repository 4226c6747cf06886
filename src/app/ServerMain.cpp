// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers

// dravel-server: the stand-in services on one port, for several players on a network
// or for development. Runs until interrupted.

#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/io/AssetFolder.h"
#include "platform/io/Log.h"
#include "services/MemoryTrimmer.h"
#include "services/StandInServer.h"

namespace {

// Blocks the stop signals in every thread, so that only the wait below receives them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    using dravel::platform::Log;
    // Before any thread: the trimmer gives back only what one shared arena freed.
    dravel::services::MemoryTrimmer::ShareOneArena();
    CLI::App app{"Dravel stand-in services"};
    dravel::services::ServerOptions options;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    app.add_option("--port", options.port, "Port to listen on (0: any free port)")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir, "Directory of the settings and stored data")->required();
    app.add_option("--bind", options.bindAddress, "Address to listen on")->capture_default_str();
    app.add_option("--seed", seed, "Seed of the simulated market");
    app.add_option("--store", options.store,
                   "Keep the shared files, leaderboard, coupon uses and offer installs in Redis: "
                   "redis://HOST:PORT[/DB]");
    std::string icons = (dravel::platform::AssetFolder::Path() / "offers").string();
    app.add_option("--icons", icons, "Folder of the offers' pictures, served at /icons/")
        ->capture_default_str();
    app.set_version_flag("--version", "dravel-server " DRAVEL_VERSION);
    CLI11_PARSE(app, argc, argv);

    options.dataDir = dataDir;
    options.marketSeed = seed;
    options.trimMemory = true;
    options.offerIcons = icons;
    const sigset_t signals = BlockStopSignals();
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (!error) Log::SetFile(options.dataDir / "dravel-server.log");
    dravel::services::StandInServer server;
    if (!server.Start(options)) return 1;
    int received = 0;
    sigwait(&signals, &received);
    Log::Write("dravel-server: stopping on signal " + std::to_string(received));
    server.Stop();
    Log::SetFile({});
    return 0;
}
