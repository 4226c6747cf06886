// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dravel::app {

// Opens the lock file, making it if needed, and asks for its lock without waiting; the descriptor
// then belongs to the returned object, whose destructor closes it and so frees the lock.
std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& dataDir,
                                                   std::string& error) {
    const std::filesystem::path file = dataDir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Built before the close below, which may change errno.
        error = errno == EWOULDBLOCK
                    ? "the data folder " + dataDir.string() + " is in use by another game"
                    : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

// The source is left at -1, so its destructor does not close the descriptor and drop the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace dravel::app
