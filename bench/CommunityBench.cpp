// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// Opening the free board with ten rows and the offer list with twenty offers
// and their 64 x 64 PNG icons, from making the two screens to the first frame
// drawn with their rows, with a recording renderer and with the software one. The replies come from
// the fake transport at once; the icons decode on the decoder's worker
// thread, so the timed frames never wait for them. A second benchmark times
// the frames until every icon is drawn. DRAVEL_BENCH_SHOT=<file.png> saves
// the first frame.

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/MyFreeBoardData.h"
#include "data/SaveUserData.h"
#include "data/UserMgr.h"
#include "online/BoardUI.h"
#include "online/CPI.h"
#include "online/CPI_Slot.h"
#include "online/GameServices.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlDeleter.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/UrlImage.h"
#include "scenes/Game.h"

namespace {

using namespace dravel;

// The service settings and the replies registered in Serve() are both built from this prefix, so a
// change here moves the two together.
constexpr const char* kServer = "http://127.0.0.1:9/";
constexpr int kRows = 10;
constexpr int kOffers = 20;

// Makes the icon as PNG bytes by saving a drawn surface to a file and reading that file back. The
// folder must exist already; the file stays there until ~OpenScreens() removes the folder.
std::string IconPng(const std::filesystem::path& dir) {
    platform::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 64; ++y) {
        // The pitch counts bytes and the pointer counts 4-byte pixels, hence the division: with a
        // pitch of 256, row 2 starts at 2 * 256 / 4 = 128 pixels.
        auto* row = static_cast<std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
        // An opaque gradient. The largest coordinate gives 63 * 4 = 252, so neither value spills
        // out of its byte; x = 10, y = 5 gives 0xFF002814.
        for (int x = 0; x < 64; ++x)
            row[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 4 << 8 | y * 4);
    }
    const std::string file = (dir / "icon.png").string();
    IMG_SavePNG(surface.get(), file.c_str());
    std::ifstream in(file, std::ios::binary);
    // The empty second iterator stands for the end of the stream, so the whole file is taken.
    return {std::istreambuf_iterator<char>(in), {}};
}

// A world with just enough in it for the two screens: services, a UI root and a stored profile. It
// sets the static MainSceneLink::mainUI, so two of these must not live at once. Rows(),
// IconsShown() and Close() use the screens that Open() made and may be called only between Open()
// and the next Close().
class OpenScreens {
  public:
    OpenScreens()
        : dir_(std::filesystem::temp_directory_path() /
               ("dravel-community-bench-" + std::to_string(::getpid()))) {
        platform::Log::SetQuiet(true);
        // The folder is needed first by the preference store and later by Serve(), which writes
        // the icon into it.
        std::filesystem::create_directories(dir_);
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir_));
        auto texts = std::make_unique<platform::Localization>(platform::Language::Korean);
        texts->LoadFile(platform::Localization::DefaultFile());
        engine.SetLocalization(std::move(texts));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        scenes::RegisterContent(engine);
        platform::Settings settings;
        settings.gameServerUrl = std::string(kServer) + "Dravel/";
        settings.marketUrl = settings.exchangeRateUrl = settings.leaderboardUrl = kServer;
        settings.couponUrl = settings.offerUrl = kServer;
        // This id, the package below and the profile's _TocID use the same values as the offer
        // list address in Serve(); change them together.
        settings.offerGameId = "bench";
        settings.offerPackageId = "com.dravel.game";
        platform::GameObject& services = engine.GetWorld().CreateObject("GameServices");
        services.AddComponent<online::GameServices>(settings, dir_, [] { return true; });
        platform::GameObject& root = engine.GetWorld().CreateObject("UI Root");
        mainUI = &engine.GetWorld().CreateObject("MainUI", &root);
        data::MainSceneLink::mainUI = mainUI;
        data::SaveUserData stored;
        stored._TocID = "bench";
        stored._Nick = "광부";
        stored._PickaxeDataList = {{"Pickaxe_01", 0, -1}};
        stored._CharDataList = {{"Char_01", 0, {}}};
        // The profile is stored before the UserMgr component is added, so it is there whenever
        // that component first reads its key.
        engine.Prefs().SetString(data::UserMgr::kUserDataKey, platform::ToJson(stored));
        engine.GetWorld().CreateObject("UserMgr").AddComponent<data::UserMgr>();
        // Registered before the flush, so that a request made from then on finds its reply.
        Serve();
        engine.GetWorld().Flush();
    }
    // This body runs before the members are destroyed, so the links are cleared while the engine
    // and its objects still exist.
    ~OpenScreens() {
        data::MainSceneLink::ClearField();
        std::filesystem::remove_all(dir_);
    }

    // Makes both screens and steps to the first frame that draws their rows.
    void Open() {
        board_ = engine.Instantiate(online::BoardUI::kPath, mainUI);
        offers_ = engine.Instantiate(online::CPI::kPath, mainUI);
        // Every opening takes two frames. OffersUntilEveryIconIsDrawn adds the same 2 to its
        // count, so keep them equal.
        engine.Step();
        engine.Step();
    }
    size_t Rows() const {
        const auto* board = board_.Get()->GetComponent<online::BoardUI>();
        const auto* offers = offers_.Get()->GetComponent<online::CPI>();
        return board->_Grid->gameObject().ChildCount() + offers->_List->gameObject().ChildCount();
    }
    // One icon without a picture makes this false. A list with no icons at all gives true, so the
    // answer means something only once the rows are there.
    bool IconsShown() const {
        for (const auto* icon : offers_.Get()->GetComponentsInChildren<platform::UrlImage>()) {
            if (icon->Image() == nullptr) return false;
        }
        return true;
    }
    void Close() {
        engine.GetWorld().Destroy(*board_.Get());
        engine.GetWorld().Destroy(*offers_.Get());
        // Gives the world a frame after the Destroy calls, before Open() makes the next pair.
        engine.Step();
    }

    // Declared before the object references, so it is destroyed after them.
    platform::Engine engine{1};
    platform::GameObject* mainUI = nullptr;

  private:
    void Serve() {
        // An unchecked cast: it holds only while the engine's transport is the fake one.
        auto& http = static_cast<platform::FakeHttpTransport&>(engine.Transport());
        data::MyFreeBoardData board;
        for (int n = 1; n <= kRows; ++n) {
            board.List.push_back({"광부" + std::to_string(n), std::to_string(n),
                                  "오늘도 열심히 캐는 중입니다 " + std::to_string(n)});
        }
        http.SetReply(std::string(kServer) + "Dravel/TXT/FreeBoard_krw.txt",
                      platform::ToJson(board));
        // The picture is made once and served under twenty addresses, so each offer still asks for
        // a URL of its own.
        const std::string icon = IconPng(dir_);
        std::string list = "{\"list\":[";
        for (int i = 0; i < kOffers; ++i) {
            const std::string url = std::string(kServer) + "icons/" + std::to_string(i) + ".png";
            http.SetReply(url, icon);
            // A comma goes before each entry but the first. The std::string around the literal is
            // needed because two character pointers cannot be added.
            list += (i ? "," : "") + std::string("{\"AppName\":\"App ") + std::to_string(i) +
                    "\",\"Package\":\"com.example.app" + std::to_string(i) + "\",\"Icon\":\"" +
                    url + "\",\"Featured\":\"0\",\"Result\":1}";
        }
        http.SetReply(
            std::string(kServer) +
                "GetList.php?Type=GetList_V2&ID=bench&User=bench&MyPackage=com.dravel.game",
            list + "]}");
    }

    std::filesystem::path dir_;
    platform::ObjectRef board_;
    platform::ObjectRef offers_;
};

// May return null; callers check before they draw.
std::unique_ptr<platform::SdlRenderer> Renderer() {
    return platform::SdlRenderer::CreateOffscreen(
        {520, 924}, std::filesystem::path(DRAVEL_ASSET_DIR) / "sprites");
}

// With the scene hooked into the engine, the steps inside Open() also draw. Only Open() is timed;
// counting, waiting for icons and closing happen while the timer is paused.
void OpenToFirstFrame(benchmark::State& state, platform::Renderer& renderer) {
    OpenScreens screens;
    platform::SceneRenderer scene(renderer);
    screens.engine.AddHook(scene);
    // The first opening warms the picture and text caches.
    screens.Open();
    screens.Close();
    size_t rows = 0;
    for (auto _ : state) {
        screens.Open();
        state.PauseTiming();
        rows = screens.Rows();
        // Expects 10 + 20 = 30. With fewer rows the time would be that of a partly empty screen.
        if (rows != kRows + kOffers) state.SkipWithError("the screens did not fill");
        // The previous icons finish decoding outside the timed frames.
        while (!screens.IconsShown()) screens.engine.Step();
        screens.Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    // Runs after the loop, so it costs no measured time. The request comes before the extra
    // Draw(), which is the one to be saved.
    if (const char* shot = std::getenv("DRAVEL_BENCH_SHOT")) {
        screens.Open();
        scene.RequestScreenshot(shot);
        scene.Draw(screens.engine);
    }
    // The scene is destroyed before the engine, so its hook has to be taken out first.
    screens.engine.RemoveHook(scene);
}

// What the screens cost themselves: making, filling, laying out and walking
// the draw list, with a renderer that records the draws.
void OpenBoardAndOffersToFirstFrame(benchmark::State& state) {
    platform::NullRenderer renderer;
    OpenToFirstFrame(state, renderer);
}
BENCHMARK(OpenBoardAndOffersToFirstFrame)->Unit(benchmark::kMillisecond);

// The same with the pixels: SDL's software renderer blends two frames of
// full-screen panels.
void OpenBoardAndOffersToFirstFrameInSoftware(benchmark::State& state) {
    const auto renderer = Renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    OpenToFirstFrame(state, *renderer);
}
BENCHMARK(OpenBoardAndOffersToFirstFrameInSoftware)->Unit(benchmark::kMillisecond);

// Open() makes the board as well, so its cost is part of this time. No opening comes before the
// loop, so the first pass also fills the caches.
void OffersUntilEveryIconIsDrawn(benchmark::State& state) {
    const auto renderer = Renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    OpenScreens screens;
    platform::SceneRenderer scene(*renderer);
    screens.engine.AddHook(scene);
    double frames = 0.0;
    for (auto _ : state) {
        screens.Open();
        int extra = 0;
        while (!screens.IconsShown()) {
            screens.engine.Step();
            ++extra;
        }
        // The steps inside Open() count too: three more steps give 3 + 2 = 5 frames. The counter
        // keeps the last pass only, not an average.
        frames = extra + 2;
        state.PauseTiming();
        screens.Close();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    screens.engine.RemoveHook(scene);
}
BENCHMARK(OffersUntilEveryIconIsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main(), so it has to stand outside the namespace.
BENCHMARK_MAIN();
