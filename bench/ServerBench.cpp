// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers

// Throughput and latency of the stand-in server under 8 and 64 client threads, each on
// its own kept-alive connection sending prepared requests: GETs of a free board file and
// set_text.php posts that replace one board file (each acknowledged once durable, all to the same
// file), and GETs beside 10,000 idle connections; where redis-server is installed, the same GETs
// and posts of a second server that keeps the files in Redis. Where nginx is installed,
// the same GETs of a static copy of the board from nginx with one worker; where php-fpm
// is installed too, the same posts to a PHP script of the set_text.php contract behind
// that nginx. After the table: the rate, the median and the 99th percentile latency of
// each benchmark's final run, the ratios to the peers, and the server's memory before,
// during and after a hostile run: of this process (beside the idle connections, with the
// clients' own memory) and of a dravel-server process alone.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FreePort.h"
#include "RedisProcess.h"
#include "platform/io/Log.h"
#include "services/StandInServer.h"

namespace {

namespace fs = std::filesystem;
using dravel::services::ServerOptions;
using dravel::services::StandInServer;
using namespace std::chrono_literals;

constexpr int kIdleConnections = 10'000;
const std::string kBoardPath = "/Dravel/TXT/FreeBoard_krw.txt";

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dravel-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

class BenchServer {
  public:
    // `store`: as ServerOptions::store.
    explicit BenchServer(const std::string& store = "") : folder_(MakeTempFolder()) {
        ServerOptions options;
        options.dataDir = folder_;
        options.marketSeed = 1;
        options.store = store;
        options.trimMemory = true;
        // The idle crowd comes from one address and must stay for the whole run.
        options.limits.maxConnectionsPerAddress = kIdleConnections + 1'000;
        options.limits.idleTimeout = 10min;
        started_ = server_.Start(options);
    }
    ~BenchServer() {
        server_.Stop();
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    bool Started() const { return started_; }
    int Port() const { return server_.Port(); }
    const fs::path& Folder() const { return folder_; }

  private:
    fs::path folder_;
    StandInServer server_;
    bool started_ = false;
};

BenchServer& Server() {
    static BenchServer server;
    return server;
}

// A second server that keeps the shared files in a redis-server of its own, where one
// is installed.
class RedisBenchServer {
  public:
    RedisBenchServer() {
        if (!dravel::test::RedisProcess::Installed()) {
            std::printf("redis-server: not installed; the Redis store's runs are skipped\n");
            return;
        }
        redis_ = std::make_unique<dravel::test::RedisProcess>();
        if (redis_->Ready()) server_ = std::make_unique<BenchServer>(redis_->Address());
    }
    bool Started() const { return server_ && server_->Started(); }
    int Port() const { return server_->Port(); }

  private:
    std::unique_ptr<dravel::test::RedisProcess> redis_;  // outlives the server
    std::unique_ptr<BenchServer> server_;
};

RedisBenchServer& RedisServer() {
    static RedisBenchServer server;
    return server;
}

int ConnectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        return fd;
    }
    if (fd >= 0) close(fd);
    return -1;
}

// A kept-alive client connection that sends each request whole, in one write, and
// reads its response by its length (or its chunks): the least a client can cost, so
// that on a loaded machine the figures are the server's and not the client library's.
// It connects again after a response that closes the connection.
class BenchClient {
  public:
    explicit BenchClient(int port) : port_(port) { Connect(); }
    ~BenchClient() { Disconnect(); }
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    // Sends `request` and reads the whole response; its status, or 0 when the
    // connection failed or the response could not be read.
    int Exchange(const std::string& request) {
        if (fd_ < 0 || send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
                           static_cast<ssize_t>(request.size())) {
            return 0;
        }
        size_t headerEnd;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!Receive()) return 0;
        }
        const std::string head = buffer_.substr(0, headerEnd + 4);
        buffer_.erase(0, headerEnd + 4);
        const bool whole = head.find("Transfer-Encoding: chunked") != std::string::npos
                               ? ReadChunks()
                               : ReadBytes(ContentLength(head));
        if (head.find("Connection: close") != std::string::npos) {
            Disconnect();
            Connect();
        }
        return whole && head.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(head.c_str() + 9) : 0;
    }

  private:
    void Connect() {
        fd_ = ConnectTo(port_);
        const int on = 1;
        if (fd_ >= 0) setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    void Disconnect() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        buffer_.clear();
    }

    static size_t ContentLength(const std::string& head) {
        const size_t at = head.find("Content-Length: ");
        return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 16, nullptr, 10);
    }

    bool Receive() {
        char bytes[16384];
        const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
        if (got <= 0) return false;
        buffer_.append(bytes, static_cast<size_t>(got));
        return true;
    }

    // Takes `count` bytes of body off the buffer.
    bool ReadBytes(size_t count) {
        while (buffer_.size() < count) {
            if (!Receive()) return false;
        }
        buffer_.erase(0, count);
        return true;
    }

    bool ReadChunks() {
        for (;;) {
            size_t lineEnd;
            while ((lineEnd = buffer_.find("\r\n")) == std::string::npos) {
                if (!Receive()) return false;
            }
            const size_t size = std::strtoul(buffer_.c_str(), nullptr, 16);
            buffer_.erase(0, lineEnd + 2);
            if (!ReadBytes(size + 2)) return false;  // the chunk and its line end
            if (size == 0) return true;
        }
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

std::optional<fs::path> FindProgram(const char* name) {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::vector<std::string> folders{"/usr/sbin", "/sbin"};
    for (std::string folder; std::getline(path, folder, ':');) folders.push_back(folder);
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// A peer program run in the foreground, stopped with `stopSignal` when this ends; a
// quiet one writes nothing to this program's output.
class PeerProcess {
  public:
    explicit PeerProcess(std::vector<std::string> arguments, int stopSignal = SIGQUIT,
                         bool quiet = false)
        : stopSignal_(stopSignal) {
        pid_ = fork();
        if (pid_ == 0) {
            if (quiet) {
                const int nothing = open("/dev/null", O_WRONLY);
                dup2(nothing, STDOUT_FILENO);
                dup2(nothing, STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~PeerProcess() {
        if (pid_ > 0) {
            kill(pid_, stopSignal_);
            waitpid(pid_, nullptr, 0);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    pid_t Pid() const { return pid_; }

  private:
    int stopSignal_;
    pid_t pid_ = -1;
};

// nginx with one worker serving the files `fill` puts in its root, and passing *.php
// to the FastCGI server on `fastcgiPort` when there is one.
class NginxPeer {
  public:
    NginxPeer(const std::function<void(const fs::path& root)>& fill, int fastcgiPort = 0)
        : folder_(MakeTempFolder()) {
        const std::optional<fs::path> program = FindProgram("nginx");
        if (!program) return;
        fill(folder_ / "root");
        port_ = dravel::test::FreePort();
        std::ofstream config(folder_ / "nginx.conf");
        config << "worker_processes 1;\npid " << (folder_ / "nginx.pid").string() << ";\nerror_log "
               << (folder_ / "error.log").string()
               << ";\nevents { worker_connections 1024; }\nhttp {\n  access_log off;\n"
               << "  client_body_temp_path " << folder_.string() << ";\n  fastcgi_temp_path "
               << folder_.string() << ";\n  server {\n    listen 127.0.0.1:" << port_
               << ";\n    root " << (folder_ / "root").string() << ";\n";
        if (fastcgiPort > 0) {
            config << "    location ~ \\.php$ {\n      fastcgi_pass 127.0.0.1:" << fastcgiPort
                   << ";\n      fastcgi_param SCRIPT_FILENAME $document_root$fastcgi_script_name;\n"
                   << "      fastcgi_param REQUEST_METHOD $request_method;\n"
                   << "      fastcgi_param CONTENT_TYPE $content_type;\n"
                   << "      fastcgi_param CONTENT_LENGTH $content_length;\n    }\n";
        }
        config << "  }\n}\n";
        config.close();
        process_ = std::make_unique<PeerProcess>(
            std::vector<std::string>{program->string(), "-p", folder_.string(), "-c",
                                     (folder_ / "nginx.conf").string(), "-g", "daemon off;"});
    }
    ~NginxPeer() {
        process_.reset();
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }
    bool Installed() const { return process_ != nullptr; }
    int Port() const { return port_; }

  private:
    fs::path folder_;
    int port_ = 0;
    std::unique_ptr<PeerProcess> process_;
};

// Waits up to 2 s for `serving`.
bool AwaitServing(const std::function<bool()>& serving) {
    for (int tries = 0; tries < 100 && !serving(); ++tries) std::this_thread::sleep_for(20ms);
    return serving();
}

bool ServesBoard(int port) {
    const httplib::Result result = httplib::Client("127.0.0.1", port).Get(kBoardPath);
    return result && result->status == 200;
}

// nginx serving a copy of the board, when nginx is installed.
class NginxBoardPeer {
  public:
    NginxBoardPeer()
        : nginx_([](const fs::path& root) {
              fs::create_directories(root / "Dravel" / "TXT");
              fs::copy_file(Server().Folder() / "web" / "TXT" / "FreeBoard_krw.txt",
                            root / "Dravel" / "TXT" / "FreeBoard_krw.txt");
          }) {
        if (!nginx_.Installed()) {
            std::printf("nginx: not installed; its GETs are skipped\n");
        } else if (!AwaitServing([this] { return Serving(); })) {
            std::printf("nginx: did not start; its GETs are skipped\n");
        }
    }
    bool Serving() const { return nginx_.Installed() && ServesBoard(nginx_.Port()); }
    int Port() const { return nginx_.Port(); }

  private:
    NginxPeer nginx_;
};

NginxBoardPeer& Nginx() {
    static NginxBoardPeer peer;
    return peer;
}

const httplib::Params& BoardPost();

// The same set_text.php contract in PHP (the file named, a document of its form,
// replaced whole and durably: temporary file, fsync, rename, fsync of the folder), run
// by php-fpm with 16 workers behind nginx, when both are installed.
constexpr const char* kPhpSetText = R"php(<?php
$kinds = ['TXT/AnotherUserData.txt' => 'roster', 'TXT/FreeBoard_krw.txt' => 'board',
    'TXT/FreeBoard_jpy.txt' => 'board', 'TXT/FreeBoard_usd.txt' => 'board',
    'TXT/SystemAlert_krw.txt' => 'alert', 'TXT/SystemAlert_jpy.txt' => 'alert',
    'TXT/SystemAlert_usd.txt' => 'alert'];
function refuse($status, $text) {
    http_response_code($status); header('Content-Type: text/plain'); echo $text, "\n"; exit;
}
function strings($entry, $names) {
    if (!is_array($entry) || (array_is_list($entry) && $entry !== [])) return false;
    foreach ($names as $name) if (!isset($entry[$name]) || !is_string($entry[$name])) return false;
    return true;
}
function entries($doc, $names, $least) {
    if (!is_array($doc) || !isset($doc['List']) || !is_array($doc['List'])
        || !array_is_list($doc['List']) || count($doc['List']) < $least) return false;
    foreach ($doc['List'] as $entry) if (!strings($entry, $names)) return false;
    return true;
}
function accepts($kind, $data) {
    $doc = json_decode($data, true, 512, JSON_BIGINT_AS_STRING);
    if (json_last_error() !== JSON_ERROR_NONE) return false;
    if ($kind === 'roster') return entries($doc, ['Nick', 'CharCode'], 0);
    if ($kind === 'board') return entries($doc, ['Nick', 'Num', 'Text'], 1);
    return strings($doc, ['Nick', 'Text']) && isset($doc['ID']) && is_int($doc['ID'])
        && $doc['ID'] >= -2147483648 && $doc['ID'] <= 2147483647;
}
if (stripos($_SERVER['CONTENT_TYPE'] ?? '', 'application/x-www-form-urlencoded') !== 0)
    refuse(400, 'Refused: not a URL-encoded form');
$file = $_POST['file'] ?? null;
if (!is_string($file) || !isset($kinds[$file])) refuse(403, 'Refused: this file cannot be written');
$data = $_POST['data'] ?? null;
if (!is_string($data) || !accepts($kinds[$file], $data))
    refuse(400, 'Refused: data is not a document for ' . $file);
$path = __DIR__ . '/' . $file;
$temporary = dirname($path) . '/.' . basename($path) . '.tmp-' . getmypid();
$out = fopen($temporary, 'wb');
$ok = $out && fwrite($out, $data) === strlen($data) && fsync($out);
if ($out) fclose($out);
$folder = $ok && rename($temporary, $path) ? fopen(dirname($path), 'r') : false;
if (!$folder || !fsync($folder)) { @unlink($temporary); refuse(500, 'Write failed'); }
fclose($folder);
header('Content-Type: text/plain');
echo 'OK';
)php";

class PhpPeer {
  public:
    PhpPeer() : folder_(MakeTempFolder()), fastcgiPort_(dravel::test::FreePort()) {
        const std::optional<fs::path> program = FindProgram("php-fpm8.2");
        if (!program) {
            std::printf("php: php-fpm is not installed; its POSTs are skipped\n");
            return;
        }
        std::ofstream(folder_ / "fpm.conf")
            << "[global]\npid = " << (folder_ / "fpm.pid").string()
            << "\nerror_log = " << (folder_ / "fpm.log").string()
            << "\ndaemonize = no\n[web]\nlisten = 127.0.0.1:" << fastcgiPort_
            << "\npm = static\npm.max_children = 16\n";
        std::vector<std::string> arguments{program->string(), "-F", "-y",
                                           (folder_ / "fpm.conf").string()};
        if (getuid() == 0) arguments.push_back("-R");  // php-fpm runs as root only when told
        fpm_ = std::make_unique<PeerProcess>(arguments);
        nginx_ = std::make_unique<NginxPeer>(
            [](const fs::path& root) {
                fs::create_directories(root / "Dravel" / "TXT");
                std::ofstream(root / "Dravel" / "set_text.php") << kPhpSetText;
            },
            fastcgiPort_);
        if (!nginx_->Installed()) {
            std::printf("php: nginx is not installed to pass it requests; its POSTs are skipped\n");
        } else if (!AwaitServing([this] { return Serving(); })) {
            std::printf("php: did not start; its POSTs are skipped\n");
        }
    }
    ~PhpPeer() {
        nginx_.reset();
        fpm_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    bool Serving() const {
        if (!nginx_ || !nginx_->Installed()) return false;
        const httplib::Result result =
            httplib::Client("127.0.0.1", nginx_->Port()).Post("/Dravel/set_text.php", BoardPost());
        return result && result->status == 200 && result->body == "OK";
    }
    int Port() const { return nginx_ ? nginx_->Port() : 0; }

  private:
    fs::path folder_;
    int fastcgiPort_;
    std::unique_ptr<PeerProcess> fpm_;
    std::unique_ptr<NginxPeer> nginx_;
};

PhpPeer& Php() {
    static PhpPeer peer;
    return peer;
}

// A child process holding idle connections open to the server until the crowd ends;
// a child of its own, so that both ends of 10,000 connections fit the descriptor limit.
class IdleCrowd {
  public:
    explicit IdleCrowd(int port) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release[1]);
            int opened = 0;
            for (int i = 0; i < kIdleConnections; ++i) opened += ConnectTo(port) >= 0 ? 1 : 0;
            (void)!write(ready[1], &opened, sizeof opened);
            char byte;
            (void)!read(release[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        if (read(ready[0], &opened_, sizeof opened_) != sizeof opened_) opened_ = 0;
        close(ready[0]);
    }
    ~IdleCrowd() {
        if (release_ >= 0) close(release_);
        if (child_ > 0) waitpid(child_, nullptr, 0);
    }
    int Opened() const { return opened_; }

  private:
    pid_t child_ = -1;
    int release_ = -1;
    int opened_ = 0;
};

// Latencies in microseconds and the rate of the latest run of each benchmark.
class Results {
  public:
    void Clear(const std::string& name) {
        std::lock_guard lock(mutex_);
        runs_[name] = {};
    }
    void Add(const std::string& name, const std::vector<double>& samples, double seconds) {
        std::lock_guard lock(mutex_);
        Run& run = runs_[name];
        run.samples.insert(run.samples.end(), samples.begin(), samples.end());
        run.seconds = std::max(run.seconds, seconds);
    }
    double Rate(const std::string& name) {
        std::lock_guard lock(mutex_);
        const Run& run = runs_[name];
        return run.seconds > 0 ? static_cast<double>(run.samples.size()) / run.seconds : 0;
    }
    void Print() {
        std::lock_guard lock(mutex_);
        for (auto& [name, run] : runs_) {
            std::vector<double>& samples = run.samples;  // lambdas capture variables, not bindings
            if (samples.empty()) continue;
            std::sort(samples.begin(), samples.end());
            const auto at = [&](double share) {
                return samples[static_cast<size_t>(share *
                                                   static_cast<double>(samples.size() - 1))];
            };
            std::printf("%-34s %9.0f req/s   median %8.1f us   p99 %8.1f us   (%zu requests)\n",
                        name.c_str(), static_cast<double>(samples.size()) / run.seconds, at(0.5),
                        at(0.99), samples.size());
        }
    }

  private:
    struct Run {
        std::vector<double> samples;
        double seconds = 0;
    };
    std::mutex mutex_;
    std::map<std::string, Run> runs_;
};

Results& AllResults() {
    static Results results;
    return results;
}

std::string BoardDocument() {
    std::string list;
    for (int i = 1; i <= 10; ++i) {
        if (!list.empty()) list += ",";
        list += "{\"Nick\":\"광부" + std::to_string(i) + "\",\"Num\":\"" + std::to_string(i) +
                "\",\"Text\":\"오늘 비트코인 채굴 잘 되네요 " + std::to_string(i) + "\"}";
    }
    return "{\"List\":[" + list + "]}";
}

std::string RunName(const char* name, const benchmark::State& state) {
    return std::string(name) + "/threads:" + std::to_string(state.threads());
}

// Sends `request` once per iteration on this thread's connection to `port` and records
// latencies.
void Measure(benchmark::State& state, const std::string& name, int port,
             const std::string& request) {
    if (state.thread_index() == 0) AllResults().Clear(name);
    BenchClient client(port);
    std::vector<double> samples;
    samples.reserve(1 << 16);
    const auto first = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = client.Exchange(request);
        const auto end = std::chrono::steady_clock::now();
        if (status != 200) {
            state.SkipWithError("a request failed");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
    state.SetItemsProcessed(state.iterations());
    AllResults().Add(name, samples, seconds);
}

bool ServerStarted(benchmark::State& state) {
    if (Server().Started()) return true;
    state.SkipWithError("the server did not start");
    return false;
}

const std::string kGetBoard = "GET " + kBoardPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

void GetBoardFile(benchmark::State& state) {
    if (!ServerStarted(state)) return;
    Measure(state, RunName("GetBoardFile", state), Server().Port(), kGetBoard);
}

const httplib::Params& BoardPost() {
    static const httplib::Params form{{"file", "TXT/FreeBoard_jpy.txt"}, {"data", BoardDocument()}};
    return form;
}

const std::string& PostBoard() {
    static const std::string body = httplib::detail::params_to_query_str(BoardPost());
    static const std::string request =
        "POST /Dravel/set_text.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    return request;
}

void PostSetText(benchmark::State& state) {
    if (!ServerStarted(state)) return;
    Measure(state, RunName("PostSetText", state), Server().Port(), PostBoard());
}

void PostSetTextToPhp(benchmark::State& state) {
    if (!Php().Serving()) {
        state.SkipWithError("php-fpm or nginx is not installed or did not start");
        return;
    }
    Measure(state, RunName("PostSetTextToPhp", state), Php().Port(), PostBoard());
}

void GetBoardFileFromRedis(benchmark::State& state) {
    if (!RedisServer().Started()) {
        state.SkipWithError("redis-server is not installed or the server did not start");
        return;
    }
    Measure(state, RunName("GetBoardFileFromRedis", state), RedisServer().Port(), kGetBoard);
}

void PostSetTextToRedis(benchmark::State& state) {
    if (!RedisServer().Started()) {
        state.SkipWithError("redis-server is not installed or the server did not start");
        return;
    }
    Measure(state, RunName("PostSetTextToRedis", state), RedisServer().Port(), PostBoard());
}

void GetBoardFileBesideIdleCrowd(benchmark::State& state) {
    if (!ServerStarted(state)) return;
    static std::unique_ptr<IdleCrowd> crowd;
    static std::atomic<int> opened{0};
    if (state.thread_index() == 0 && !crowd) {
        crowd = std::make_unique<IdleCrowd>(Server().Port());
        opened = crowd->Opened();
    }
    // The benchmark library starts the threads together; thread 0 opens the crowd first.
    while (opened == 0) std::this_thread::sleep_for(1ms);
    if (opened != kIdleConnections) {
        state.SkipWithError("the idle connections could not all be opened");
        return;
    }
    Measure(state, RunName("GetBoardFileBeside10000Idle", state), Server().Port(), kGetBoard);
}

void GetBoardFileFromNginx(benchmark::State& state) {
    if (!Nginx().Serving()) {
        state.SkipWithError("nginx is not installed or did not start");
        return;
    }
    Measure(state, RunName("GetBoardFileFromNginx", state), Nginx().Port(), kGetBoard);
}

BENCHMARK(GetBoardFile)->Threads(8)->Threads(64)->UseRealTime();
BENCHMARK(PostSetText)->Threads(8)->Threads(64)->UseRealTime();
BENCHMARK(GetBoardFileFromRedis)->Threads(8)->Threads(64)->UseRealTime();
BENCHMARK(PostSetTextToRedis)->Threads(8)->Threads(64)->UseRealTime();
BENCHMARK(GetBoardFileBesideIdleCrowd)->Threads(8)->UseRealTime();
BENCHMARK(GetBoardFileFromNginx)->Threads(8)->UseRealTime();
BENCHMARK(PostSetTextToPhp)->Threads(8)->UseRealTime();

// The resident memory of process `pid` (0: this one), in MB.
double ResidentMegabytes(pid_t pid = 0) {
    std::ifstream status(pid == 0 ? std::string("/proc/self/status")
                                  : "/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The dravel-server program built beside this benchmark, run on a free port with a data
// folder of its own, so that its memory is the server's alone.
class ServerProcess {
  public:
    ServerProcess() {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "dravel-server";
        if (access(program.c_str(), X_OK) != 0) return;
        folder_ = MakeTempFolder();
        port_ = dravel::test::FreePort();
        // Its log goes to its data folder only.
        process_ = std::make_unique<PeerProcess>(
            std::vector<std::string>{program.string(), "--port", std::to_string(port_),
                                     "--data-dir", folder_.string()},
            SIGTERM, true);
        AwaitServing([this] { return Serving(); });
    }
    ~ServerProcess() {
        process_.reset();
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }
    bool Serving() const { return process_ && ServesBoard(port_); }
    int Port() const { return port_; }
    pid_t Pid() const { return process_->Pid(); }

  private:
    fs::path folder_;
    int port_ = 0;
    std::unique_ptr<PeerProcess> process_;
};

// 200 clients each sending 1 MB of request line without a newline, 200 sending header
// lines that never end and 200 sending a body past its limit, all at once.
void RunHostileClients(int port) {
    const std::string line = "GET /" + std::string(1 << 20, 'a');
    std::string headers = "GET / HTTP/1.1\r\n";
    while (headers.size() < (1u << 20)) headers += "X-Filler: yyyyyyyyyyyyyyyyyyyy\r\n";
    const std::string body =
        "POST /Dravel/set_text.php HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n" +
        std::string(1 << 20, 'x');
    std::vector<std::thread> clients;
    for (int i = 0; i < 600; ++i) {
        const std::string& bytes = i % 3 == 0 ? line : i % 3 == 1 ? headers : body;
        clients.emplace_back([&bytes, port] {
            const int fd = ConnectTo(port);
            if (fd < 0) return;
            send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            char reply[512];
            while (recv(fd, reply, sizeof reply, 0) > 0) {
            }
            close(fd);
        });
    }
    for (std::thread& client : clients) client.join();
}

// The memory of the server on `port` in process `pid` before, during and after the
// hostile clients: 1.5 s after them, and once the server gave back what the burst freed
// (it looks once a second).
void HostileMemory(const char* what, int port, pid_t pid) {
    const double before = ResidentMegabytes(pid);
    std::atomic<bool> done{false};
    double peak = before;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, ResidentMegabytes(pid));
            std::this_thread::sleep_for(5ms);
        }
    });
    RunHostileClients(port);
    std::this_thread::sleep_for(1500ms);
    done = true;
    sampler.join();
    const double after = ResidentMegabytes(pid);
    std::this_thread::sleep_for(2s);
    std::printf(
        "Memory of %s: %.1f MB before, %.1f MB at most during 600 hostile clients, %.1f MB "
        "1.5 s after, %.1f MB 3.5 s after\n",
        what, before, peak, after, ResidentMegabytes(pid));
}

void HostileMemory() {
    if (Server().Started()) {
        HostileMemory("this process (server and clients)", Server().Port(), 0);
    }
    const ServerProcess alone;
    if (!alone.Serving()) {
        std::printf("dravel-server: not built beside the benchmark; its memory is skipped\n");
        return;
    }
    // Idle is after it served: each event loop's first request gives its thread the
    // allocator arena it keeps.
    std::vector<std::thread> clients;
    for (int i = 0; i < 64; ++i) {
        clients.emplace_back([&alone] {
            httplib::Client client("127.0.0.1", alone.Port());
            for (int n = 0; n < 16; ++n) client.Get(kBoardPath);
        });
    }
    for (std::thread& client : clients) client.join();
    std::this_thread::sleep_for(1500ms);
    HostileMemory("dravel-server alone, first run", alone.Port(), alone.Pid());
    HostileMemory("dravel-server alone, second run", alone.Port(), alone.Pid());
}

void PrintRatio(const char* what, double ours, double peer, const char* peerName) {
    if (ours <= 0 || peer <= 0) return;
    std::printf("%s: %.2f x %s\n", what, ours / peer, peerName);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dravel::platform::Log::SetQuiet(true);
    benchmark::RunSpecifiedBenchmarks();
    AllResults().Print();
    PrintRatio("GETs at 8 connections", AllResults().Rate("GetBoardFile/threads:8"),
               AllResults().Rate("GetBoardFileFromNginx/threads:8"), "nginx (one worker)");
    PrintRatio("POSTs at 8 connections", AllResults().Rate("PostSetText/threads:8"),
               AllResults().Rate("PostSetTextToPhp/threads:8"), "PHP (php-fpm, 16 workers)");
    for (const char* threads : {"8", "64"}) {
        const std::string suffix = std::string("/threads:") + threads;
        PrintRatio(("Redis store, POSTs at " + std::string(threads) + " connections").c_str(),
                   AllResults().Rate("PostSetTextToRedis" + suffix),
                   AllResults().Rate("PostSetText" + suffix), "the folder store");
        PrintRatio(("Redis store, GETs at " + std::string(threads) + " connections").c_str(),
                   AllResults().Rate("GetBoardFileFromRedis" + suffix),
                   AllResults().Rate("GetBoardFile" + suffix), "the folder store");
    }
    HostileMemory();
    benchmark::Shutdown();
    return 0;
}
