// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The field scene as a stress stage: 1x, 10x, 100x and 1,000x the usual
// number of bots, rocks and projectiles, on a stage whose area grows by the
// same factor (the crowd stays as dense as on the usual field). Rocks break
// and bots leave as in play; a keeper puts new ones on the field in the frame
// after, the way the managers' spawning would at that scale. Reports the
// microseconds of one simulated frame and, at the end, the growth from each
// scale to the next: about 10 means the frame grows with the crowd, about 100
// would mean some work grows with its square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/SaveUserData.h"
#include "data/UserMgr.h"
#include "field/AI.h"
#include "field/BulletMgr.h"
#include "field/MainSceneMgr.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "field/StoneMgr.h"
#include "online/GameServices.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/FakeHttpTransport.h"
#include "platform/JsonWriter.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "scenes/Game.h"

namespace dravel {
namespace {

constexpr const char* kServer = "http://127.0.0.1:9/";
// The usual field: the table's most characters (the own one included) and
// rocks, on a stage of 14 by 20 units, and its four launchers, whose shots
// live 8 to 9 s, about six at a time.
constexpr int kUsualCharacters = 6;
constexpr int kUsualRocks = 10;
constexpr int kUsualLaunchers = 4;
constexpr float kUsualHalfWidth = 7.0f;
constexpr float kUsualHalfDepth = 10.0f;
constexpr std::array<const char*, 4> kIntervals{"3~5", "4~6", "5~8", "5~8"};
// Long enough for the launchers' shots to reach their steady number.
constexpr double kWarmUpSeconds = 9.0;

// Microseconds per frame by scale, for the growth table.
std::map<int, double>& Results() {
    static std::map<int, double> results;
    return results;
}

struct StressStage {
    std::filesystem::path dir;
    platform::Engine engine{11};
    platform::PhysicsWorld physics{engine};
    int scale;
    float halfWidth;
    float halfDepth;

    explicit StressStage(int k)
        : dir(std::filesystem::temp_directory_path() /
              ("dravel-stress-" + std::to_string(::getpid()))),
          scale(k),
          halfWidth(kUsualHalfWidth * std::sqrt(static_cast<float>(k))),
          halfDepth(kUsualHalfDepth * std::sqrt(static_cast<float>(k))) {
        platform::Log::SetQuiet(true);
        data::UserMgr::Singleton = nullptr;
        std::filesystem::create_directories(dir);
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir));
        auto texts = std::make_unique<platform::Localization>(platform::Language::English);
        texts->LoadFile(platform::Localization::DefaultFile());
        engine.SetLocalization(std::move(texts));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        scenes::RegisterContent(engine);
        InstallServices();
        StoreProfile();
        Serve();
        engine.LoadSceneNow("MainScene");
        while (field::MainSceneMgr::Singleton->_LoadingUI) engine.Step();
        Enlarge();
        Keep();
        engine.RunSeconds(kWarmUpSeconds);
    }
    ~StressStage() {
        data::MainSceneLink::ClearField();
        std::filesystem::remove_all(dir);
    }

    void InstallServices() {
        platform::Settings settings;
        settings.gameServerUrl = std::string(kServer) + "Dravel/";
        settings.marketUrl = std::string(kServer) + "coins/";
        settings.exchangeRateUrl = std::string(kServer) + "rates/";
        settings.leaderboardUrl = settings.couponUrl = settings.offerUrl = kServer;
        platform::GameObject& go = engine.GetWorld().CreateObject("GameServices");
        go.DontDestroyOnLoad();
        go.AddComponent<online::GameServices>(settings, dir, [] { return true; });
    }

    void StoreProfile() {
        data::SaveUserData stored;
        stored._TocID = "stress";
        stored._ToDay = "23";
        stored._Nick = "Miner";
        stored._PickaxeDataList = {{"Pickaxe_01", 0, -1}};
        stored._CharDataList = {{"Char_01", 0, {}}};
        engine.Prefs().SetString(data::UserMgr::kUserDataKey, platform::ToJson(stored));
    }

    void Serve() {
        auto& http = static_cast<platform::FakeHttpTransport&>(engine.Transport());
        const std::string game = std::string(kServer) + "Dravel/";
        http.SetReply(game + "get_php.php", "12/23/2026 10:00:00");
        http.SetReply(std::string(kServer) + "rates/krw/",
                      "<p><b>= </b></p><p><b>1200 KRW</b></p>");
        for (const char* coin : {"btc", "eth", "etc", "xrp"}) {
            http.SetReply(std::string(kServer) + "coins/market/" + coin + "-krw",
                          "<div class=\"price\">-</div><div class=\"price\">13,200,000</div>"
                          "<span class=\"pct\">-</span><span class=\"pct\">+1.00%</span>");
        }
        http.SetReply(game + "TXT/AnotherUserData.txt", "");
        http.SetReply(game + "set_text.php", "");
        http.SetReply(game + "TXT/SystemAlert_krw.txt", "");
    }

    glm::vec3 RandomPlace() {
        platform::Random& random = engine.GetRandom();
        return {random.Range(-halfWidth, halfWidth), 0.0f, random.Range(-halfDepth, halfDepth)};
    }

    // Walls around the larger stage, spawn points and launchers spread over it.
    void Enlarge() {
        platform::World& world = engine.GetWorld();
        const std::array<std::pair<glm::vec3, glm::vec3>, 4> sides{
            {{{0.0f, 0.0f, halfDepth + 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f, 1.0f}},
             {{0.0f, 0.0f, -halfDepth - 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f, 1.0f}},
             {{-halfWidth - 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f * halfDepth}},
             {{halfWidth + 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f * halfDepth}}}};
        platform::GameObject& walls = *world.FindByName("Walls");
        for (size_t i = 0; i < sides.size(); ++i) {
            walls.Child(i)->GetTransform().SetPosition(sides[i].first);
            walls.Child(i)->GetComponent<platform::BoxCollider>()->SetSize(sides[i].second);
        }
        AddPoints(field::StoneMgr::Singleton->gameObject(), 8 * scale);
        AddPoints(field::PlayerMgr::Singleton->gameObject(), 4 * scale);
        // Launchers first: they look up their pool at their first frame,
        // while the scene is still small.
        for (int i = kUsualLaunchers; i < kUsualLaunchers * scale; ++i) {
            platform::GameObject& launcher = *engine.Instantiate("Unit/Launcher_01");
            launcher.GetTransform().SetPosition(RandomPlace());
            launcher.Find("Angle")->GetTransform().SetLocalEulerAngles(
                {0.0f, engine.GetRandom().Range(0.0f, 360.0f), 0.0f});
            launcher.GetComponent<field::BulletMgr>()->_BulletRespawnTime =
                kIntervals[static_cast<size_t>(i) % kIntervals.size()];
        }
        engine.Step();
        field::StoneMgr::Singleton->_MaxStoneCount = kUsualRocks * scale;
        field::PlayerMgr::Singleton->_MaxUserCount = kUsualCharacters * scale;
    }

    void AddPoints(platform::GameObject& parent, int count) {
        for (int i = 0; i < count; ++i) {
            engine.GetWorld()
                .CreateObject("Point", &parent)
                .GetTransform()
                .SetPosition(RandomPlace());
        }
    }

    // Puts new rocks and bots on the field for those that broke or left.
    void Keep() {
        field::StoneMgr& stones = *field::StoneMgr::Singleton;
        field::PlayerMgr& players = *field::PlayerMgr::Singleton;
        while (static_cast<int>(stones._CurrentStoneList.size()) < stones._MaxStoneCount) {
            const size_t before = stones._CurrentStoneList.size();
            stones.MakeStone(1, true, false);
            if (stones._CurrentStoneList.size() == before) break;
        }
        while (static_cast<int>(players._CurrentPlayerList.size()) < players._MaxUserCount) {
            const std::string code = "Char_0" + std::to_string(2 + nextBot % 8);
            if (players.MakeAnotherUser({"Bot" + std::to_string(nextBot++), code}) == nullptr)
                break;
        }
    }

    size_t Flying() {
        const platform::GameObject& pool = *engine.GetWorld().FindByName("BulletPool");
        size_t flying = 0;
        for (const platform::GameObject* shot : pool.Children()) flying += shot->ActiveSelf();
        return flying;
    }

    int nextBot = 0;
};

void BM_StressFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    StressStage stage(scale);
    double mining = 0.0;
    double noticed = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.Keep();
        stage.engine.Step();
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    Results()[scale] = spent.count() / static_cast<double>(state.iterations());
    const field::PlayerMgr& players = *field::PlayerMgr::Singleton;
    for (const auto& ref : players._CurrentPlayerList) {
        const field::Player& character = *ref.Get();
        mining += character._State == data::MyPlayerState::Mining;
        noticed +=
            static_cast<double>(character._AI->GetComponent<field::AI>()->_BulletList.size());
    }
    state.counters["characters"] = static_cast<double>(players._CurrentPlayerList.size());
    state.counters["mining"] = mining;
    state.counters["noticed"] = noticed;
    state.counters["rocks"] =
        static_cast<double>(field::StoneMgr::Singleton->_CurrentStoneList.size());
    state.counters["projectiles"] = static_cast<double>(stage.Flying());
    state.counters["objects"] = static_cast<double>(stage.engine.GetWorld().ObjectCount());
}
// Fewer frames at the larger scales: each is longer and the crowd repeats.
BENCHMARK(BM_StressFrame)->Arg(1)->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressFrame)->Arg(10)->Iterations(450)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressFrame)->Arg(100)->Iterations(135)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressFrame)->Arg(1000)->Iterations(45)->Unit(benchmark::kMicrosecond);

void PrintGrowth() {
    std::printf("\nscale  us/frame  growth from the scale before\n");
    double before = 0.0;
    for (const auto& [scale, micros] : Results()) {
        if (before > 0.0) {
            std::printf("%5dx %9.1f  %.1f\n", scale, micros, micros / before);
        } else {
            std::printf("%5dx %9.1f\n", scale, micros);
        }
        before = micros;
    }
}

}  // namespace
}  // namespace dravel

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dravel::PrintGrowth();
    return 0;
}
