// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/io/Log.h"
#include "services/HttpServer.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::RawStatus;
using testing::SendRaw;

const std::string kBoard = "/Dravel/TXT/FreeBoard_krw.txt";

// A connected socket to the server, closed with the object.
class Connection {
  public:
    // A failed connect is only remembered, so the test has to ask Connected() before it relies on
    // the socket.
    explicit Connection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Tests use the end of a scope as the moment the client leaves. Copying is ruled out because
    // two objects would close the same descriptor.
    ~Connection() { close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connected() const { return connected_; }
    // True means the system took all the bytes, not that the server has read them. The call can
    // block while the server isn't reading, so large requests are sent from a thread of their own.
    bool Send(std::string_view bytes) const {
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Everything received until the server closes the connection or `wait` passes.
    std::string ReadUntilClosed(std::chrono::milliseconds wait) const {
        // `wait` bounds the whole call and not each read: the time left is worked out anew in
        // every round, so a slow trickle of bytes can't stretch it.
        std::string reply;
        const auto end = Clock::now() + wait;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            pollfd ready{fd_, POLLIN, 0};
            // The time left is checked before poll(), since a negative timeout would make poll()
            // wait without end.
            if (left <= 0ms || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return reply;
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as closed.
            if (n <= 0) {
                closed_ = true;
                return reply;
            }
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    // Knows only what ReadUntilClosed has seen. It stays false after the server closes until a
    // read comes upon the end.
    bool Closed() const { return closed_; }

  private:
    int fd_;
    bool connected_ = false;
    mutable bool closed_ = false;
};

size_t Count(const std::string& text, std::string_view part) {
    size_t count = 0;
    // Moves on by one character only, so overlapping matches count as well: "aa" is found twice in
    // "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class HttpServerTest : public testing::ServerFixture {
  protected:
    HttpServerTest() {
        // Short limits keep the tests quick, but their relation matters. The deadline is longer
        // than the idle timeout, and 300 connections leave room for the 200 idle ones that one
        // test opens from this address.
        limits_.requestDeadline = 1500ms;
        limits_.idleTimeout = 800ms;
        limits_.maxConnectionsPerAddress = 300;
    }

    // A GET of the board answers 200 with the seeded board.
    void ExpectServing() const {
        // Ends the helper before the next line dereferences an empty result. An ASSERT here leaves
        // only this helper, so the calling test goes on.
        ASSERT_TRUE(GetText(kBoard));
        EXPECT_NE(GetText(kBoard)->find("\"List\""), std::string::npos);
    }
};

TEST_F(HttpServerTest, EndlessRequestLinesAndHeadersAreRefusedAtTheirLimit) {
    const std::string longLine = "GET /" + std::string(1024 * 1024, 'a');
    std::string endlessHeaders = "GET " + kBoard + " HTTP/1.1\r\nHost: x\r\n";
    while (endlessHeaders.size() < 1024 * 1024) endlessHeaders += "X-Filler: yyyyyyyyyyyyyyyy\r\n";
    // An endless request line gets 414 and endless headers get 431, so the limit that was hit can
    // be told from the status.
    const std::vector<std::pair<std::string, int>> cases{{longLine, 414}, {endlessHeaders, 431}};
    for (const auto& [bytes, status] : cases) {
        Connection connection(server_.Port());
        ASSERT_TRUE(connection.Connected());
        // The server answers before it has read the whole of it, and stops reading.
        std::thread sender([&] { connection.Send(bytes); });
        // Reads while the other thread is still sending. On a single thread, a send blocked by a
        // server that has stopped reading would keep the reply from being collected.
        const std::string reply = connection.ReadUntilClosed(5s);
        // The sender uses `connection` by reference, so it has to end before the loop body
        // destroys it.
        sender.join();
        EXPECT_EQ(RawStatus(reply), status) << bytes.substr(0, 40);
        EXPECT_TRUE(connection.Closed());
    }
    ExpectServing();
}

TEST_F(HttpServerTest, BytesAfterAnOversizedBodyAreNeverReadAsTheNextRequest) {
    // A valid request that would be answered with 200 if the server took it up, which makes a
    // wrongly read remainder visible.
    const std::string next = "GET " + kBoard + " HTTP/1.1\r\nHost: x\r\n\r\n";
    // The first request really sends the 70000 bytes it announces. The second announces far more
    // than it sends, so its followers lie inside the announced body.
    const std::vector<std::string> requests{
        "POST /Dravel/set_text.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 70000\r\n\r\n" +
            std::string(70000, 'x') + next,
        // A length far over the limit, followed by whole requests.
        "POST /api/UseCoupon.php HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999\r\n\r\n" +
            next + next,
    };
    for (const std::string& request : requests) {
        Connection connection(server_.Port());
        std::thread sender([&] { connection.Send(request); });
        const std::string reply = connection.ReadUntilClosed(5s);
        sender.join();
        EXPECT_EQ(RawStatus(reply), 413);
        // Counts status lines in the reply. A second one would mean that bytes after the refused
        // request were answered as a request.
        EXPECT_EQ(Count(reply, "HTTP/1.1 "), 1u) << reply;
        EXPECT_TRUE(connection.Closed());
    }
    ExpectServing();
}

TEST_F(HttpServerTest, IdleConnectionsNeitherDelayAClientNorStayOpenPastTheirTimeout) {
    // Held through pointers because a Connection can be neither copied nor moved.
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<Connection>(server_.Port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    const auto start = Clock::now();
    ExpectServing();
    // A server that served the idle connections one after another would hold this request up until
    // they timed out.
    EXPECT_LT(Clock::now() - start, limits_.requestDeadline);

    // A kept-alive connection is closed once it has been idle for the timeout.
    Connection kept(server_.Port());
    kept.Send("GET " + kBoard + " HTTP/1.1\r\nHost: x\r\n\r\n");
    // Waits 1.8 seconds at most, for an idle timeout of 0.8 seconds that begins after the answer.
    const std::string reply = kept.ReadUntilClosed(limits_.idleTimeout + 1s);
    EXPECT_EQ(RawStatus(reply), 200);
    EXPECT_TRUE(kept.Closed());
    for (const auto& connection : idle) {
        // The idle connections are older than the one just seen to time out, so theirs should be
        // over too. The short read only lets each object notice its close.
        connection->ReadUntilClosed(50ms);
        EXPECT_TRUE(connection->Closed());
    }
}

TEST_F(HttpServerTest, AClientSendingAByteAtATimeIsDroppedAtTheRequestDeadline) {
    Connection slow(server_.Port());
    // The request has 105 bytes, so at 100 ms each it would take over 10 seconds, far past the
    // deadline of 1.5.
    const std::string request =
        "GET " + kBoard + " HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(40, 'y') + "\r\n\r\n";
    const auto start = Clock::now();
    bool dropped = false;
    for (char byte : request) {
        if (!slow.Send(std::string_view(&byte, 1))) break;
        // Serves as the pause between two bytes and as the check for a close. The 100 ms stay well
        // below the idle timeout of 800 ms, so it is the deadline that ends this connection.
        slow.ReadUntilClosed(100ms);
        if ((dropped = slow.Closed())) break;
    }
    const auto took = Clock::now() - start;
    EXPECT_TRUE(dropped);
    // Checked from both sides: a drop before the deadline would cut off slow but honest clients,
    // and one much later would mean that each byte renews the time.
    EXPECT_GE(took, limits_.requestDeadline);
    EXPECT_LT(took, limits_.requestDeadline + 1s);
    ExpectServing();
}

TEST_F(HttpServerTest, ConnectionsOverTheCapOfOneAddressAreRefused) {
    server_.Stop();
    // Changed while the server is stopped, so that the new start takes it up.
    limits_.maxConnectionsPerAddress = 3;
    ASSERT_TRUE(StartServer());
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Connection>(server_.Port()));
    // Each connection is admitted as it is accepted; wait until the three are.
    for (const auto& connection : held) connection->ReadUntilClosed(50ms);
    // Begins before the refused request, so the log line it causes is captured.
    platform::LogCapture log;
    EXPECT_EQ(RawStatus(SendRaw(server_.Port(), "GET " + kBoard + " HTTP/1.1\r\n\r\n")), 503);
    // Closes the three connections. The pause after it lets the server notice, so that the places
    // are free again for the next request.
    held.clear();
    std::this_thread::sleep_for(100ms);
    ExpectServing();
    EXPECT_TRUE(log.HasPart("refused a connection over the caps"));
}

TEST_F(HttpServerTest, APostWhoseClientLeftBeforeItsAnswerStillLands) {
    const std::string board = R"({"List":[{"Nick":"A","Num":"1","Text":"left early"}]})";
    // Every byte of the board is escaped, so no character in it can be taken for form syntax.
    const std::string body = "file=TXT%2FFreeBoard_krw.txt&data=" + testing::EncodeEveryByte(board);
    {
        // The scope ends right after the send, which closes the socket without reading an answer.
        Connection leaving(server_.Port());
        ASSERT_TRUE(
            leaving.Send("POST /Dravel/set_text.php HTTP/1.1\r\nHost: x\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body));
    }
    // The moment of the write can't be seen from here, so the board is polled for up to 2 seconds.
    // The check after the loop decides, as the loop may also have run out of time.
    const auto end = Clock::now() + 2s;
    while (GetText(kBoard) != board && Clock::now() < end) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(GetText(kBoard), board);
    // Shows that the write reached storage and not just the memory of the running server.
    RestartServer();
    EXPECT_EQ(GetText(kBoard), board);
}

// A server on two loops with a route that answers later, its answer handed to `held`,
// and one that answers at once.
class HeldAnswerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The promise can be filled only once, so a test may send just one POST to this route.
        // Getting the future's value tells the test that the request has reached the handler.
        router.PostLater("/later", [this](const HttpRequest&, HttpRouter::Reply reply) {
            held.set_value(std::move(reply));
        });
        router.Get("/now", [](const HttpRequest&, HttpResponse& response) {
            response.SetText(200, "now");
        });
        // Port 0 lets the system pick a free port, and the result is the port to connect to; 0
        // means that listening failed.
        port = server.Listen("127.0.0.1", 0, 2);
        ASSERT_NE(port, 0);
    }

    // The order of these members matters: the server is built from the router, the limits and the
    // refusal log, and being declared after them it is destroyed before them.
    HttpRouter router;
    std::promise<HttpRouter::Reply> held;
    HttpLimits limits;
    RefusalLog refusals{SystemClock()};
    HttpServer server{router, limits, refusals};
    int port = 0;
};

// An answer that comes once its client has gone is dropped with the connection: the
// server neither crashes nor keeps the connection, serves on and stops.
TEST_F(HeldAnswerTest, AnAnswerToAClientThatLeftIsDropped) {
    std::future<HttpRouter::Reply> reply = held.get_future();
    {
        Connection leaving(port);
        ASSERT_TRUE(leaving.Send("POST /later HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
        // Waits until the handler has the request before the scope closes the connection;
        // otherwise the client might be gone before there is an answer to hold.
        reply.wait();
    }
    std::this_thread::sleep_for(50ms);  // the close reaches the server first
    HttpResponse late;
    late.SetText(200, "late");
    reply.get()(std::move(late));
    // A new connection must still be served after the late answer was given.
    EXPECT_EQ(RawStatus(SendRaw(port, "GET /now HTTP/1.1\r\n\r\n")), 200);
    server.Stop();
}

// Handing the loops to new threads keeps their connections and the answers on the way.
TEST_F(HeldAnswerTest, RenewingThreadsKeepsConnectionsAndAnswersStillComing) {
    Connection kept(port);
    ASSERT_TRUE(kept.Send("GET /now HTTP/1.1\r\n\r\n"));
    // The connection stays open after the answer, so this read runs for its full 300 ms.
    EXPECT_EQ(RawStatus(kept.ReadUntilClosed(300ms)), 200);
    Connection waiting(port);
    ASSERT_TRUE(waiting.Send("POST /later HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    HttpRouter::Reply reply = held.get_future().get();

    // Falls between a request and its answer, with one connection idle and another waiting, so
    // both have to outlive the old threads.
    server.RenewThreads();
    HttpResponse late;
    late.SetText(200, "late");
    // Empties `reply` as it is called, so what the callback holds is released at the end of this
    // statement and not at the end of the test.
    std::exchange(reply, nullptr)(std::move(late));
    EXPECT_EQ(RawStatus(waiting.ReadUntilClosed(300ms)), 200);
    // Uses the connection from before the renewal again; a new one would not show that it was
    // kept.
    ASSERT_TRUE(kept.Send("GET /now HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(RawStatus(kept.ReadUntilClosed(300ms)), 200);
    EXPECT_FALSE(kept.Closed());
    server.Stop();
}

// A route that answers later keeps a stopping server waiting until the answer comes:
// the loops it would be posted to must still be there.
TEST_F(HeldAnswerTest, StopWaitsForAnAnswerStillComing) {
    // The request runs on its own thread because its answer is only given further down.
    std::thread client([port = port] {
        testing::SendRaw(port, "POST /later HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    });
    // Makes sure that the answer is outstanding before the stop begins, or there would be nothing
    // to wait for.
    HttpRouter::Reply reply = held.get_future().get();
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        server.Stop();
        stopped = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // After 100 ms the stop must still be waiting. The flag is set only once Stop() has returned.
    EXPECT_FALSE(stopped);
    HttpResponse late;
    late.SetText(200, "late");
    // Giving the answer is what lets the stop finish, so it has to come before the join.
    std::exchange(reply, nullptr)(std::move(late));
    stopper.join();
    client.join();
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace dravel::services
