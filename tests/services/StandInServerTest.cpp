// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "platform/io/Log.h"
#include "services/ServerFixture.h"
#include "services/StandInServer.h"

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using testing::RawStatus;
using testing::ReadFile;
using testing::SendRaw;
using testing::TempDir;

// SetUp has already started a server when a test body begins, so the settings file exists by then.
// Tests that need other settings stop the server first, change the file and start again.
class StandInServerTest : public testing::ServerFixture {
  protected:
    fs::path SettingsFile() const { return DataDir() / "services.toml"; }
};

// regex_match must match the whole string, so the counts in braces are exact lengths: a coupon key
// of 15 or 17 digits fails.
void ExpectWellFormed(const ServiceCodes& codes) {
    EXPECT_TRUE(std::regex_match(codes.leaderboardPrivateCode, std::regex("[A-Za-z0-9]{44}")));
    EXPECT_TRUE(std::regex_match(codes.leaderboardPublicCode, std::regex("[0-9a-f]{24}")));
    EXPECT_TRUE(std::regex_match(codes.couponKey, std::regex("[0-9a-f]{16}")));
    EXPECT_FALSE(codes.offerId.empty());
    EXPECT_FALSE(codes.packageId.empty());
}

TEST_F(StandInServerTest, CodesAreMadeOnceKeptPrivateAndReused) {
    // A copy, because Codes() returns a reference into the server. With a reference, the
    // comparisons after the restart would compare the codes with themselves.
    const ServiceCodes first = Codes();
    ExpectWellFormed(first);
    struct stat info {};
    ASSERT_EQ(stat(SettingsFile().c_str(), &info), 0);
    // The mask drops the file type bits of st_mode: a regular file with 0100600 gives 0600, read
    // and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = ReadFile(SettingsFile());

    RestartServer();
    EXPECT_EQ(Codes().leaderboardPrivateCode, first.leaderboardPrivateCode);
    EXPECT_EQ(Codes().leaderboardPublicCode, first.leaderboardPublicCode);
    EXPECT_EQ(Codes().couponKey, first.couponKey);
    EXPECT_EQ(Codes().offerId, first.offerId);
    // A start that finds its codes complete must leave the file's text as it was.
    EXPECT_EQ(ReadFile(SettingsFile()), text);

    // Declared before the second server, so it is destroyed after it and the folder outlives the
    // server using it.
    TempDir other;
    StandInServer second;
    ServerOptions options;
    options.dataDir = other.Path();
    ASSERT_TRUE(second.Start(options));
    EXPECT_NE(second.Codes().leaderboardPrivateCode, first.leaderboardPrivateCode);
    EXPECT_NE(second.Codes().couponKey, first.couponKey);
}

TEST_F(StandInServerTest, CodesNeverReachTheLog) {
    // SetUp made the codes before any capture was running. Removing the file makes the next start
    // create new ones while the log is being captured.
    server_.Stop();
    fs::remove(SettingsFile());
    platform::LogCapture log;
    ASSERT_TRUE(StartServer());
    const ServiceCodes codes = Codes();
    // The replies do not matter here. The requests carry the codes in a path, a form body and a
    // query, the places from which a request log could pick them up.
    GetStatus("/lb/" + codes.leaderboardPrivateCode + "/add/A/1/0/1");
    GetStatus("/lb/" + codes.leaderboardPrivateCode + "/clear");
    GetStatus("/lb/" + codes.leaderboardPrivateCode + "/pipe/5");
    PostStatus("/api/UseCoupon.php", {{"key", codes.couponKey}, {"coupon", "x"}, {"id", "u"}});
    GetStatus("/GetList.php?Type=GetList_V2&ID=" + codes.offerId + "&User=u");
    // Stopped before the search, so lines logged while stopping are searched too.
    server_.Stop();
    // With no lines captured, the loop below would pass without having checked anything.
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        for (const std::string& code : {codes.leaderboardPrivateCode, codes.leaderboardPublicCode,
                                        codes.couponKey, codes.offerId}) {
            EXPECT_EQ(line.find(code), std::string::npos) << line;
        }
    }
}

TEST_F(StandInServerTest, UnusableSettingsStopTheStartAndAreKept) {
    server_.Stop();
    // The first six are valid TOML with a value of the wrong length, alphabet or type. The last
    // two do not parse at all.
    const std::vector<std::string> settings{
        "[leaderboard]\nprivate_code = \"short\"\n",
        "[leaderboard]\npublic_code = \"zzzzzzzzzzzzzzzzzzzzzzzz\"\n",
        "[coupons]\nkey = \"0123456789ABCDEF\"\n",
        "[coupons]\nkey = 5\n",
        "[offers]\nid = \"a b\"\n",
        "[offers]\npackage = \"../x\"\n",
        "[leaderboard\nprivate_code = \"",
        "[leaderboard]\nprivate_code = \"Zq9SecretStart\n",
    };
    for (const std::string& text : settings) {
        testing::WriteFile(SettingsFile(), text);
        // A new capture for each text, so a line logged for an earlier one cannot satisfy the
        // check.
        platform::LogCapture log;
        EXPECT_FALSE(StartServer()) << text;
        EXPECT_TRUE(log.HasPart("services.toml")) << text;
        // Only the last text contains this marker. A parser's error message may quote the line it
        // stopped at, and that must not end up in the log.
        EXPECT_FALSE(log.HasPart("Zq9")) << text;
        EXPECT_EQ(ReadFile(SettingsFile()), text);
    }
}

TEST_F(StandInServerTest, MissingCodesAreAddedAndGivenOnesKept) {
    server_.Stop();
    // The given key has the form ExpectWellFormed asks for, so the check below covers both it and
    // the codes the start adds.
    testing::WriteFile(SettingsFile(), "[coupons]\nkey = \"00112233aabbccdd\"\n");
    ASSERT_TRUE(StartServer());
    EXPECT_EQ(Codes().couponKey, "00112233aabbccdd");
    ExpectWellFormed(Codes());
    RestartServer();
    EXPECT_EQ(Codes().couponKey, "00112233aabbccdd");
}

TEST_F(StandInServerTest, ABusyPortIsReportedAndTheFirstServerKeepsServing) {
    TempDir other;
    StandInServer second;
    ServerOptions options;
    options.dataDir = other.Path();
    // The port is taken while the first server runs. The separate data folder leaves the port as
    // the only thing the two share.
    options.port = server_.Port();
    platform::LogCapture log;
    EXPECT_FALSE(second.Start(options));
    EXPECT_TRUE(log.HasPart("cannot listen on 127.0.0.1:" + std::to_string(server_.Port())));
    EXPECT_TRUE(GetText("/Dravel/TXT/FreeBoard_krw.txt"));
}

TEST_F(StandInServerTest, HostileRequestsGetAClearRefusal) {
    // Asking for the connection to be closed lets SendRaw finish without waiting out its
    // one-second timeout.
    const std::string host = "Host: x\r\nConnection: close\r\n";
    // Many but tiny: 100 headers come to under 1 KB, so the refusal must come from their number.
    // The four below are few but add up to about 20 KB.
    std::string manyHeaders;
    for (int i = 0; i < 100; ++i) manyHeaders += "X-" + std::to_string(i) + ": y\r\n";
    std::string bigHeaders;
    for (int i = 0; i < 4; ++i)
        bigHeaders += "X-" + std::to_string(i) + ": " + std::string(5000, 'y') + "\r\n";
    // 34 bytes of names and path plus 71680 of data. The request gives this true length, whereas
    // the other 413 row announces a huge body and sends none.
    const std::string form = "file=TXT%2FFreeBoard_krw.txt&data=" + std::string(70 * 1024, 'x');
    // Each row pairs the exact bytes sent with the status expected. The row with a NUL in its path
    // passes the length 45, since a string built from the pointer alone would end after "Free".
    const std::vector<std::pair<std::string, int>> requests{
        {"GET /Dravel/TXT/FreeBoard_krw.txt HTTP/1.1\r\n" + host + manyHeaders + "\r\n", 431},
        {"GET /Dravel/TXT/FreeBoard_krw.txt HTTP/1.1\r\n" + host + bigHeaders + "\r\n", 431},
        {"GET /Dravel/TXT/FreeBoard_krw.txt HTTP/1.1\r\n" + host +
             "Range: bytes=0-1,0-1,0-1\r\n\r\n",
         416},
        {"POST /Dravel/set_text.php HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"
             "5\r\nfile=\r\n0\r\n\r\n",
         411},
        {"POST /api/UseCoupon.php HTTP/1.1\r\n" + host + "\r\nkey=1&coupon=2&id=3", 411},
        {"POST /Dravel/set_text.php HTTP/1.1\r\n" + host +
             "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 4\r\n\r\n--b-",
         415},
        {"POST /Dravel/set_text.php HTTP/1.1\r\n" + host +
             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
             std::to_string(form.size()) + "\r\n\r\n" + form,
         413},
        {"POST /api/UseCoupon.php HTTP/1.1\r\n" + host + "Content-Length: 99999999999999\r\n\r\n",
         413},
        {"POST /Dravel/set_text.php HTTP/1.1\r\n" + host +
             "Content-Type: text/plain\r\nContent-Length: 4\r\n\r\nfile",
         400},
        {"POST /Dravel/set_text.php HTTP/1.1\r\n" + host +
             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 8\r\n\r\nfile=%zz",
         400},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 414},
        {"GET /lb/%zz/pipe/5 HTTP/1.1\r\n" + host + "\r\n", 400},
        {"BREW /Dravel/ HTTP/1.1\r\n" + host + "\r\n", 400},
        {"HELLO\r\n\r\n", 400},
        {std::string("GET /Dravel/TXT/Free\0Board_krw.txt HTTP/1.1\r\n", 45) + host + "\r\n", 400},
    };
    for (const auto& [request, status] : requests) {
        const std::string reply = SendRaw(server_.Port(), request);
        // A connection closed without a reply gives status 0 and fails the row. The label is cut
        // to 80 characters because one request is over 70 KB.
        EXPECT_EQ(RawStatus(reply), status) << request.substr(0, 80);
    }
    // One server took all the requests, so this shows it still answers. The oversized form named
    // this very file, and its unchanged text shows that nothing was written.
    EXPECT_EQ(GetText("/Dravel/TXT/FreeBoard_krw.txt"),
              "{\"List\":[{\"Nick\":\"이름\",\"Num\":\"1\",\"Text\":\"텍스트\"}]}");
}

}  // namespace
}  // namespace dravel::services
