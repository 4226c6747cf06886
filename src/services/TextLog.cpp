// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/TextLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>

#include "platform/io/Log.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

// The file starts with a header: magic, epoch, checksum of both. Each record is its
// body's length, the checksum of epoch, length and body, then the body: the name's
// length, the name, the document. A zero length ends the log.
constexpr std::string_view kMagic = "DRAVLOG1";
// Magic (8), epoch (8) and checksum (4) take 20 bytes; zeros fill the rest, so the first record is
// at byte 32.
constexpr size_t kHeaderSize = 32;
constexpr size_t kRecordHeaderSize = 8;
constexpr size_t kEndMarkSize = 4;
constexpr size_t kNameLengthSize = 2;

// CRC-32 in its reflected form. Because `crc` is inverted on entry and on return, a result can be
// passed back in to continue: Checksum(Checksum(0, a), b) equals the checksum of a followed by b.
// Records use this to cover epoch, length and body without joining them.
std::uint32_t Checksum(std::uint32_t crc, std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ ((value & 1) ? 0xEDB88320u : 0);
            entries[i] = value;
        }
        return entries;
    }();
    crc = ~crc;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Writes the lowest byte first on any host, so a 32-bit 17 becomes 11 00 00 00 in hexadecimal.
template <typename Number>
void Put(std::string& out, Number value) {
    for (size_t i = 0; i < sizeof(Number); ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// Reverses Put. Each byte passes through unsigned char so that values from 0x80 up are not
// sign-extended. The caller must make sure that sizeof(Number) bytes exist at `at`.
template <typename Number>
Number Get(std::string_view bytes, size_t at) {
    Number value = 0;
    for (size_t i = 0; i < sizeof(Number); ++i) {
        value |= static_cast<Number>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// The epoch is summed but not stored in a record, so a record left from an earlier epoch fails its
// checksum even though its own bytes are intact.
std::string EpochAndLength(std::uint64_t epoch, std::uint32_t length) {
    std::string bytes;
    Put(bytes, epoch);
    Put(bytes, length);
    return bytes;
}

std::string Header(std::uint64_t epoch) {
    std::string header(kMagic);
    Put(header, epoch);
    // The sum is taken over the 16 bytes present so far, before Put appends it.
    Put(header, Checksum(0, header));
    header.resize(kHeaderSize, '\0');
    return header;
}

// Drawing the old epoch again would make the records left in the file check once more, so an equal
// draw is repeated.
std::uint64_t NewEpoch(std::uint64_t old) {
    static std::mt19937_64 random{std::random_device{}()};
    std::uint64_t epoch = random();
    while (epoch == old) epoch = random();
    return epoch;
}

// pwrite may store fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// where it stopped. On false, part of `bytes` may already be in the file.
bool WriteAt(int fd, std::string_view bytes, size_t at) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
        at += static_cast<size_t>(written);
    }
    return true;
}

// Returns fewer than `size` bytes when the file ends early or a read fails.
std::string ReadWhole(int fd, size_t size) {
    std::string bytes(size, '\0');
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::unique_ptr<TextLog> TextLog::Open(const fs::path& path, size_t capacity) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Write("Stand-in services: cannot open the write log " + path.string() + ": " +
                   std::strerror(errno));
        return nullptr;
    }
    // LOCK_NB makes a second server fail at once instead of waiting. The lock lasts until the
    // descriptor is closed, so it also goes away when the process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        Log::Write("Stand-in services: another server uses the write log " + path.string());
        ::close(fd);
        return nullptr;
    }
    struct stat status {};
    const size_t size = ::fstat(fd, &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
    // From here the log owns `fd`, and the failure return below closes it through the destructor.
    std::unique_ptr<TextLog> log(new TextLog(fd, path, size));
    if (!log->Read() || !log->Grow(capacity)) {
        Log::Write("Stand-in services: cannot use the write log " + path.string() + ": " +
                   std::strerror(errno));
        return nullptr;
    }
    return log;
}

TextLog::TextLog(int fd, fs::path path, size_t capacity)
    : fd_(fd), path_(std::move(path)), capacity_(capacity) {}

TextLog::~TextLog() { ::close(fd_); }

bool TextLog::Read() {
    const std::string bytes = ReadWhole(fd_, capacity_);
    if (bytes.size() < kHeaderSize || bytes.compare(0, kMagic.size(), kMagic) != 0) {
        // An empty or all-zero file is simply new, so the message is kept for files that held
        // something else.
        if (bytes.find_first_not_of('\0') != std::string::npos) {
            Log::Write("Stand-in services: the write log " + path_.string() +
                       " has no readable start; it is started anew");
        }
        end_ = 0;  // a new log: Restart writes the first header
        return true;
    }
    epoch_ = Get<std::uint64_t>(bytes, kMagic.size());
    const std::uint32_t headerSum = Get<std::uint32_t>(bytes, kMagic.size() + 8);
    if (Checksum(0, std::string_view(bytes).substr(0, kMagic.size() + 8)) != headerSum) {
        Log::Write("Stand-in services: the write log " + path_.string() +
                   " has a torn start; it is started anew");
        end_ = 0;
        return true;
    }
    size_t at = kHeaderSize;
    while (at + kEndMarkSize <= bytes.size()) {
        const std::uint32_t length = Get<std::uint32_t>(bytes, at);
        if (length == 0) break;
        // The length comes from the file and may be garbage, so it is checked against the bytes
        // read before the body is cut out.
        const bool fits =
            length >= kNameLengthSize && at + kRecordHeaderSize + length <= bytes.size();
        const std::string_view body =
            fits ? std::string_view(bytes).substr(at + kRecordHeaderSize, length)
                 : std::string_view();
        const size_t nameLength = fits ? Get<std::uint16_t>(body, 0) : 0;
        // The order matters: a failed `fits` ends the test before the checksum is read at `at +
        // 4`, which could lie past the end. The name check keeps the substr calls below within the
        // body.
        if (!fits || kNameLengthSize + nameLength > length ||
            Checksum(Checksum(0, EpochAndLength(epoch_, length)), body) !=
                Get<std::uint32_t>(bytes, at + 4)) {
            Log::Write("Stand-in services: ignored a torn record at byte " + std::to_string(at) +
                       " of the write log and everything after it");
            break;
        }
        recovered_.push_back({std::string(body.substr(kNameLengthSize, nameLength)),
                              std::string(body.substr(kNameLengthSize + nameLength))});
        // A 5-byte name with a 10-byte document has length 2 + 5 + 10 = 17, so a record at byte 32
        // is followed by the next at 32 + 8 + 17 = 57.
        at += kRecordHeaderSize + length;
    }
    // This is the offset of the end mark or of the first record that failed, so the next Add
    // writes over it.
    end_ = at;
    return true;
}

bool TextLog::Grow(size_t capacity) {
    if (capacity <= capacity_) return true;
    const std::string zeros(size_t{1} << 20, '\0');
    // Writes real zeros in steps of 1 MiB, the last one cut to size: growing from 0 to 2.5 MiB
    // writes 1, 1 and 0.5 MiB.
    for (size_t at = capacity_; at < capacity; at += zeros.size()) {
        if (!WriteAt(fd_, std::string_view(zeros).substr(0, std::min(zeros.size(), capacity - at)),
                     at)) {
            return false;
        }
    }
    // The file's size has changed, so this is a full fsync. capacity_ moves only after it
    // succeeds, which keeps Fits to space known to be on disk.
    if (::fsync(fd_) != 0) return false;
    capacity_ = capacity;
    return true;
}

size_t TextLog::SizeOf(const std::vector<Record>& records) {
    size_t size = 0;
    for (const Record& record : records) {
        size += kRecordHeaderSize + kNameLengthSize + record.name.size() + record.document.size();
    }
    return size;
}

bool TextLog::Fits(const std::vector<Record>& records) const {
    // An end_ of 0 means there is no valid header yet, so Add refuses everything until Restart has
    // written one. The end mark is counted because each Add writes one.
    return end_ >= kHeaderSize && end_ + SizeOf(records) + kEndMarkSize <= capacity_;
}

std::string TextLog::Encode(const std::vector<Record>& records) const {
    std::string bytes;
    bytes.reserve(SizeOf(records) + kEndMarkSize);
    for (const Record& record : records) {
        std::string body;
        Put(body, static_cast<std::uint16_t>(record.name.size()));
        body += record.name;
        body += record.document;
        const auto length = static_cast<std::uint32_t>(body.size());
        Put(bytes, length);
        Put(bytes, Checksum(Checksum(0, EpochAndLength(epoch_, length)), body));
        bytes += body;
    }
    // One mark closes the whole group. It stops the reader even where older bytes follow.
    Put(bytes, std::uint32_t{0});
    return bytes;
}

bool TextLog::Add(const std::vector<Record>& records) {
    if (!Fits(records)) return false;
    const std::string bytes = Encode(records);
    // On failure end_ stays put, so a later Add writes over the partial bytes.
    if (!WriteAt(fd_, bytes, end_)) return false;
    end_ += bytes.size() - kEndMarkSize;  // the next records overwrite the end mark
    return true;
}

bool TextLog::Sync() { return ::fdatasync(fd_) == 0; }

bool TextLog::Restart(size_t room) {
    const size_t needed = kHeaderSize + room + kEndMarkSize;
    // Growth at least doubles the file, to keep it rare: with 4 MiB held and 5 MiB needed it
    // becomes 8 MiB.
    if (needed > capacity_ && !Grow(std::max(needed, 2 * capacity_))) return false;
    const std::uint64_t epoch = NewEpoch(epoch_);
    std::string start = Header(epoch);
    // Header and end mark go out in one 36-byte write. Without the mark, the reader would take an
    // old record's length at byte 32 for the start of a torn record.
    Put(start, std::uint32_t{0});
    if (!WriteAt(fd_, start, 0) || ::fdatasync(fd_) != 0) return false;
    epoch_ = epoch;
    // Only the write position returns to the start; recovered_ still holds what was read at open.
    end_ = kHeaderSize;
    return true;
}

}  // namespace dravel::services
