// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The shipped programs end to end: dravel-coupon-maker makes a batch,
// dravel-server serves it with every other service, and the game's own HTTP
// client drives each endpoint, then the server stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <toml++/toml.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Programs.h"
#include "platform/io/ScratchDir.h"
#include "platform/net/CurlHttpTransport.h"
#include "platform/net/HttpClient.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using testing::Program;
using testing::Spawn;
using testing::WaitForExit;

class ServerProgramTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (server_) {
            kill(*server_, SIGKILL);
            WaitForExit(*server_);
        }
    }

    // Starts the server on a free port and reads its address from its log.
    bool StartServer() {
        server_ = Spawn(
            {Program("dravel-server"), "--port", "0", "--data-dir", dir_.string(), "--seed", "5"});
        if (!server_) return false;
        const std::regex listening("listening on (http://127\\.0\\.0\\.1:[0-9]+/)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch found;
            const std::string log = ReadFile(dir_ / "dravel-server.log");
            if (std::regex_search(log, found, listening)) {
                base_ = found[1];
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string Code(const char* section, const char* key) {
        const toml::table codes = toml::parse_file((dir_ / "services.toml").string());
        return codes[section][key].value_or(std::string());
    }

    // The reply text of one exchange, polled the way the frame loop polls.
    std::string Await(const std::shared_ptr<platform::HttpRequest>& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->Done() && std::chrono::steady_clock::now() < deadline) {
            client_->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(request->Succeeded()) << request->Url() << ": " << request->Error();
        return request->Text();
    }
    std::string Get(const std::string& path) { return Await(client_->Get(base_ + path)); }
    std::string Post(const std::string& path, const platform::HttpForm& form) {
        return Await(client_->Post(base_ + path, form));
    }

    test::ScratchDir folder_;
    const fs::path& dir_ = folder_.Path();
    std::optional<pid_t> server_;
    std::string base_;
    // Dropped before the stop, so that no kept-alive connection holds it up.
    std::unique_ptr<platform::CurlHttpTransport> transport_ =
        std::make_unique<platform::CurlHttpTransport>();
    std::unique_ptr<platform::HttpClient> client_ =
        std::make_unique<platform::HttpClient>(*transport_);
};

TEST_F(ServerProgramTest, EveryServiceAnswersTheGameClientAndTheServerStopsOnSigterm) {
    const fs::path batch = dir_ / "coupons" / "300C";
    fs::create_directories(batch);
    ASSERT_EQ(testing::Run({Program("dravel-coupon-maker"), "--base-code", "XMAS", "--count", "3",
                            "--out", batch.string(), "--seed", "9"}),
              0);
    std::string coupon;
    std::ifstream(batch / "Coupon.txt") >> coupon;
    ASSERT_FALSE(coupon.empty());

    ASSERT_TRUE(StartServer());
    EXPECT_TRUE(std::regex_match(Get("Dravel/get_php.php?file=get_time.php"),
                                 std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8}")));

    const std::string board = "{\"List\":[{\"Nick\":\"Miner\",\"Num\":\"2\",\"Text\":\"Hi\"}]}";
    EXPECT_EQ(Post("Dravel/set_text.php", {{"file", "TXT/FreeBoard_usd.txt"}, {"data", board}}),
              "OK");
    EXPECT_EQ(Get("Dravel/TXT/FreeBoard_usd.txt"), board);
    EXPECT_NE(Get("Dravel/TXT/AnotherUserData.txt").find("\"Nick\""), std::string::npos);

    const std::string privateCode = Code("leaderboard", "private_code");
    Get("lb/" + privateCode + "/add/Miner/120/0/Char_03");
    EXPECT_EQ(Get("lb/" + Code("leaderboard", "public_code") + "/pipe/10").substr(0, 10),
              "Miner|120|");

    const platform::HttpForm use{
        {"key", Code("coupons", "key")}, {"coupon", coupon}, {"id", "device-1"}};
    EXPECT_EQ(Post("api/UseCoupon.php", use), "300C");
    EXPECT_EQ(Post("api/UseCoupon.php", use), "-201");

    EXPECT_NE(Get("GetList.php?Type=GetList_V2&ID=" + Code("offers", "id") + "&User=device-1")
                  .find("\"list\""),
              std::string::npos);
    const std::string market = Get("market/btc-krw");
    EXPECT_NE(market.find("<div class=\"price\">", market.find("<div class=\"price\">") + 1),
              std::string::npos);
    EXPECT_FALSE(Get("krw/").empty());

    client_.reset();
    transport_.reset();
    kill(*server_, SIGTERM);
    EXPECT_EQ(WaitForExit(*server_), 0);
    server_.reset();
    EXPECT_NE(ReadFile(dir_ / "dravel-server.log").find("stopping on signal"), std::string::npos);
}

// When each write of a board was handed in and acknowledged.
struct WriteTimes {
    std::chrono::steady_clock::time_point sent;
    std::optional<std::chrono::steady_clock::time_point> acknowledged;
};

std::string BoardOf(int writer, int count) {
    return "{\"List\":[{\"Nick\":\"W" + std::to_string(writer) + "\",\"Num\":\"" +
           std::to_string(count) + "\",\"Text\":\"x\"}]}";
}

TEST_F(ServerProgramTest, EveryAcknowledgedWriteOfSixteenWritersSurvivesAKillAndNoReadIsTorn) {
    constexpr int kWriters = 16;
    const fs::path file = dir_ / "web" / "TXT" / "FreeBoard_jpy.txt";
    for (int round = 0; round < 3; ++round) {
        fs::remove(dir_ / "dravel-server.log");
        ASSERT_TRUE(StartServer());
        const std::string seeded = ReadFile(file);
        const int port = std::stoi(base_.substr(base_.rfind(':') + 1));
        std::mutex mutex;
        std::map<std::string, WriteTimes> writes;
        std::set<std::string> reads;
        std::string killedAfter;
        std::atomic<bool> killed{false};
        const auto write = [&](int writer) {
            httplib::Client client("127.0.0.1", port);
            for (int count = 0; !killed; ++count) {
                const std::string board = BoardOf(writer, count);
                {
                    std::lock_guard lock(mutex);
                    writes[board].sent = std::chrono::steady_clock::now();
                }
                const httplib::Result result = client.Post(
                    "/Dravel/set_text.php",
                    httplib::Params{{"file", "TXT/FreeBoard_jpy.txt"}, {"data", board}});
                if (!result || result->body != "OK") return;
                std::lock_guard lock(mutex);
                writes[board].acknowledged = std::chrono::steady_clock::now();
                // The first writer kills the server the moment its 20th write is acknowledged.
                if (writer == 0 && count == 20 && !killed.exchange(true)) {
                    kill(*server_, SIGKILL);
                    killedAfter = board;
                }
            }
        };
        std::vector<std::thread> threads;
        for (int writer = 0; writer < kWriters; ++writer) threads.emplace_back(write, writer);
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            while (!killed) {
                const httplib::Result result = client.Get("/Dravel/TXT/FreeBoard_jpy.txt");
                if (!result) continue;
                std::lock_guard lock(mutex);
                reads.insert(result->body);
            }
        });
        for (std::thread& thread : threads) thread.join();
        WaitForExit(*server_);
        server_.reset();

        ASSERT_FALSE(killedAfter.empty());
        const std::string stored = ReadFile(file);
        ASSERT_TRUE(writes.contains(stored)) << stored;
        // The stored board is the acknowledged one or one not older than it.
        const WriteTimes& last = writes.at(killedAfter);
        const WriteTimes& found = writes.at(stored);
        EXPECT_FALSE(found.acknowledged && *found.acknowledged < last.sent)
            << stored << " stored after " << killedAfter << " was acknowledged";
        for (const std::string& read : reads) {
            EXPECT_TRUE(read == seeded || writes.contains(read)) << read;
        }
    }
}

}  // namespace
}  // namespace dravel::app
