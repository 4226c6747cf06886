// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "FreePort.h"
#include "platform/io/Log.h"
#include "services/RedisTextStore.h"
#include "services/ServerFixture.h"

// Checks the Redis-backed text store end to end: a real redis-server runs for the test, in-process
// servers are started with its address as their store, and files are posted and fetched over HTTP.
// The fixture starts Redis and waits until it accepts a write before a test starts its servers.
// What one server reads after another has written can then only have come through Redis.
extern char** environ;

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

// A redis-server of its own on a free port, without persistence, stopped by its id.
class RedisProcess {
  public:
    static constexpr const char* kProgram = "/usr/bin/redis-server";

    // Readiness is judged by a real write, not by the spawn succeeding, since the process exists
    // before it listens. Up to 100 tries with 50 ms between them give it about five seconds; after
    // that Ready() stays false and SetUp fails.
    RedisProcess() : port_(test::FreePort()) {
        const std::string port = std::to_string(port_);
        std::vector<std::string> args{kProgram,    "--port",    port,       "--bind",
                                      "127.0.0.1", "--save",    "",         "--appendonly",
                                      "no",        "--logfile", "/dev/null"};
        // These pointers lead into the strings of args, so args must stay unchanged until the
        // spawn returns. The closing null ends the list.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // A failed spawn leaves 0 here, which skips the probing and tells the destructor there is
        // nothing to stop.
        if (posix_spawn(&pid_, kProgram, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        RedisTextStore probe({"127.0.0.1", port_, 0});
        platform::LogCapture quiet;
        for (int tries = 0; tries < 100 && pid_ != 0 && !ready_; ++tries) {
            ready_ = probe.Write("probe", "x");
            if (!ready_) std::this_thread::sleep_for(50ms);
        }
    }
    // The check for 0 matters because kill(0, ...) would signal the test's own process group.
    // Waiting for the child reaps it and ensures Redis is gone once the destructor returns.
    ~RedisProcess() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Ready() const { return ready_; }
    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(port_); }

  private:
    int port_;
    pid_t pid_ = 0;
    bool ready_ = false;
};

class RedisTextStoreTest : public ::testing::Test {
  protected:
    // A machine without the program skips the tests, while one where Redis is installed but does
    // not come up fails them.
    void SetUp() override {
        if (access(RedisProcess::kProgram, X_OK) != 0) {
            GTEST_SKIP() << "redis-server is not installed (make deps installs it)";
        }
        redis_ = std::make_unique<RedisProcess>();
        ASSERT_TRUE(redis_->Ready());
    }

    bool Start(StandInServer& server, const TempDir& dir, const std::string& store) {
        ServerOptions options;
        options.dataDir = dir.Path();
        options.store = store;
        options.threads = 1;
        return server.Start(options);
    }

    // Held by pointer so that a test can stop Redis midway with reset().
    std::unique_ptr<RedisProcess> redis_;
};

httplib::Result Post(const StandInServer& server, const std::string& file,
                     const std::string& data) {
    return httplib::Client("127.0.0.1", server.Port())
        .Post("/Dravel/set_text.php", httplib::Params{{"file", file}, {"data", data}});
}

// A failed request becomes a text that no expected file equals, so the comparison fails instead of
// an empty result being dereferenced.
std::string Get(const StandInServer& server, const std::string& path) {
    const httplib::Result result = httplib::Client("127.0.0.1", server.Port()).Get(path);
    return result ? result->body : "no reply";
}

TEST_F(RedisTextStoreTest, TwoServersOnOneRedisServeTheSameSharedFiles) {
    TempDir first;
    TempDir second;
    StandInServer a;
    StandInServer b;
    ASSERT_TRUE(Start(a, first, redis_->Address()));
    ASSERT_TRUE(Start(b, second, redis_->Address()));

    const std::string roster = Get(a, "/Dravel/TXT/AnotherUserData.txt");
    EXPECT_NE(roster.find("\"Nick\""), std::string::npos);
    EXPECT_EQ(Get(b, "/Dravel/TXT/AnotherUserData.txt"), roster);

    const std::string board = "{\"List\":[{\"Nick\":\"A\",\"Num\":\"1\",\"Text\":\"via a\"}]}";
    ASSERT_EQ(Post(a, "TXT/FreeBoard_usd.txt", board)->body, "OK");
    EXPECT_EQ(Get(b, "/Dravel/TXT/FreeBoard_usd.txt"), board);
    const std::string later = "{\"List\":[{\"Nick\":\"B\",\"Num\":\"2\",\"Text\":\"via b\"}]}";
    ASSERT_EQ(Post(b, "TXT/FreeBoard_usd.txt", later)->body, "OK");
    EXPECT_EQ(Get(a, "/Dravel/TXT/FreeBoard_usd.txt"), later);

    // A server that starts later keeps what the others wrote instead of seeding over it.
    a.Stop();
    ASSERT_TRUE(Start(a, first, redis_->Address()));
    EXPECT_EQ(Get(a, "/Dravel/TXT/FreeBoard_usd.txt"), later);
    // The shared files live in Redis alone: no web folder appears under the data directory, even
    // after two starts.
    EXPECT_FALSE(fs::exists(first.Path() / "web"));
}

TEST_F(RedisTextStoreTest, ABadAddressStopsTheStartAndALostRedisFailsWritesClearly) {
    // In turn: no host, no port, another scheme, a port above 65535, and a database that is not a
    // number.
    for (const char* address : {"redis://", "redis://host", "http://127.0.0.1:6379",
                                "redis://127.0.0.1:99999", "redis://127.0.0.1:1/x"}) {
        TempDir dir;
        StandInServer server;
        platform::LogCapture log;
        EXPECT_FALSE(Start(server, dir, address)) << address;
        EXPECT_TRUE(log.HasPart("redis://HOST:PORT[/DB]")) << address;
    }
    TempDir dir;
    StandInServer server;
    ASSERT_TRUE(Start(server, dir, redis_->Address()));
    // Redis has exited when this returns, so the post below meets a closed port.
    redis_.reset();
    platform::LogCapture log;
    const httplib::Result result =
        Post(server, "TXT/FreeBoard_krw.txt",
             "{\"List\":[{\"Nick\":\"A\",\"Num\":\"1\",\"Text\":\"x\"}]}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_TRUE(log.HasPart("Redis store: cannot connect"));
}

}  // namespace
}  // namespace dravel::services
