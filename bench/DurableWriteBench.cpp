// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers

// What one durable write of a 1 KB document costs on the disk of the temporary folder:
// an overwrite of a preallocated file with fdatasync, with fsync, synced by the kernel
// as it is written (RWF_DSYNC) and synced past the page cache (O_DIRECT as well), the
// first and the two synced writes also beside a second writer of the same file (do two
// syncs overlap or wait for each other?); an append that grows the file, a file
// replaced whole (temporary file, fsync, rename, fsync of the folder), a rename with
// the folder's fsync alone, and the write log's group of records. Each reports the
// median and 99th percentile of its iterations; the 8 and 64 client POSTs of
// ServerBench wait for one of these per group.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/TextLog.h"

namespace {

namespace fs = std::filesystem;
using dravel::services::AtomicFileStore;
using dravel::services::TextLog;

constexpr size_t kFileSize = size_t{4} << 20;
const std::string kDocument(1024, 'x');

class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "dravel-durable-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    }
    ~Scratch() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    const fs::path& Folder() const { return folder_; }

  private:
    fs::path folder_;
};

// Times each iteration of `write` and reports the median and the 99th percentile.
template <typename Write>
void Time(benchmark::State& state, Write write) {
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!write()) {
            state.SkipWithError("a write failed");
            return;
        }
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[(samples.size() - 1) * 99 / 100];
}

// A file of `kFileSize` zeros, written and synced, so that overwrites change no size.
// Its writes then take `flags` as well (O_DIRECT: past the page cache).
int PreallocatedFile(const fs::path& path, int flags = 0) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string zeros(kFileSize, '\0');
    if (fd < 0 || ::write(fd, zeros.data(), zeros.size()) != static_cast<ssize_t>(zeros.size()) ||
        ::fsync(fd) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | flags) != 0) {
        return -1;
    }
    return fd;
}

template <int (*Sync)(int)>
bool WriteThenSync(int fd, off_t at) {
    return ::pwrite(fd, kDocument.data(), kDocument.size(), at) > 0 && Sync(fd) == 0;
}

bool SyncedWrite(int fd, off_t at) {
    iovec part{const_cast<char*>(kDocument.data()), kDocument.size()};
    return ::pwritev2(fd, &part, 1, at, RWF_DSYNC) > 0;
}

// The place of the next document in one half of the file, behind the one at `at`.
off_t NextInHalf(off_t at) {
    return (at + static_cast<off_t>(kDocument.size())) % static_cast<off_t>(kFileSize / 2 - 4096);
}

// The document in memory aligned for writes past the page cache.
const char* AlignedDocument() {
    static const std::unique_ptr<char, decltype(&std::free)> aligned = [] {
        std::unique_ptr<char, decltype(&std::free)> bytes(
            static_cast<char*>(std::aligned_alloc(4096, kDocument.size())), &std::free);
        std::copy(kDocument.begin(), kDocument.end(), bytes.get());
        return bytes;
    }();
    return aligned.get();
}

// A synced write, past the page cache where the file is opened for it.
bool DirectSyncedWrite(int fd, off_t at) {
    iovec part{const_cast<char*>(AlignedDocument()), kDocument.size()};
    return ::pwritev2(fd, &part, 1, at, RWF_DSYNC) > 0;
}

template <bool (*Overwrite)(int, off_t), int kFlags = 0>
void OverwritePreallocated(benchmark::State& state) {
    const Scratch scratch;
    const int fd = PreallocatedFile(scratch.Folder() / "log", kFlags);
    off_t at = 0;
    Time(state, [&] { return Overwrite(fd, at = NextInHalf(at)); });
    ::close(fd);
}

// The same overwrites while a second thread overwrites the other half of the file
// without pause: whether two syncs of one file overlap or wait for each other.
template <bool (*Overwrite)(int, off_t), int kFlags = 0>
void OverwriteBesideAnotherWriter(benchmark::State& state) {
    const Scratch scratch;
    const int fd = PreallocatedFile(scratch.Folder() / "log", kFlags);
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (off_t at = 0; !done; at = NextInHalf(at))
            Overwrite(fd, static_cast<off_t>(kFileSize / 2) + at);
    });
    off_t at = 0;
    Time(state, [&] { return Overwrite(fd, at = NextInHalf(at)); });
    done = true;
    other.join();
    ::close(fd);
}

void AppendGrowingWithFdatasync(benchmark::State& state) {
    const Scratch scratch;
    const int fd =
        ::open((scratch.Folder() / "log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    Time(state, [&] {
        return ::write(fd, kDocument.data(), kDocument.size()) > 0 && ::fdatasync(fd) == 0;
    });
    ::close(fd);
}

void ReplaceFileWhole(benchmark::State& state) {
    const Scratch scratch;
    AtomicFileStore store(scratch.Folder());
    Time(state, [&] { return store.Write("TXT/FreeBoard_krw.txt", kDocument); });
}

void RenameWithFolderFsync(benchmark::State& state) {
    const Scratch scratch;
    const fs::path temporary = scratch.Folder() / "file.tmp";
    const fs::path target = scratch.Folder() / "file";
    const int folder = ::open(scratch.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && ::write(fd, kDocument.data(), kDocument.size()) > 0;
        if (fd >= 0) ::close(fd);
        state.ResumeTiming();
        if (!written || ::rename(temporary.c_str(), target.c_str()) != 0 || ::fsync(folder) != 0) {
            state.SkipWithError("a rename failed");
            break;
        }
    }
    ::close(folder);
}

// One group of the write log: `state.range(0)` records of 1 KB, then its sync.
void WriteLogGroup(benchmark::State& state) {
    const Scratch scratch;
    const std::unique_ptr<TextLog> log = TextLog::Open(scratch.Folder() / "write.log");
    if (!log || !log->Restart()) {
        state.SkipWithError("the log cannot be opened");
        return;
    }
    const std::vector<TextLog::Record> group(static_cast<size_t>(state.range(0)),
                                             {"TXT/FreeBoard_krw.txt", kDocument});
    Time(state, [&] {
        if (!log->Fits(group) && !log->Restart()) return false;
        return log->Add(group) && log->Sync();
    });
}

BENCHMARK(OverwritePreallocated<WriteThenSync<::fdatasync>>)
    ->Name("OverwritePreallocatedFdatasync")
    ->UseRealTime();
BENCHMARK(OverwritePreallocated<WriteThenSync<::fsync>>)
    ->Name("OverwritePreallocatedFsync")
    ->UseRealTime();
BENCHMARK(OverwritePreallocated<SyncedWrite>)
    ->Name("OverwritePreallocatedSyncedWrite")
    ->UseRealTime();
BENCHMARK(OverwritePreallocated<DirectSyncedWrite, O_DIRECT>)
    ->Name("OverwritePreallocatedDirectSyncedWrite")
    ->UseRealTime();
BENCHMARK(OverwriteBesideAnotherWriter<WriteThenSync<::fdatasync>>)
    ->Name("OverwritePreallocatedFdatasyncBesideAnotherWriter")
    ->UseRealTime();
BENCHMARK(OverwriteBesideAnotherWriter<SyncedWrite>)
    ->Name("OverwritePreallocatedSyncedWriteBesideAnotherWriter")
    ->UseRealTime();
BENCHMARK(OverwriteBesideAnotherWriter<DirectSyncedWrite, O_DIRECT>)
    ->Name("OverwritePreallocatedDirectSyncedWriteBesideAnotherWriter")
    ->UseRealTime();
BENCHMARK(AppendGrowingWithFdatasync)->UseRealTime();
BENCHMARK(ReplaceFileWhole)->UseRealTime();
BENCHMARK(RenameWithFolderFsync)->UseRealTime();
BENCHMARK(WriteLogGroup)->Arg(1)->Arg(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
