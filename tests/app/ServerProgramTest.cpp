// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The shipped programs end to end: dravel-coupon-maker makes a batch,
// dravel-server serves it with every other service, and the game's own HTTP
// client drives each endpoint, then the server stops cleanly on SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <toml++/toml.h>
#include <unistd.h>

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

// Runs the real server as a child process in a scratch data folder and talks to it over loopback.
// StartServer spawns it and learns its address from the log; Get and Post then go through the
// game's client, while the tests with several threads use an httplib client per thread. server_
// holds the process id for as long as the child has not been waited for, so each test clears it
// after the wait, and TearDown kills what a failed test left running. The later tests compare the
// boards stored on disk with the writes that were answered.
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
        // Port 0 lets the system choose a free port, so parallel runs do not collide; the log is
        // the only place the test learns it from.
        server_ = Spawn(
            {Program("dravel-server"), "--port", "0", "--data-dir", dir_.string(), "--seed", "5"});
        if (!server_) return false;
        // The captured address keeps its closing slash, which is why the paths given to Get and
        // Post start without one.
        const std::regex listening("listening on (http://127\\.0\\.0\\.1:[0-9]+/)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch found;
            const std::string log = ReadFile(dir_ / "dravel-server.log");
            // Takes the first address in the log. A log left by an earlier start would give the
            // old port, so whoever starts the server twice in one folder removes the log first.
            if (std::regex_search(log, found, listening)) {
                base_ = found[1];
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Needs a server that has started. A missing key gives an empty string, which shows up later
    // as a refused request and not here.
    std::string Code(const char* section, const char* key) {
        const toml::table codes = toml::parse_file((dir_ / "services.toml").string());
        return codes[section][key].value_or(std::string());
    }

    // The reply text of one exchange, polled the way the frame loop polls.
    std::string Await(const std::shared_ptr<platform::HttpRequest>& request) {
        // The limit turns a reply that never comes into a failed expectation instead of a hanging
        // test. The check below cannot be an ASSERT, as those return without a value.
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
    // Bound to the path inside folder_, so folder_ has to stay declared before it.
    const fs::path& dir_ = folder_.Path();
    std::optional<pid_t> server_;
    std::string base_;
    // Dropped before the stop, so that no kept-alive connection holds it up.
    std::unique_ptr<platform::CurlHttpTransport> transport_ =
        std::make_unique<platform::CurlHttpTransport>();
    // Built on *transport_, so it is declared after it and has to be dropped before it.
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
    // Reads up to the first white space, which is one coupon of the three.
    std::ifstream(batch / "Coupon.txt") >> coupon;
    ASSERT_FALSE(coupon.empty());

    ASSERT_TRUE(StartServer());
    EXPECT_TRUE(std::regex_match(Get("Dravel/get_php.php?file=get_time.php"),
                                 std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8}")));

    const std::string board = "{\"List\":[{\"Nick\":\"Miner\",\"Num\":\"2\",\"Text\":\"Hi\"}]}";
    EXPECT_EQ(Post("Dravel/set_text.php", {{"file", "TXT/FreeBoard_usd.txt"}, {"data", board}}),
              "OK");
    // The board has to come back byte for byte as it was posted.
    EXPECT_EQ(Get("Dravel/TXT/FreeBoard_usd.txt"), board);
    EXPECT_NE(Get("Dravel/TXT/AnotherUserData.txt").find("\"Nick\""), std::string::npos);

    const std::string privateCode = Code("leaderboard", "private_code");
    Get("lb/" + privateCode + "/add/Miner/120/0/Char_03");
    // Scores are written with the private code and read with the public one. "Miner|120|" is ten
    // characters long, so the fields after the score are not compared.
    EXPECT_EQ(Get("lb/" + Code("leaderboard", "public_code") + "/pipe/10").substr(0, 10),
              "Miner|120|");

    const platform::HttpForm use{
        {"key", Code("coupons", "key")}, {"coupon", coupon}, {"id", "device-1"}};
    // The first use answers with the name of the batch folder, 300C. The same form sent again gets
    // -201, so the server has to remember that the coupon was spent.
    EXPECT_EQ(Post("api/UseCoupon.php", use), "300C");
    EXPECT_EQ(Post("api/UseCoupon.php", use), "-201");

    EXPECT_NE(Get("GetList.php?Type=GetList_V2&ID=" + Code("offers", "id") + "&User=device-1")
                  .find("\"list\""),
              std::string::npos);
    const std::string market = Get("market/btc-krw");
    // The second search starts one past the first hit, so the page needs two prices. With no hit
    // at all, npos + 1 wraps to 0 and the search fails again, as it should.
    EXPECT_NE(market.find("<div class=\"price\">", market.find("<div class=\"price\">") + 1),
              std::string::npos);
    EXPECT_FALSE(Get("krw/").empty());

    client_.reset();
    transport_.reset();
    kill(*server_, SIGTERM);
    // WaitForExit gives -1 for a process that a signal ended, so 0 proves that the server handled
    // SIGTERM and returned by itself.
    EXPECT_EQ(WaitForExit(*server_), 0);
    server_.reset();
    EXPECT_NE(ReadFile(dir_ / "dravel-server.log").find("stopping on signal"), std::string::npos);
}

// When each write of a board was handed in and acknowledged.
struct WriteTimes {
    // Taken before the request leaves, so the server cannot have handled the write any earlier.
    std::chrono::steady_clock::time_point sent;
    // Stays empty when no OK arrived. Such a write may still have been stored.
    std::optional<std::chrono::steady_clock::time_point> acknowledged;
};

// Writer and count make each board unique, so a stored text tells which write it came from:
// BoardOf(3, 7) has the nick W3 and the number 7.
std::string BoardOf(int writer, int count) {
    return "{\"List\":[{\"Nick\":\"W" + std::to_string(writer) + "\",\"Num\":\"" +
           std::to_string(count) + "\",\"Text\":\"x\"}]}";
}

TEST_F(ServerProgramTest, EveryAcknowledgedWriteOfSixteenWritersSurvivesAKillAndNoReadIsTorn) {
    constexpr int kWriters = 16;
    const fs::path file = dir_ / "web" / "TXT" / "FreeBoard_jpy.txt";
    for (int round = 0; round < 3; ++round) {
        // Without this, StartServer would find the address of the round before.
        fs::remove(dir_ / "dravel-server.log");
        ASSERT_TRUE(StartServer());
        // What the file holds before this round's writers start; a reader may still be given it.
        const std::string seeded = ReadFile(file);
        // For a base ending in ":40123/", stoi starts after the last colon and stops at the slash,
        // giving 40123.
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
                    // Entered before the post, so that a board seen by the reader or found on disk
                    // is known even if its answer never came.
                    writes[board].sent = std::chrono::steady_clock::now();
                }
                const httplib::Result result = client.Post(
                    "/Dravel/set_text.php",
                    httplib::Params{{"file", "TXT/FreeBoard_jpy.txt"}, {"data", board}});
                // The kill breaks the connection, and the writer ends here with its last write
                // left unacknowledged.
                if (!result || result->body != "OK") return;
                std::lock_guard lock(mutex);
                writes[board].acknowledged = std::chrono::steady_clock::now();
                // The first writer kills the server the moment its 20th write is acknowledged.
                if (writer == 0 && count == 20 && !killed.exchange(true)) {
                    // The flag is already set, so the other loops end at their next check. The
                    // name of the board is stored under the lock and read after the threads are
                    // joined.
                    kill(*server_, SIGKILL);
                    killedAfter = board;
                }
            }
        };
        std::vector<std::thread> threads;
        // Each thread gets its own copy of the lambda, but the captured locals are shared by
        // reference; they outlive the threads because all are joined below.
        for (int writer = 0; writer < kWriters; ++writer) threads.emplace_back(write, writer);
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            while (!killed) {
                const httplib::Result result = client.Get("/Dravel/TXT/FreeBoard_jpy.txt");
                // A read that fails because of the kill goes back to the loop's condition, which
                // is then false.
                if (!result) continue;
                std::lock_guard lock(mutex);
                reads.insert(result->body);
            }
        });
        for (std::thread& thread : threads) thread.join();
        // Collects the killed child. Its result is -1 by design and is not checked.
        WaitForExit(*server_);
        server_.reset();

        // A new start puts what the write log holds into the files before it serves.
        ASSERT_FALSE(killedAfter.empty());
        fs::remove(dir_ / "dravel-server.log");
        ASSERT_TRUE(StartServer());
        // Read while the new server still runs, so it shows what the start restored and not what a
        // clean stop might write.
        const std::string stored = ReadFile(file);
        kill(*server_, SIGTERM);
        WaitForExit(*server_);
        server_.reset();
        // A mixed or cut board would match none of those sent. This also keeps the at() below from
        // throwing.
        ASSERT_TRUE(writes.contains(stored)) << stored;
        // The stored board is the acknowledged one or one not older than it.
        const WriteTimes& last = writes.at(killedAfter);
        const WriteTimes& found = writes.at(stored);
        // Writes that overlapped may land in either order, so only one acknowledged before the
        // last was even sent is surely older. If the last was sent at 100 ms, a stored board
        // acknowledged at 98 ms fails, while one acknowledged at 102 ms, or never, passes.
        EXPECT_FALSE(found.acknowledged && *found.acknowledged < last.sent)
            << stored << " stored after " << killedAfter << " was acknowledged";
        for (const std::string& read : reads) {
            EXPECT_TRUE(read == seeded || writes.contains(read)) << read;
        }
    }
}

// A connection that sends half a request and then waits.
class StalledClient {
  public:
    explicit StalledClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The header promises 900 bytes and only the 7 of "file=TX" follow, so the server is left
        // waiting for the other 893.
        const std::string half =
            "POST /Dravel/set_text.php HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n\r\nfile=TX";
        // True only if the connection stands and the whole half request was handed over; otherwise
        // the test would not be stalling anything.
        connected_ =
            ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::send(socket_, half.data(), half.size(), 0) == static_cast<ssize_t>(half.size());
    }
    ~StalledClient() { ::close(socket_); }
    // A copy would close the same descriptor a second time.
    StalledClient(const StalledClient&) = delete;
    StalledClient& operator=(const StalledClient&) = delete;
    bool Connected() const { return connected_; }

  private:
    int socket_;
    bool connected_ = false;
};

TEST_F(ServerProgramTest, SigtermStopsWithinTwoSecondsKeepingTheWritesItAnswered) {
    ASSERT_TRUE(StartServer());
    const int port = std::stoi(base_.substr(base_.rfind(':') + 1));
    // An idle kept-alive connection and a stalled one must not hold the stop up.
    httplib::Client idle("127.0.0.1", port);
    idle.set_keep_alive(true);
    // Opens the connection, which then stays up until the test ends, as does the stalled one.
    ASSERT_TRUE(idle.Get("/krw/"));
    const StalledClient stalled(port);
    ASSERT_TRUE(stalled.Connected());

    std::atomic<int> acknowledged{-1};
    std::atomic<bool> signalled{false};
    // Needs no lock: the writer thread sets it, and it is read only after the join.
    std::chrono::steady_clock::time_point signalledAt;
    std::thread writer([&] {
        httplib::Client client("127.0.0.1", port);
        for (int count = 0;; ++count) {
            const httplib::Result result = client.Post(
                "/Dravel/set_text.php",
                httplib::Params{{"file", "TXT/FreeBoard_usd.txt"}, {"data", BoardOf(0, count)}});
            if (!result || result->body != "OK") return;
            acknowledged = count;
            // The loop goes on after the signal, so that writes keep arriving while the server
            // stops. The first one that fails ends it.
            if (count == 10 && !signalled.exchange(true)) {
                signalledAt = std::chrono::steady_clock::now();
                kill(*server_, SIGTERM);
            }
        }
    });
    // Joined before any assertion, since returning with a running std::thread would end the whole
    // program.
    writer.join();
    ASSERT_TRUE(signalled);
    // The two seconds count from the signal, so the time the writer took to end is subtracted:
    // after 300 ms, 1700 ms remain. Even with nothing left, the child is looked at once.
    const std::optional<int> exit = testing::WaitForExitWithin(
        *server_,
        std::chrono::milliseconds(2000) - std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - signalledAt));
    // On failure server_ is still set, so TearDown kills the process.
    ASSERT_TRUE(exit.has_value()) << "still running 2 s after SIGTERM";
    server_.reset();
    EXPECT_EQ(*exit, 0);

    // The last answered board is stored, or the one after it that was handled
    // while its answer could no longer be sent.
    const std::string stored = ReadFile(dir_ / "web" / "TXT" / "FreeBoard_usd.txt");
    // With 57 as the last answered count, the file may hold board 57 or 58; an older one would
    // mean that an answered write was lost.
    EXPECT_TRUE(stored == BoardOf(0, acknowledged) || stored == BoardOf(0, acknowledged + 1))
        << stored << " after " << acknowledged << " answered";
    const std::string log = ReadFile(dir_ / "dravel-server.log");
    // SIGTERM is signal 15. Both messages are required, so the stop has to run through to its end
    // and not merely begin.
    EXPECT_NE(log.find("stopping on signal 15"), std::string::npos);
    EXPECT_NE(log.find("Stand-in services stopped"), std::string::npos);
}

}  // namespace
}  // namespace dravel::app
