// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/AtomicFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/io/Log.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

// Replaces, reads and sets aside files below one root. Write and Publish both end in WriteFile,
// which fills a temporary file and renames it over the target; Write adds a per-file state, so
// that concurrent callers share disk writes, and waits for the disk, while Publish does neither.
// WriteFile leaves the reason for a failure in errno, which its callers turn into a log line. The
// names of temporaries carry the process id, from which RemoveLeftTemporaries tells whether their
// writer still runs.
std::atomic<unsigned long> temporaryCounter{0};

std::string ErrorText() { return std::strerror(errno); }

constexpr std::string_view kTemporaryMark = ".tmp-";

// ".<name>.tmp-<pid>-<n>" in `folder`.
fs::path TemporaryPathFor(const fs::path& path, const fs::path& folder) {
    // The counter keeps names apart between the threads of one process, the process id between
    // processes.
    const unsigned long n = temporaryCounter.fetch_add(1);
    return folder / ("." + path.filename().string() + std::string(kTemporaryMark) +
                     std::to_string(::getpid()) + "-" + std::to_string(n));
}

// True for ".<name>.tmp-<pid>-<n>" when process <pid> no longer runs.
bool IsLeftTemporary(const std::string& name) {
    // The last mark counts, since the file's own name may contain one too: ".a.json.tmp-812-3"
    // leaves "812-3", and parsing stops at the dash with pid 812.
    const size_t mark = name.rfind(kTemporaryMark);
    if (name.empty() || name.front() != '.' || mark == std::string::npos) return false;
    const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // Zero and negative ids are refused because kill would take them for process groups, not for
    // one process.
    if (error != std::errc() || end == rest.data() || *end != '-' || pid <= 0) return false;
    // Signal 0 delivers nothing and only checks that the process exists. Failing with EPERM means
    // that it runs under another user, so only ESRCH marks the file as left behind.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        // A signal arrived before any byte was written, so the same call is made again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // A write may take only part of the content; the loop goes on with the rest.
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The fsync of a file does not cover its directory entry, so a rename lasts through a crash only
// once the folder is synced too.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

AtomicFileStore::AtomicFileStore(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> AtomicFileStore::Resolve(const fs::path& relative) const {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Whole parts are compared, so "a/../b" is refused while a name such as "a..b" passes.
    for (const fs::path& part : relative) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    return root_ / relative;
}

// The reference stays valid after the lock is released: a std::map never moves its elements, and
// no entry is erased.
AtomicFileStore::FileState& AtomicFileStore::StateFor(const fs::path& path) {
    std::lock_guard lock(statesMutex_);
    return states_[path.string()];
}

bool AtomicFileStore::Write(const fs::path& relative, std::string_view content, fs::perms mode) {
    const std::optional<fs::path> path = Resolve(relative);
    if (!path) {
        Log::Write("File store: refused the path " + relative.string());
        return false;
    }
    FileState& state = StateFor(*path);
    std::unique_lock lock(state.mutex);
    // The caller's place in the queue. Say A takes 1 and starts writing, then B and C take 2 and
    // 3, C replacing B's pending text. When A is done, whichever of them wakes first writes C's
    // document up to 3, and the other finds writtenUpTo at 3 and returns without a disk write.
    const std::uint64_t generation = ++state.requested;
    state.pending.assign(content);
    state.pendingMode = mode;
    while (state.writtenUpTo < generation) {
        if (state.writing) {
            state.written.wait(lock);
            continue;
        }
        // The newest document stands for every generation handed in so far.
        state.writing = true;
        const std::uint64_t upTo = state.requested;
        // Taken out under the lock, so that later callers can fill pending again while this
        // document is being written.
        const std::string document = std::move(state.pending);
        const fs::perms documentMode = state.pendingMode;
        // Holding the lock through the disk write would keep other callers from handing in their
        // documents, and nothing would be served together.
        lock.unlock();
        const bool ok =
            WriteFile(*path, path->parent_path(), document, documentMode, Durability::kOnDisk);
        if (!ok) Log::Write("File store: cannot write " + relative.string() + ": " + ErrorText());
        lock.lock();
        state.writing = false;
        // Advances after a failed write too, so the callers it stood for return false instead of
        // trying again one by one.
        state.writtenUpTo = upTo;
        state.lastWriteOk = ok;
        state.written.notify_all();
    }
    return state.lastWriteOk;
}

bool AtomicFileStore::Publish(const fs::path& relative, std::string_view content, fs::perms mode) {
    const std::optional<fs::path> path = Resolve(relative);
    if (path && WriteFile(*path, root_, content, mode, Durability::kVisible)) return true;
    Log::Write("File store: cannot publish " + relative.string() + ": " + ErrorText());
    return false;
}

bool AtomicFileStore::WriteFile(const fs::path& path, const fs::path& temporaryFolder,
                                std::string_view content, fs::perms mode, Durability durability) {
    const bool onDisk = durability == Durability::kOnDisk;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) {
        // The filesystem library reports through error, while callers read the reason from errno.
        errno = error.value();
        return false;
    }
    const fs::path temporary = TemporaryPathFor(path, temporaryFolder);
    const auto bits = static_cast<mode_t>(mode);
    // O_EXCL fails if the name already exists, so an existing file is never written into.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bits);
    if (fd < 0) return false;
    // The mode given to open is cut down by the umask, so fchmod sets it exactly. The content is
    // synced before the rename; otherwise a crash could leave the final name on a file whose data
    // never reached the disk.
    const bool written =
        ::fchmod(fd, bits) == 0 && WriteAll(fd, content) && (!onDisk || ::fsync(fd) == 0);
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // If the content was written, the rename failed and errno is its own; otherwise the value
        // saved before close counts. It is put back after unlink, which may change it.
        const int failure = written ? errno : savedErrno;
        ::unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    // A failed folder sync returns false although readers already see the new document.
    return !onDisk || SyncFolder(path.parent_path());
}

std::optional<std::string> AtomicFileStore::Read(const fs::path& relative) const {
    const std::optional<fs::path> path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on file, so it reads as an empty string and not
    // as absent.
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

bool AtomicFileStore::Exists(const fs::path& relative) const {
    const std::optional<fs::path> path = Resolve(relative);
    std::error_code error;
    return path && fs::exists(*path, error);
}

size_t AtomicFileStore::RemoveLeftTemporaries() {
    size_t removed = 0;
    std::error_code error;
    // A root that cannot be opened sets error at once, so the loop is not entered and the result
    // is 0.
    for (auto entry = fs::recursive_directory_iterator(root_, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error) && IsLeftTemporary(entry->path().filename().string()) &&
            fs::remove(entry->path(), error)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Write("File store: removed " + std::to_string(removed) +
                   " temporary files left by a stopped writer");
    }
    return removed;
}

std::optional<fs::path> AtomicFileStore::KeepAside(const fs::path& relative) {
    const std::optional<fs::path> path = Resolve(relative);
    if (!path) return std::nullopt;
    std::lock_guard lock(StateFor(*path).mutex);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    fs::path aside = *path;
    // Appends to the file name itself, so "a.json" becomes "a.json.broken-1700000000" in the same
    // folder.
    aside += ".broken-" + std::to_string(seconds.count());
    std::error_code error;
    fs::rename(*path, aside, error);
    if (error) {
        Log::Write("File store: cannot keep aside " + relative.string() + ": " + error.message());
        return std::nullopt;
    }
    Log::Write("File store: kept the unreadable " + relative.string() + " as " +
               aside.filename().string());
    return aside;
}

}  // namespace dravel::services
