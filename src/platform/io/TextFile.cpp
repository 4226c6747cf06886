// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dravel::platform {

// Opens the path, checks through the open descriptor what kind of thing it is, then gathers its
// bytes in blocks of up to 64 KiB until read returns 0. Using fstat on the descriptor keeps the
// check and the reads on the same object. O_NONBLOCK keeps the open from waiting on a FIFO that
// has no writer.
std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        error = "is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
    } else {
        // Engaged before the first read, so an empty file gives an empty string rather than no
        // value.
        text.emplace();
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = std::strerror(errno);
                // Drops what was read so far: a failure midway gives no partial text.
                text.reset();
                break;
            }
            if (got == 0) break;
            text->append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return text;
}

}  // namespace dravel::platform
