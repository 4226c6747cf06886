// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "RedisProcess.h"
#include "services/FolderLeaderboard.h"
#include "services/RedisLeaderboard.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;
using testing::WriteFile;

using test::RedisProcess;

// Checks servers that keep their shared data in Redis, against a real redis-server started for
// each test. Most tests run two servers on one Redis, write through one and read through the
// other, so an answer that lived in one server only would show. Others stop Redis or put data of a
// wrong form into it, then check the answer and the log line. The last two drive RedisLeaderboard
// directly, one of them beside FolderLeaderboard. The static helpers turn each reply into one
// string, so a refusal or a missing reply shows up in a plain comparison.
class RedisStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!RedisProcess::Installed()) {
            // Skipping here also skips the test body, so the bodies can use redis_ without a null
            // check.
            GTEST_SKIP() << "redis-server is not installed (make deps installs it)";
        }
        redis_ = std::make_unique<RedisProcess>();
        ASSERT_TRUE(redis_->Ready());
    }

    // Both servers get the same clock, so their timestamps and the minutes of the log limit move
    // together. The result goes back unchecked because one test expects the start to fail.
    bool Start(StandInServer& server, const TempDir& dir, const std::string& store) {
        ServerOptions options;
        options.dataDir = dir.Path();
        options.store = store;
        options.threads = 1;
        options.clock = clock_.AsWallClock();
        return server.Start(options);
    }

    // Starts `a` and `b` on the Redis the way a deployment does: with one services.toml
    // and the same coupon batches.
    void StartTwo() {
        // The folder name is what a coupon pays, "300C". A code in batch.txt works once in all,
        // one under "shared" once for each user.
        WriteFile(first_.Path() / "coupons" / "300C" / "batch.txt", "A042-0007-1234-9998\n");
        WriteFile(first_.Path() / "coupons" / "300C" / "shared" / "event.txt",
                  "EVT001-0001-0001-0001\n");
        ASSERT_TRUE(Start(a_, first_, redis_->Address()));
        // Nothing here writes services.toml, so it is there to copy only after the first server
        // has started. The order of start, copy and second start must stay.
        fs::copy(first_.Path() / "services.toml", second_.Path());
        fs::copy(first_.Path() / "coupons", second_.Path() / "coupons",
                 fs::copy_options::recursive);
        ASSERT_TRUE(Start(b_, second_, redis_->Address()));
    }

    // The body of GET `path`, with its status when that is not 200.
    static std::string Get(const StandInServer& server, const std::string& path) {
        const httplib::Result result = httplib::Client("127.0.0.1", server.Port()).Get(path);
        // Differs from an empty body, which some tests expect as a proper answer.
        if (!result) return "no reply";
        return result->status == 200 ? result->body
                                     : std::to_string(result->status) + " " + result->body;
    }

    static std::string Board(const StandInServer& server, const std::string& operation) {
        const ServiceCodes& codes = server.Codes();
        // Reading goes by the public code; "add" and "clear" need the private one.
        const bool reading = operation.rfind("pipe", 0) == 0;
        return Get(server,
                   "/lb/" + (reading ? codes.leaderboardPublicCode : codes.leaderboardPrivateCode) +
                       "/" + operation);
    }

    static std::string UseCoupon(const StandInServer& server, const std::string& coupon,
                                 const std::string& id) {
        const httplib::Result result =
            httplib::Client("127.0.0.1", server.Port())
                .Post("/api/UseCoupon.php",
                      httplib::Params{
                          {"key", server.Codes().couponKey}, {"coupon", coupon}, {"id", id}});
        if (!result) return "no reply";
        // Unlike Get, a failure gives the bare status, such as "500", without the body.
        return result->status == 200 ? result->body : std::to_string(result->status);
    }

    static std::string Offers(const StandInServer& server, const std::string& query) {
        return Get(server, "/GetList.php?ID=" + server.Codes().offerId + "&" + query);
    }

    // Looks into Redis over a connection of its own, past the servers. Integers come back as
    // decimal text, no reply as "refused", and a missing key or another reply type as an empty
    // string.
    std::string RedisText(const std::vector<std::string_view>& command) {
        RedisConnections redis({"127.0.0.1", redis_->Port(), 0});
        const RedisConnections::Reply reply = redis.Run(command);
        if (!reply) return "refused";
        if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
        return reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len) : "";
    }

    // Declared before the servers and so destroyed after them. Tests reset it early to take Redis
    // away from a running server.
    std::unique_ptr<RedisProcess> redis_;
    // This moment is 2025-03-14 09:26:53 UTC, the time the board lines below expect.
    testing::TestClock clock_{testing::TestClock::TimePoint(std::chrono::seconds(1741944413))};
    TempDir first_;
    TempDir second_;
    StandInServer a_;
    StandInServer b_;
};

// Gives back the whole result, as the tests need the status as well as the body.
httplib::Result Post(const StandInServer& server, const std::string& file,
                     const std::string& data) {
    return httplib::Client("127.0.0.1", server.Port())
        .Post("/Dravel/set_text.php", httplib::Params{{"file", file}, {"data", data}});
}

TEST_F(RedisStoreTest, TwoServersOnOneRedisServeTheSameSharedFiles) {
    TempDir first;
    TempDir second;
    StandInServer a;
    StandInServer b;
    ASSERT_TRUE(Start(a, first, redis_->Address()));
    ASSERT_TRUE(Start(b, second, redis_->Address()));

    const std::string roster = Get(a, "/Dravel/TXT/AnotherUserData.txt");
    // Nothing has been posted yet, so this text was put there at the start; the second server must
    // serve the same.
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
    // With Redis as the store, no copy of the shared files may appear in the data directory.
    EXPECT_FALSE(fs::exists(first.Path() / "web"));
}

TEST_F(RedisStoreTest, ABadAddressStopsTheStartAndALostRedisFailsWritesClearly) {
    // In order: no host, no port, another scheme, a port above 65535, and a database that is not a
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
    // Ends Redis while the server keeps running, so the next write finds nobody to connect to.
    redis_.reset();
    platform::LogCapture log;
    const httplib::Result result =
        Post(server, "TXT/FreeBoard_krw.txt",
             "{\"List\":[{\"Nick\":\"A\",\"Num\":\"1\",\"Text\":\"x\"}]}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_TRUE(log.HasPart("Redis store: cannot connect"));
}

// An outage under load gives one line per minute, then a count of the rest.
TEST_F(RedisStoreTest, ALostRedisIsLoggedOnceAMinuteWithACountOfTheRest) {
    TempDir dir;
    StandInServer server;
    ASSERT_TRUE(Start(server, dir, redis_->Address()));
    // Must be built before the reset below, since the port is read from the process object.
    const std::string lost =
        "Redis store: cannot connect to 127.0.0.1:" + std::to_string(redis_->Port());
    redis_.reset();
    const std::string board = "{\"List\":[{\"Nick\":\"A\",\"Num\":\"1\",\"Text\":\"x\"}]}";
    platform::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        const httplib::Result result = Post(server, "TXT/FreeBoard_krw.txt", board);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 500);
    }
    // A read of a shared file without Redis gives an empty body with status 200, not an error, and
    // it counts as the sixth failure of this minute.
    EXPECT_EQ(Get(server, "/Dravel/TXT/FreeBoard_krw.txt"), "");
    // The clock stands still, so all six failures fall in one minute: the first is logged and the
    // other five are only counted.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{lost});

    log.Clear();
    clock_.Advance(60s);
    EXPECT_EQ(Post(server, "TXT/FreeBoard_krw.txt", board)->status, 500);
    // The first failure of the new minute first reports the five held back, then logs its own
    // line.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{lost + " 5 more times within a minute", lost}));
}

TEST_F(RedisStoreTest, TwoServersOnOneRedisAgreeOnTheLeaderboardCouponsAndOffers) {
    StartTwo();

    EXPECT_EQ(Board(a_, "add/miner/500/60/first"), "OK\n");
    // Lower than the 500 that miner already has, so it is accepted with "OK" but leaves the board
    // as it was.
    EXPECT_EQ(Board(b_, "add/miner/200/30/lower"), "OK\n");
    EXPECT_EQ(Board(b_, "add/digger/500/70/tie"), "OK\n");
    // "|" separates the fields of a board line, so a name may not hold it. "/" is allowed, but has
    // to be encoded to stay within one part of the path.
    EXPECT_EQ(Board(a_, "add/" + testing::EncodeEveryByte("광부|/x") + "/-3/1/low"),
              "400 " + std::string("Refused: malformed entry\n"));
    EXPECT_EQ(Board(a_, "add/" + testing::EncodeEveryByte("광부/x") + "/-3/1/low"), "OK\n");
    // miner and digger tie at 500 within the same second, and the one who got there first stays
    // ahead.
    const std::string top =
        "miner|500|60|first|2025-03-14 09:26:53\n"
        "digger|500|70|tie|2025-03-14 09:26:53\n"
        "광부/x|-3|1|low|2025-03-14 09:26:53\n";
    EXPECT_EQ(Board(a_, "pipe/10"), top);
    EXPECT_EQ(Board(b_, "pipe/10"), top);
    EXPECT_EQ(Board(b_, "pipe/1"), "miner|500|60|first|2025-03-14 09:26:53\n");
    EXPECT_EQ(Board(a_, "clear"), "OK\n");
    EXPECT_EQ(Board(b_, "pipe/10"), "");

    EXPECT_EQ(UseCoupon(a_, "A042-0007-1234-9998", "u1"), "300C");
    // Lower case is the same code, already used up on the other server, so a second user gets -201
    // too.
    EXPECT_EQ(UseCoupon(b_, "a042-0007-1234-9998", "u2"), "-201");
    EXPECT_EQ(UseCoupon(b_, "A042-0007-1234-9998", "u1"), "-201");
    EXPECT_EQ(UseCoupon(b_, "EVT001-0001-0001-0001", "u1"), "300C");
    // A shared code pays another user again, while u1, who used it on the second server, is turned
    // away by the first.
    EXPECT_EQ(UseCoupon(a_, "EVT001-0001-0001-0001", "u2"), "300C");
    EXPECT_EQ(UseCoupon(a_, "EVT001-0001-0001-0001", "u1"), "-201");

    const std::string list = "Type=GetList_V2&User=u1&MyPackage=com.example.game";
    EXPECT_EQ(Offers(a_, "Type=SetPoint&User=u1&Package=com.example.skyferry"), "OK\n");
    // Repeating a claim is answered "OK" on either server, but the count read at the end stays at
    // 1.
    EXPECT_EQ(Offers(b_, "Type=SetPoint&User=u1&Package=com.example.skyferry"), "OK\n");
    EXPECT_EQ(Offers(b_, list), Offers(a_, list));
    EXPECT_NE(Offers(b_, list).find("\"Package\":\"com.example.skyferry\",\"Result\":0"),
              std::string::npos);
    EXPECT_NE(Offers(b_, "Type=GetList_V2&User=u2&MyPackage=x")
                  .find("\"Package\":\"com.example.skyferry\",\"Result\":1"),
              std::string::npos);
    EXPECT_EQ(RedisText({"GET", "dravel:offers:count"}), "1");
}

TEST_F(RedisStoreTest, ACodeRacedForOnTwoServersPaysOnceAndAnInstallIsCountedOnce) {
    StartTwo();
    // Sized before the threads start, so each one writes its own element and nothing moves under
    // them.
    std::vector<std::string> answers(16);
    std::vector<std::thread> players;
    for (size_t i = 0; i < answers.size(); ++i) {
        players.emplace_back([&, i] {
            // Even players go to one server and odd ones to the other, so the race is settled in
            // Redis and not within one process.
            const StandInServer& server = i % 2 == 0 ? a_ : b_;
            answers[i] = UseCoupon(server, "A042-0007-1234-9998", "u" + std::to_string(i));
            // All sixteen claim as the same user, which makes one install however they interleave.
            Offers(server, "Type=SetPoint&User=racer&Package=com.example.lanternquest");
        });
    }
    for (std::thread& player : players) player.join();
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "300C"), 1);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "-201"), 15);
    EXPECT_EQ(RedisText({"GET", "dravel:offers:count"}), "1");
}

TEST_F(RedisStoreTest, BadDataInRedisOrALostRedisAnswers500WithALogLine) {
    StartTwo();
    struct Case {
        std::vector<std::string> spoil;  // a Redis command that leaves data of a wrong form
        std::function<std::string()> request;
        std::string answer;
        std::string logged;
    };
    // The cases run in order on the same data. A plain string under a key that should hold another
    // type makes Redis refuse the command. The DEL case clears both board keys, which shows that
    // an empty board is no error and lets the ZADD after it create a sorted set again. The last
    // case claims as u2 because the data of u1 was spoiled just before.
    const std::vector<Case> cases{
        {{"SET", "dravel:lb:rank", "x"},
         [&] { return Board(a_, "pipe/5"); },
         "500 Could not read the board\n",
         "Redis store: a command was refused"},
        {{"SET", "dravel:lb:names", "x"},
         [&] { return Board(a_, "add/miner/1/1/x"); },
         "500 Could not store the entry\n",
         "Redis store: a command was refused"},
        {{"DEL", "dravel:lb:rank", "dravel:lb:names"}, [&] { return Board(a_, "pipe/5"); }, "", ""},
        {{"ZADD", "dravel:lb:rank", "0", "not an entry"},
         [&] { return Board(a_, "pipe/5"); },
         "500 Could not read the board\n",
         "Redis store: an unreadable leaderboard entry"},
        {{"SET", "dravel:coupon:A042-0007-1234-9998", "x"},
         [&] { return UseCoupon(a_, "A042-0007-1234-9998", "u1"); },
         "500",
         "Redis store: a command was refused"},
        {{"SET", "dravel:offers:user:u1", "x"},
         [&] { return Offers(a_, "Type=GetList_V2&User=u1&MyPackage=x"); },
         "500 Could not read the installs\n",
         "Redis store: a command was refused"},
        {{"SET", "dravel:offers:count", "x"},
         [&] { return Offers(a_, "Type=SetPoint&User=u2&Package=com.example.skyferry"); },
         "503 Could not record the install\n",
         "Redis store: a command was refused"},
    };
    for (const Case& c : cases) {
        clock_.Advance(60s);  // a minute of its own, whose first line is logged
        RedisText({c.spoil.begin(), c.spoil.end()});
        platform::LogCapture log;
        EXPECT_EQ(c.request(), c.answer) << c.spoil[1];
        // An empty `logged` means the case expects no particular line.
        EXPECT_TRUE(c.logged.empty() || log.HasPart(c.logged)) << c.spoil[1];
        // The Redis key of a coupon contains its code, and the code must not reach the log with
        // the refused command.
        EXPECT_FALSE(log.HasPart("A042")) << c.spoil[1];
    }

    redis_.reset();
    // A new minute, so the lost connection gets a line of its own instead of being counted with
    // the last case.
    clock_.Advance(60s);
    platform::LogCapture log;
    EXPECT_EQ(Board(b_, "add/miner/1/1/x"), "500 Could not store the entry\n");
    EXPECT_EQ(Board(b_, "pipe/5"), "500 Could not read the board\n");
    EXPECT_EQ(UseCoupon(b_, "EVT001-0001-0001-0001", "u1"), "500");
    EXPECT_EQ(Offers(b_, "Type=GetList_V2&User=u1&MyPackage=x"),
              "500 Could not read the installs\n");
    EXPECT_TRUE(log.HasPart("Redis store: cannot connect"));
}

// The same posts on a board in a folder and on one in Redis leave the same ranking.
TEST_F(RedisStoreTest, ARedisBoardRanksAsTheFolderBoardDoes) {
    AtomicFileStore files(first_.Path());
    FolderLeaderboard folder(files);
    RedisLeaderboard shared(std::make_shared<RedisConnections>(
        RedisConnections::Address{"127.0.0.1", redis_->Port(), 0}));
    ASSERT_TRUE(folder.Load());
    ASSERT_TRUE(shared.Load());
    // Far above 2^53, up to which a double holds every whole number. Redis keeps sorted-set scores
    // as doubles, where kMost and kMost - 1 would come out equal, so "d" and "g" test that the
    // order stays exact.
    constexpr std::int64_t kMost = 999'999'999'999'999'999;
    // Includes a tie, a negative score, both extremes, a lower post that must be ignored, a raise
    // from -5 to 10 that joins the tie, and a repeat of the same score.
    const std::vector<LeaderboardEntry> posts{
        {"a", 10, 1, "x", 100},         {"b", 10, 2, "tie, later", 101},
        {"c", -5, 3, "negative", 102},  {"d", kMost, 4, "most", 103},
        {"e", -kMost, 5, "least", 104}, {"a", 9, 6, "lower, ignored", 105},
        {"c", 10, 7, "raised", 106},    {"f", 0, 8, "zero", 107},
        {"d", kMost, 9, "same", 108},   {"g", kMost - 1, 10, "", 109},
    };
    for (const LeaderboardEntry& post : posts) {
        ASSERT_TRUE(folder.Add(post));
        ASSERT_TRUE(shared.Add(post));
    }
    // Prints whole entries, not just names, so a difference in any field that ToJson writes fails
    // the comparison.
    const auto names = [](const std::optional<std::vector<LeaderboardEntry>>& top) {
        std::string text;
        for (const LeaderboardEntry& entry : top.value_or(std::vector<LeaderboardEntry>{})) {
            text += entry.ToJson().dump() + "\n";
        }
        return text;
    };
    EXPECT_EQ(names(shared.Top(100)), names(folder.Top(100)));
    // Third place falls among "a", "b" and "c", all at 10 by now, so the cut depends on how ties
    // are ordered.
    EXPECT_EQ(names(shared.Top(3)), names(folder.Top(3)));
    EXPECT_EQ(folder.Top(100)->front().name, "d");
    EXPECT_EQ(folder.Top(100)->back().name, "e");
}

TEST_F(RedisStoreTest, AFullRedisBoardPushesOutTheLowestEntry) {
    RedisLeaderboard board(std::make_shared<RedisConnections>(
        RedisConnections::Address{"127.0.0.1", redis_->Port(), 0}));
    for (size_t i = 0; i < Leaderboard::kMaxEntries; ++i) {
        // Scores rise with the number, so "n0" with 100 is the lowest and "n1" with 101 the next.
        ASSERT_TRUE(
            board.Add({"n" + std::to_string(i), 100 + static_cast<std::int64_t>(i), 0, "", 0}));
    }
    // On a full board the new entry is itself the lowest and drops out again, yet the call
    // succeeds.
    ASSERT_TRUE(board.Add({"low", 1, 0, "", 0}));
    // This one stays and pushes out "n0", which leaves "n1" in last place.
    ASSERT_TRUE(board.Add({"high", 1'000'000, 0, "", 0}));
    const std::optional<std::vector<LeaderboardEntry>> top =
        board.Top(Leaderboard::kMaxEntries + 10);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), Leaderboard::kMaxEntries);
    EXPECT_EQ(top->front().name, "high");
    EXPECT_EQ(top->back().name, "n1");
    // A pushed-out name is gone from the board, so it comes back with any score.
    EXPECT_EQ(RedisText({"HEXISTS", "dravel:lb:names", "n0"}), "0");
    EXPECT_EQ(RedisText({"HEXISTS", "dravel:lb:names", "low"}), "0");
    // The hash of names has to shrink together with the ranking, or it would grow with every entry
    // pushed out.
    EXPECT_EQ(RedisText({"HLEN", "dravel:lb:names"}), std::to_string(Leaderboard::kMaxEntries));
}

}  // namespace
}  // namespace dravel::services
