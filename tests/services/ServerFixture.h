// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Shared set-up of the services tests: a stand-in server on a free port with its data
// directory inside a fresh temporary folder, a wall clock the test sets, an HTTP
// client, and the helpers that speak to the server the way the game does.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "services/StandInServer.h"

namespace dravel::services::testing {

// A folder under the system's temporary directory, removed with its content.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dravel-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A wall clock that stands still until the test moves it.
class TestClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    explicit TestClock(TimePoint start) : seconds_(ToSeconds(start)) {}
    TimePoint Now() const { return TimePoint(std::chrono::seconds(seconds_.load())); }
    void Advance(std::chrono::seconds by) { seconds_ += by.count(); }
    void Set(TimePoint time) { seconds_ = ToSeconds(time); }
    WallClock AsWallClock() {
        return [this] { return Now(); };
    }

  private:
    static long long ToSeconds(TimePoint time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    }
    std::atomic<long long> seconds_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Percent-encodes every byte, as the game encodes leaderboard names.
inline std::string EncodeEveryByte(std::string_view text) {
    std::string encoded;
    for (unsigned char c : text) {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        encoded += escape;
    }
    return encoded;
}

// True once `reply` holds a whole response: its header and a body of the length it gives.
inline bool WholeResponse(const std::string& reply) {
    const size_t headerEnd = reply.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    const size_t length = reply.find("Content-Length: ");
    const size_t bodyBytes =
        length < headerEnd ? std::strtoul(reply.c_str() + length + 16, nullptr, 10) : 0;
    return reply.size() >= headerEnd + 4 + bodyBytes;
}

// Sends `bytes` as they are and returns the server's response, or what came before the
// server closed the connection or went quiet for a second.
inline std::string SendRaw(int port, std::string_view bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char buffer[4096];
        for (ssize_t n; !WholeResponse(reply) && (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return reply;
}

// The status code of a raw reply ("HTTP/1.1 403 Forbidden" gives 403), 0 for none.
inline int RawStatus(const std::string& reply) {
    if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
    return std::atoi(reply.substr(9, 3).c_str());
}

class ServerFixture : public ::testing::Test {
  protected:
    // 2025-03-14 09:26:53 UTC.
    static constexpr std::chrono::seconds kStart{1741944413};

    void SetUp() override { ASSERT_TRUE(StartServer()); }

    bool StartServer(std::uint64_t seed = 42) {
        ServerOptions options;
        options.dataDir = DataDir();
        options.marketSeed = seed;
        options.clock = clock_.AsWallClock();
        options.limits = limits_;
        options.offerIcons = offerIcons_;
        return server_.Start(options);
    }

    void RestartServer() {
        server_.Stop();
        ASSERT_TRUE(StartServer());
    }

    std::filesystem::path DataDir() const { return root_.Path() / "data"; }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", server_.Port());
        client.set_read_timeout(std::chrono::seconds(5));
        return client;
    }

    const ServiceCodes& Codes() const { return server_.Codes(); }

    // GET `path`; the body, or absent when the server did not answer 200.
    std::optional<std::string> GetText(const std::string& path) const {
        const httplib::Result result = Client().Get(path);
        if (!result || result->status != 200) return std::nullopt;
        return result->body;
    }

    int GetStatus(const std::string& path) const {
        const httplib::Result result = Client().Get(path);
        return result ? result->status : 0;
    }

    int PostStatus(const std::string& path, const httplib::Params& form) const {
        const httplib::Result result = Client().Post(path, form);
        return result ? result->status : 0;
    }

    TempDir root_;
    HttpLimits limits_;
    std::filesystem::path offerIcons_;
    TestClock clock_{TestClock::TimePoint(kStart)};
    StandInServer server_;
};

}  // namespace dravel::services::testing
