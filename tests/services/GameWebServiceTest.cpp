// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "services/GameWebService.h"
#include "services/ServerFixture.h"
#include "services/SharedFiles.h"

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using testing::EncodeEveryByte;
using testing::RawStatus;
using testing::ReadFile;
using testing::SendRaw;

// Runs each test against a live server over HTTP. Write and Read use the same short file names,
// such as "TXT/FreeBoard_krw.txt", while tests that need the stored bytes read the disk below
// DataDir() / "web" instead.
class GameWebServiceTest : public testing::ServerFixture {
  protected:
    // Builds a board document with entries numbered from 1, "Num" being a string. Each text is one
    // letter repeated, picked by i % 26, so entry 1 is all 'b' and entry 2 all 'c'; neighbouring
    // entries differ, which makes mixed content show up in a comparison.
    static std::string Board(const std::string& nick, int entries, size_t textLength) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= entries; ++i) {
            list.push_back({{"Nick", nick},
                            {"Num", std::to_string(i)},
                            {"Text", std::string(textLength, static_cast<char>('a' + i % 26))}});
        }
        // The inner braces hold a string and a value, which nlohmann reads as one key and its
        // value, so this gives an object and not an array. dump() without arguments adds no
        // whitespace, and the tests compare these exact bytes.
        return nlohmann::json{{"List", list}}.dump();
    }

    // Gives back only the HTTP status, so callers can tell a refused name (403) from refused data
    // (400).
    int Write(const std::string& file, const std::string& data) const {
        return PostStatus("/Dravel/set_text.php", {{"file", file}, {"data", data}});
    }

    // An empty file gives an empty string and not nullopt, so tests can tell "there but empty"
    // from a failed read.
    std::optional<std::string> Read(const std::string& file) const {
        return GetText("/Dravel/" + file);
    }
};

// Empty parts in the middle are kept but an empty one at the end is dropped: "a//b" gives three
// parts, "a/" gives one and "" gives none. Callers therefore check the size before they index.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

TEST_F(GameWebServiceTest, TimeScriptAnswersMonthDayYearThenTheTime) {
    // The expected date goes through localtime_r, so the test compares against the local time zone
    // of the machine and not UTC.
    const std::time_t seconds = kStart.count();
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::optional<std::string> byGet = GetText("/Dravel/get_php.php?file=get_time.php");
    const httplib::Result byPost =
        Client().Post("/Dravel/get_php.php", httplib::Params{{"file", "get_time.php"}});
    // Both results are dereferenced below, so the test has to end here if either request failed.
    ASSERT_TRUE(byGet && byPost);
    EXPECT_EQ(byPost->body, *byGet);

    // The game cuts at the first blank and takes the second "/" field as the day.
    const std::vector<std::string> dateAndTime = Split(*byGet, ' ');
    // Exactly two parts means exactly one blank, and the indexing below relies on it.
    ASSERT_EQ(dateAndTime.size(), 2u);
    const std::vector<std::string> date = Split(dateAndTime[0], '/');
    ASSERT_EQ(date.size(), 3u);
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 here and the + 1900 below.
    EXPECT_EQ(std::stoi(date[0]), local.tm_mon + 1);
    EXPECT_EQ(std::stoi(date[1]), local.tm_mday);
    EXPECT_EQ(std::stoi(date[2]), local.tm_year + 1900);
    EXPECT_EQ(Split(dateAndTime[1], ':').size(), 3u);

    // Moving the clock between two requests shows that the answer follows the clock and is not
    // fixed at start. The day is only expected to differ, since adding one would be wrong at the
    // end of a month.
    clock_.Advance(std::chrono::hours(24));
    const std::optional<std::string> nextDay = GetText("/Dravel/get_php.php?file=get_time.php");
    ASSERT_TRUE(nextDay);
    EXPECT_NE(Split(Split(*nextDay, ' ')[0], '/')[1], date[1]);
}

TEST_F(GameWebServiceTest, TimeScriptAnswersOnlyForItsOwnName) {
    // The cases are a missing name, the name of another script, a repeated parameter whose first
    // value is right, and the right name behind a path. A check that looked only at the first
    // value or at the last path part would let one of them through.
    for (const char* path : {"/Dravel/get_php.php", "/Dravel/get_php.php?file=set_text.php",
                             "/Dravel/get_php.php?file=get_time.php&file=other.php",
                             "/Dravel/get_php.php?file=../get_time.php"}) {
        EXPECT_EQ(GetStatus(path), 404) << path;
    }
}

TEST_F(GameWebServiceTest, BoardsAndRosterStartWithTheirSeedsAndAlertsEmpty) {
    // Walks the server's own table of shared files, so a file added there is checked here too, by
    // its kind.
    for (const SharedFiles::File& file : SharedFiles::All()) {
        const std::optional<std::string> text = Read(std::string(file.name));
        ASSERT_TRUE(text) << file.name;
        if (file.kind == SharedFiles::Kind::FreeBoard) {
            // Spelled out in full instead of using kBoardSeed, so a change to that constant fails
            // here.
            EXPECT_EQ(*text, "{\"List\":[{\"Nick\":\"이름\",\"Num\":\"1\",\"Text\":\"텍스트\"}]}");
        } else if (file.kind == SharedFiles::Kind::Roster) {
            EXPECT_EQ(*text, std::string(SharedFiles::kRosterSeed));
            // The seed also has to pass the check for its own kind, or the start content would be
            // something the rules for a roster refuse.
            EXPECT_TRUE(SharedFiles::Accepts(file.kind, *text));
        } else {
            EXPECT_EQ(*text, "") << file.name;
        }
    }
}

TEST_F(GameWebServiceTest, WrittenDocumentsAreServedBackWholeAndSurviveARestart) {
    // A full roster of long Hangul nicknames is larger than httplib's own form limit.
    nlohmann::json roster = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) {
        roster.push_back(
            {{"Nick", "가나다라마바사아자차카타파" + std::to_string(i)}, {"CharCode", "Char_01"}});
    }
    // Besides the large roster, the values probe the edges of a round trip: an ID one below the
    // largest 32-bit value, an ID of 0, escaped quotes, and a "+", which form decoding turns into
    // a blank unless the sender escaped it.
    const std::map<std::string, std::string> documents{
        {"TXT/AnotherUserData.txt", nlohmann::json{{"List", roster}}.dump()},
        {"TXT/FreeBoard_krw.txt", Board("김", 10, 34)},
        {"TXT/FreeBoard_jpy.txt", Board("Ken", 1, 2)},
        {"TXT/FreeBoard_usd.txt", Board("Ann", 3, 20)},
        {"TXT/SystemAlert_krw.txt", R"({"ID":2147483646,"Nick":"김","Text":"+7 강화 성공"})"},
        {"TXT/SystemAlert_jpy.txt", R"({"ID":0,"Nick":"Ken","Text":"sold"})"},
        {"TXT/SystemAlert_usd.txt", R"({"ID":17,"Nick":"Ann","Text":"a \"quoted\" sale"})"},
    };
    // Guards the premise of the test. The 13 syllables take 39 bytes in UTF-8, so the 50 rows come
    // to about 3,700 bytes; with three characters for each escaped byte that is about 11,100,
    // above 8192.
    ASSERT_GT(documents.at("TXT/AnotherUserData.txt").size() * 3, 8192u);
    // Every document is written before the restart and read only after it, so the reads can't be
    // answered from the memory of the first server.
    for (const auto& [file, data] : documents) EXPECT_EQ(Write(file, data), 200) << file;
    RestartServer();
    for (const auto& [file, data] : documents) EXPECT_EQ(Read(file), data) << file;
}

TEST_F(GameWebServiceTest, WritesThatWouldBreakAFileAreRefusedAndChangeNothing) {
    // Each entry breaks one rule of its file: an empty list, a number where a string belongs, a
    // missing field, text that is not JSON, or a byte that is not UTF-8. The IDs 2147483648 and
    // -2147483649 lie just outside 32 bits, and 18446744073709551615 would become -1 if it were
    // narrowed to a signed value.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"TXT/FreeBoard_krw.txt", R"({"List":[]})"},
        {"TXT/FreeBoard_krw.txt", R"({"List":[{"Nick":"a","Num":2,"Text":"t"}]})"},
        {"TXT/FreeBoard_krw.txt", "not json"},
        {"TXT/FreeBoard_krw.txt", ""},
        {"TXT/AnotherUserData.txt", R"({"List":[{"Nick":"a"}]})"},
        {"TXT/AnotherUserData.txt", "null"},
        {"TXT/SystemAlert_usd.txt", R"({"ID":"1","Nick":"a","Text":"t"})"},
        {"TXT/SystemAlert_usd.txt", R"({"ID":2147483648,"Nick":"a","Text":"t"})"},
        {"TXT/SystemAlert_usd.txt", R"({"ID":-2147483649,"Nick":"a","Text":"t"})"},
        {"TXT/SystemAlert_usd.txt", R"({"ID":18446744073709551615,"Nick":"a","Text":"t"})"},
        {"TXT/SystemAlert_usd.txt", "{\"ID\":1,\"Nick\":\"\xff\",\"Text\":\"t\"}"},
    };
    for (const auto& [file, data] : refused) {
        // The file names are valid here, so the answer is 400 for the data and not the 403 that an
        // unknown name gets.
        EXPECT_EQ(Write(file, data), 400) << file << " " << data;
    }
    // Leaves out the data field altogether, which must be refused just as the empty data above is.
    EXPECT_EQ(PostStatus("/Dravel/set_text.php", {{"file", "TXT/FreeBoard_krw.txt"}}), 400);
    // The three files aimed at still hold their start content, so a refused write has neither
    // emptied nor partly replaced them.
    EXPECT_EQ(Read("TXT/FreeBoard_krw.txt"), std::string(SharedFiles::kBoardSeed));
    EXPECT_EQ(Read("TXT/AnotherUserData.txt"), std::string(SharedFiles::kRosterSeed));
    EXPECT_EQ(Read("TXT/SystemAlert_usd.txt"), "");
}

// Lists every file below `folder` with its content.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
    // Maps each path to its whole content, so comparing two snapshots finds added, removed and
    // altered files. A new empty directory would not show, because only regular files are entered.
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path()] = ReadFile(entry.path());
    }
    return files;
}

TEST_F(GameWebServiceTest, NoRequestReadsOrWritesAFileOutsideTheSharedFiles) {
    const fs::path secret = root_.Path() / "secret.txt";
    testing::WriteFile(secret, "SECRET-CONTENT");
    // A valid board, so that the refusals below can only come from the file name.
    const std::string board = Board("x", 1, 5);
    // Taken after the secret file is written, so that file belongs to the state which must not
    // change.
    const auto before = Snapshot(root_.Path());
    const std::string secretPath = secret.string();

    // A name has to match a shared file exactly: other case, a blank at the end, a doubled slash
    // or a leading "./" is refused like a path that climbs out. The explicit lengths keep the
    // embedded NUL, where a plain literal would end; 22 is the 21 characters of the name and its
    // NUL.
    const std::vector<std::string> names{"../secret.txt",
                                         "../../secret.txt",
                                         secretPath,
                                         "/etc/passwd",
                                         "TXT/../../secret.txt",
                                         "TXT/FreeBoard_krw.txt/../../../secret.txt",
                                         "TXT/../services.toml",
                                         "services.toml",
                                         "TXT%2F..%2F..%2Fsecret.txt",
                                         "%2E%2E%2Fsecret.txt",
                                         "%252E%252E%252Fsecret.txt",
                                         std::string("TXT/FreeBoard_krw.txt\0.png", 27),
                                         std::string("TXT/FreeBoard_krw.txt\0", 22),
                                         "TXT\\FreeBoard_krw.txt",
                                         "..\\..\\secret.txt",
                                         "TXT/freeboard_krw.txt",
                                         "TXT/FreeBoard_krw.txt ",
                                         "./TXT/FreeBoard_krw.txt",
                                         "TXT//FreeBoard_krw.txt",
                                         "TXT/FreeBoard_kor.txt",
                                         "TXT/AnotherUserData.txt/",
                                         "TXT/",
                                         ""};
    for (const std::string& name : names) {
        EXPECT_EQ(Write(name, board), 403) << name;
    }
    // Escapes in the raw body decode to traversal; "%00" to a NUL.
    for (const char* file :
         {"..%2F..%2Fsecret.txt", "%2Fetc%2Fpasswd", "TXT%2F%2E%2E%2F%2E%2E%2Fx",
          "TXT%2FFreeBoard_krw.txt%00", "TXT%5CFreeBoard_krw.txt", "%252E%252E%252Fsecret.txt"}) {
        // Built by hand so that the escapes reach the server just as written. Decoded once,
        // "%252E%252E%252F" gives "%2E%2E%2F", which is no shared name; only a second decoding
        // would make it "../". The board itself has no "&", "+" or "%", so it can go in unescaped.
        const std::string body = std::string("file=") + file + "&data=" + board;
        const httplib::Result result =
            Client().Post("/Dravel/set_text.php", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 403) << file;
    }
    // The same idea for reads: plain, escaped and doubly escaped climbs, an absolute path, a NUL,
    // backslashes, and the settings file next to the shared ones.
    const std::vector<std::string> targets{"/Dravel/../secret.txt",
                                           "/Dravel/TXT/../../secret.txt",
                                           "/Dravel/%2e%2e/%2e%2e/secret.txt",
                                           "/Dravel/TXT/%2e%2e%2f%2e%2e%2fsecret.txt",
                                           "/Dravel/%252e%252e/%252e%252e/secret.txt",
                                           "/Dravel/TXT/FreeBoard_krw.txt%00",
                                           "/Dravel/..%5c..%5csecret.txt",
                                           "/Dravel//etc/passwd",
                                           "/Dravel/services.toml",
                                           "/Dravel/TXT/..%2F..%2Fservices.toml",
                                           "/Dravel/" + secretPath,
                                           "/Dravel/TXT/FreeBoard_krw.txt/..",
                                           "/secret.txt",
                                           "/data/services.toml",
                                           "/Dravel/TXT%5cFreeBoard_krw.txt"};
    for (const std::string& target : targets) {
        // Sent as raw bytes, so no client library can tidy the path before the server sees it.
        const std::string reply = SendRaw(
            server_.Port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // Any status but 200 will do, since the server may refuse these in different ways. The
        // reply is searched as well, so an error page that quoted a file's content would also
        // fail.
        EXPECT_NE(RawStatus(reply), 200) << target;
        EXPECT_EQ(reply.find("SECRET-CONTENT"), std::string::npos) << target;
        EXPECT_EQ(reply.find(Codes().leaderboardPrivateCode), std::string::npos) << target;
    }
    // Covers both groups of writes above as well as the reads.
    EXPECT_EQ(Snapshot(root_.Path()), before);
}

TEST_F(GameWebServiceTest, ParallelWritersNeverTearAFileForReaders) {
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 40;
    // The seed counts as a whole document too, because a reader may get in before the first write.
    std::set<std::string> written{std::string(SharedFiles::kBoardSeed)};
    // The plans and the set are complete before any thread starts. The threads only read them, so
    // they need no lock.
    std::vector<std::vector<std::string>> plans(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kWritesEach; ++i) {
            // Sizes from 100 bytes to about 40 KiB, so a torn write would show.
            plans[w].push_back(Board("w" + std::to_string(w) + "-" + std::to_string(i),
                                     1 + (i * 7 + w) % 10, 10 + ((i * 131 + w * 17) % 120) * 30));
            written.insert(plans[w].back());
        }
    }
    std::atomic<int> writersLeft{kWriters};
    std::atomic<int> badReads{0};
    std::atomic<int> reads{0};
    std::atomic<int> failedWrites{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        // The writer's number is captured by value because the loop goes on changing `w` while the
        // thread runs.
        threads.emplace_back([&, w] {
            for (const std::string& document : plans[w]) {
                if (Write("TXT/FreeBoard_usd.txt", document) != 200) ++failedWrites;
            }
            // Comes after the writer's last document. The readers loop until this reaches zero, so
            // a writer that left without it would keep them running forever.
            --writersLeft;
        });
    }
    for (int r = 0; r < 4; ++r) {
        threads.emplace_back([&] {
            httplib::Client client = Client();
            while (writersLeft > 0) {
                const httplib::Result result = client.Get("/Dravel/TXT/FreeBoard_usd.txt");
                ++reads;
                // The order matters: a failed request has no response to look into, so `!result`
                // is tested first. A torn body fails the lookup in `written`.
                if (!result || result->status != 200 || written.count(result->body) == 0)
                    ++badReads;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(badReads, 0);
    // Without at least one read, zero bad reads would prove nothing.
    EXPECT_GT(reads, 0);
    const std::optional<std::string> last = Read("TXT/FreeBoard_usd.txt");
    ASSERT_TRUE(last);
    // Which writer comes last is left to chance, so any one of the documents is accepted.
    EXPECT_EQ(written.count(*last), 1u);
    // No temporary file is left behind.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(DataDir() / "web" / "TXT")) {
        files.insert(entry.path().filename().string());
    }
    // The alert files are not expected, because this test writes no alert and they read as empty
    // without one on disk.
    EXPECT_EQ(files, (std::set<std::string>{"AnotherUserData.txt", "FreeBoard_jpy.txt",
                                            "FreeBoard_krw.txt", "FreeBoard_usd.txt"}));
}

// Sends a whole write and leaves at once: with a reset (`reset`) or a plain close.
void PostAndLeave(int port, const std::string& body, bool reset) {
    // Nothing is read from this socket, so the server's answer finds nobody. A failed connect
    // sends nothing and goes straight to the close.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request =
            "POST /Dravel/set_text.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
            "application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the whole test process.
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        if (reset) {
            // Lingering for zero seconds makes close() drop unsent data and send a reset in place
            // of the normal end. Such a request may therefore not arrive whole.
            const linger abort{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
    }
    close(fd);
}

TEST_F(GameWebServiceTest, ClientsLeavingWhileTheirWritesArePendingLeaveTheServerServing) {
    constexpr int kClients = 32;
    std::set<std::string> sent;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        const std::string document = Board("gone" + std::to_string(i), 2, 200);
        sent.insert(document);
        // Even numbers reset and odd ones close normally, 16 of each. The document is copied
        // because the loop's own is gone before the thread is done with it.
        clients.emplace_back([this, document, reset = i % 2 == 0] {
            PostAndLeave(server_.Port(),
                         "file=TXT/FreeBoard_krw.txt&data=" + EncodeEveryByte(document), reset);
        });
    }
    // The join only shows that the clients have left; the server may still be working on their
    // writes.
    for (std::thread& client : clients) client.join();
    // Still serving, and what it serves is whole.
    const std::string alert = R"({"ID":7,"Nick":"admin","Text":"after"})";
    EXPECT_EQ(Write("TXT/SystemAlert_krw.txt", alert), 200);
    EXPECT_EQ(Read("TXT/SystemAlert_krw.txt"), alert);
    const std::optional<std::string> served = Read("TXT/FreeBoard_krw.txt");
    ASSERT_TRUE(served);
    // The seed is still allowed here, since it is possible that no write has landed yet.
    EXPECT_TRUE(sent.count(*served) == 1 || *served == SharedFiles::kBoardSeed);
    // The writes whose requests arrived whole were stored even though nobody took the
    // answer: the board on disk after a stop is one of them.
    server_.Stop();
    // Once the server has stopped the seed no longer counts: at least one of the writes must have
    // reached the disk.
    EXPECT_EQ(sent.count(ReadFile(DataDir() / "web" / "TXT" / "FreeBoard_krw.txt")), 1u);
}

std::chrono::nanoseconds ProcessCpuTime() {
    // This clock adds up the time of all threads in the process, so it includes the server's
    // threads, which run inside the test.
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The threads that carry a write spin only briefly after it before they sleep.
TEST_F(GameWebServiceTest, AServerIdleAfterAWriteUsesNextToNoProcessorTime) {
    ASSERT_EQ(Write("TXT/FreeBoard_krw.txt", Board("idle", 2, 20)), 200);
    // Gives the brief spinning after the write time to end before measuring starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::chrono::nanoseconds before = ProcessCpuTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One thread spinning through the 300 ms would use about 300 ms of processor time, ten times
    // the bound.
    EXPECT_LT(ProcessCpuTime() - before, std::chrono::milliseconds(30));
}

TEST_F(GameWebServiceTest, AStopWithWritesPendingKeepsEveryAcknowledgedWrite) {
    // One file for each writer, so what ends up in a file can be judged against the sequence of a
    // single writer.
    const std::vector<std::string> files{"TXT/FreeBoard_krw.txt", "TXT/FreeBoard_jpy.txt",
                                         "TXT/FreeBoard_usd.txt"};
    // Plain fields without a lock: each entry is touched by its own thread only, and the test
    // reads it after the join.
    struct Writer {
        std::string lastSent;
        std::string lastAcknowledged;
        int acknowledged = 0;
    };
    std::vector<Writer> writers(files.size());
    std::atomic<int> acknowledged{0};
    std::vector<std::thread> threads;
    for (size_t w = 0; w < files.size(); ++w) {
        threads.emplace_back([&, w] {
            httplib::Client client = Client();
            // Has no end of its own; the loop is left when a request fails, which the stop below
            // brings about.
            for (int i = 0;; ++i) {
                const std::string document =
                    Board("w" + std::to_string(w) + "-" + std::to_string(i), 1, 300);
                // Recorded before the request goes out, because a write can be stored even when
                // its answer never arrives.
                writers[w].lastSent = document;
                const httplib::Result result =
                    client.Post("/Dravel/set_text.php",
                                httplib::Params{{"file", files[w]}, {"data", document}});
                if (!result || result->status != 200) return;
                writers[w].lastAcknowledged = document;
                ++writers[w].acknowledged;
                // The main thread waits on this shared count, so the stop falls in the middle of
                // steady writing.
                ++acknowledged;
            }
        });
    }
    while (acknowledged < 60) std::this_thread::yield();
    // Has to come before the joins, because the writers run until the server is gone.
    server_.Stop();
    for (std::thread& thread : threads) thread.join();
    for (size_t w = 0; w < files.size(); ++w) {
        SCOPED_TRACE(files[w]);
        EXPECT_GT(writers[w].acknowledged, 0);
        const std::string stored = ReadFile(DataDir() / "web" / files[w]);
        // If document 20 was acknowledged and 21 was sent without an answer, either may be on
        // disk. Finding 19 would mean that an acknowledged write was lost.
        EXPECT_TRUE(stored == writers[w].lastAcknowledged || stored == writers[w].lastSent);
    }
}

}  // namespace
}  // namespace dravel::services
