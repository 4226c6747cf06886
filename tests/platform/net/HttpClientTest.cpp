// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "platform/net/CurlHttpTransport.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTestServer.h"
#include "platform/io/ScratchDir.h"

namespace dravel::platform {
namespace {

using test::HttpTestServer;
using test::PollUntilDone;
using ::testing::HasSubstr;

// What the server saw of the last POST; written on the server thread.
struct SeenPost {
    std::mutex mutex;
    std::string body;
    std::string contentType;
    std::string nick;
    std::string data;
};

// A port that was free a moment ago and has no listener.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("안녕 world", "text/plain; charset=utf-8");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        routes.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen.mutex);
            seen.body = req.body;
            seen.contentType = req.get_header_value("Content-Type");
            seen.nick = req.get_param_value("nick");
            seen.data = req.get_param_value("data");
            res.set_content("stored", "text/plain");
        });
        routes.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++active;
            int seenMax = maxActive.load();
            while (now > seenMax && !maxActive.compare_exchange_weak(seenMax, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --active;
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        server.Start();
    }

    HttpTestServer server;
    SeenPost seen;
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
    CurlHttpTransport transport;
    HttpClient client{transport};
};

TEST_F(HttpClientTest, GetDeliversTheReplyTextOnlyAfterPolling) {
    const auto request = client.Get(server.Url("/hello"));
    EXPECT_FALSE(request->Done());
    EXPECT_EQ(client.Pending(), 1u);

    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Error(), "");
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "안녕 world");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, PostSendsTheFormUrlEncodedInTheOrderGiven) {
    const HttpForm form = {{"nick", "가 b"}, {"data", "{\"a\":\"x&y=z\"}\n"}, {"empty", ""}};
    const auto request = client.Post(server.Url("/form"), form);

    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "stored");
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.body, "nick=%EA%B0%80%20b&data=%7B%22a%22%3A%22x%26y%3Dz%22%7D%0A&empty=");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.nick, "가 b");
    EXPECT_EQ(seen.data, "{\"a\":\"x&y=z\"}\n");
}

TEST_F(HttpClientTest, NotFoundFailsTheRequestAndKeepsItsStatusAndBody) {
    const auto request = client.Get(server.Url("/missing"));

    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "HTTP status 404");
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Text(), "no such page");
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportError) {
    const auto request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");

    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_THAT(request->Error(), HasSubstr("Failed to connect"));
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpClientTest, ManyRequestsAllCompleteOverAtMostFourConnections) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 24; ++i) {
        requests.push_back(client.Get(server.Url("/slow?n=" + std::to_string(i))));
    }
    for (const auto& request : requests) ASSERT_TRUE(PollUntilDone(client, *request));

    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(requests[i]->Error(), "");
        EXPECT_EQ(requests[i]->Text(), std::to_string(i));
    }
    EXPECT_LE(maxActive.load(), 4);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreSent) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "localhost/x"}) {
        SCOPED_TRACE(url);
        const auto request = client.Get(url);
        EXPECT_TRUE(request->Done());
        EXPECT_THAT(request->Error(), HasSubstr("not an http or https address"));
        EXPECT_TRUE(client.Post(url, {})->Done());
    }
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, RequestsStillRunningFailWhenTheTransportGoes) {
    auto shortLived = std::make_unique<CurlHttpTransport>();
    HttpClient other(*shortLived);
    const auto request = other.Get(server.Url("/slow?n=1"));
    other.Poll();

    shortLived.reset();
    EXPECT_TRUE(request->Done());
    EXPECT_EQ(request->Error(), "request cancelled");
}

// A server that misbehaves on purpose; the limits are short so each case ends fast.
class HostileServerTest : public ::testing::Test {
  protected:
    static HttpLimits ShortLimits() {
        HttpLimits limits;
        limits.connectTimeout = std::chrono::milliseconds(1000);
        limits.totalTimeout = std::chrono::milliseconds(5000);
        limits.lowSpeedBytesPerSecond = 1000;
        limits.lowSpeedTime = std::chrono::seconds(1);
        limits.maxReplyBytes = 64 * 1024;
        return limits;
    }

    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(16 * 1024, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                size_t{10} << 20, "text/plain",
                [](size_t offset, size_t length, httplib::DataSink& sink) {
                    const std::string chunk(std::min<size_t>(length, 16 * 1024), 'x');
                    return offset < (size_t{10} << 20) && sink.write(chunk.data(), chunk.size());
                });
        });
        routes.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [](size_t offset, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    return offset < 400 && sink.write("x", 1);
                });
        });
        routes.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            ++loopHits;
            res.set_redirect("/loop");
        });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        routes.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        server.Start();
    }

    HttpTestServer server;
    std::atomic<int> loopHits{0};
    CurlHttpTransport transport{ShortLimits()};
    HttpClient client{transport};
};

struct HostileCase {
    const char* name;
    const char* path;
    const char* cause;  // part of the expected error text
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

class HostileReplyTest : public HostileServerTest,
                         public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileReplyTest, EndsInATransportErrorWithoutAReply) {
    const auto request = client.Get(server.Url(GetParam().path));

    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_THAT(request->Error(), HasSubstr(GetParam().cause));
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(client.Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileReplyTest,
    ::testing::Values(HostileCase{"EndlessBody", "/endless", "reply larger than 65536 bytes"},
                      HostileCase{"HugeLength", "/huge", "reply larger than 65536 bytes"},
                      HostileCase{"Trickle", "/trickle", "too slow"},
                      HostileCase{"RedirectLoop", "/loop", "Maximum (3) redirects followed"},
                      HostileCase{"RedirectToFile", "/to-file", "Protocol \"file\" not supported"},
                      HostileCase{"TruncatedBody", "/truncated", "990 bytes remaining"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileServerTest, RedirectLoopStopsAfterThreeRedirects) {
    const auto request = client.Get(server.Url("/loop"));

    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(loopHits.load(), 4);
}

// A self-signed certificate for 127.0.0.1, valid 2000 to 2199.
constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBTjCB9qADAgECAhQ1HDOgytLuRwk3NXInnLc6pLDujDAKBggqhkjOPQQDAjAU
MRIwEAYDVQQDDAkxMjcuMC4wLjEwIBcNMDAwMTAxMDAwMDAwWhgPMjE5OTEyMzEw
MDAwMDBaMBQxEjAQBgNVBAMMCTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49
AwEHA0IABNBz/H4l9sN0q9QjUFyqonjKRgZtHgWosNSXGEG0c2CQ0S++q5wp87JC
K85V9jeY7riuwlo+ijNzmV8Z7UL0c5ajJDAiMA8GA1UdEQQIMAaHBH8AAAEwDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNHADBEAiBnSfIfNucHUilmvbPSdsnC
/gM/B/LixD65FjvAGI3+ZAIgB0VhA9Ww11bk8gtyfN4Np9Q1xdDDCI2Ws0byEA/n
YJg=
-----END CERTIFICATE-----
)";
constexpr const char* kPrivateKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgQ01nqCg3qgo/srss
78uRM/vMXzX7C4jWcMsbl/5pgmahRANCAATQc/x+JfbDdKvUI1BcqqJ4ykYGbR4F
qLDUlxhBtHNgkNEvvqucKfOyQivOVfY3mO64rsJaPoozc5lfGe1C9HOW
-----END PRIVATE KEY-----
)";

TEST(HttpClientHttps, TrustsACertificateFromItsStoreAndRefusesAnUnknownOne) {
    const test::ScratchDir dir;
    const auto cert = dir.Write("cert.pem", kCertificate);
    const auto key = dir.Write("key.pem", kPrivateKey);
    test::BasicTestServer<httplib::SSLServer> server(cert.c_str(), key.c_str());
    server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    server.Start();

    HttpLimits trusting;
    trusting.caFile = cert.string();
    CurlHttpTransport withCert(trusting);
    HttpClient trusted(withCert);
    const auto good = trusted.Get(server.Url("/"));
    ASSERT_TRUE(PollUntilDone(trusted, *good));
    EXPECT_EQ(good->Error(), "");
    EXPECT_EQ(good->Text(), "secure");

    CurlHttpTransport systemStore;
    HttpClient untrusted(systemStore);
    const auto bad = untrusted.Get(server.Url("/"));
    ASSERT_TRUE(PollUntilDone(untrusted, *bad));
    EXPECT_THAT(bad->Error(), HasSubstr("certificate"));
    EXPECT_EQ(bad->Text(), "");
}

TEST(HttpClientJoinUrl, PutsOneSlashBetweenBaseAndPath) {
    struct Case {
        const char* base;
        const char* path;
    };
    for (const Case& c :
         {Case{"http://host/Dravel", "get_php.php"}, Case{"http://host/Dravel/", "get_php.php"},
          Case{"http://host/Dravel//", "/get_php.php"}}) {
        EXPECT_EQ(HttpClient::JoinUrl(c.base, c.path), "http://host/Dravel/get_php.php")
            << c.base << " + " << c.path;
    }
    EXPECT_EQ(HttpClient::JoinUrl("http://host", "TXT/a.txt"), "http://host/TXT/a.txt");
}

}  // namespace
}  // namespace dravel::platform
