// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/ImageDecoder.h"

#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <optional>

#include "platform/render/SdlDeleter.h"

namespace dravel::platform {
namespace {

// Decodes picture files into tightly packed RGBA, either on the calling thread or through a queue
// served by one worker. Decode wraps the bytes in a task, queues it under the mutex and returns
// its future; Work takes tasks in order and runs them through DecodeNow. DecodeNow reads the size
// from the file's header, checks it against the limit, and only then lets SDL_image decode. The
// mutex guards the queue and the stop flag, while picture ids come from an atomic counter.
std::atomic<std::uint64_t> gNextId{1};

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

using Size = std::pair<std::uint32_t, std::uint32_t>;

// Reads `count` bytes, at most 4, with the highest first: 0x01 0x40 gives 320. The caller must
// have checked that the bytes exist.
std::uint32_t BigEndian(const std::string& bytes, size_t at, size_t count) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        // Without the unsigned cast, a byte above 0x7F could be sign-extended and overwrite the
        // higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The width and height a PNG's header gives; none for other files.
std::optional<Size> PngSize(const std::string& bytes) {
    // 24 bytes reach just past the height, which fills bytes 20 to 23.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return std::nullopt;
    return Size{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

bool IsFrameHeader(unsigned char marker) {
    // The three excluded markers lie in the same range but do not start a frame.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The width and height of a JPEG's first frame header; none for other files.
std::optional<Size> JpegSize(const std::string& bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        return std::nullopt;
    }
    size_t at = 2;
    // A frame header is read up to byte at + 8, so nine bytes must remain.
    while (at + 9 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        // JPEG stores the height before the width, hence the swapped offsets.
        if (IsFrameHeader(marker))
            return Size{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        // A segment's length counts its own two bytes but not the marker's two: a segment at 2
        // with length 16 leads to 20.
        at += 2 + BigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

// The lowest byte comes first: 0x40 0x01 gives 320.
std::uint32_t LittleEndian(const std::string& bytes, size_t at, size_t count) {
    std::uint32_t value = 0;
    for (size_t i = count; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The width and height of a GIF's logical screen; none for other files.
std::optional<Size> GifSize(const std::string& bytes) {
    if (bytes.size() < 10 ||
        (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0))
        return std::nullopt;
    return Size{LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2)};
}

// The width and height a BMP's header gives (a negative height, rows top down,
// counts as its size); none for other files.
std::optional<Size> BmpSize(const std::string& bytes) {
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) return std::nullopt;
    const std::uint32_t header = LittleEndian(bytes, 14, 4);
    // The 12-byte header holds its sizes in 16 bits; the longer headers use 32.
    if (header == 12) return Size{LittleEndian(bytes, 18, 2), LittleEndian(bytes, 20, 2)};
    const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    // Negating as unsigned avoids overflow for the lowest 32-bit value, which becomes 2147483648
    // and is then refused as too large.
    const std::uint32_t rows =
        height < 0 ? 0u - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
    return Size{LittleEndian(bytes, 18, 4), rows};
}

bool TooLarge(std::uint64_t width, std::uint64_t height) {
    // A side of exactly 1024 passes.
    return width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide;
}

}  // namespace

// The worker is the last member declared, so the mutex, queue and flag exist before the thread
// starts using them.
ImageDecoder::ImageDecoder() : worker_([this] { Work(); }) {}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

ImageDecoder& ImageDecoder::Shared() {
    static ImageDecoder decoder;
    return decoder;
}

std::future<DecodeResult> ImageDecoder::Decode(std::string bytes) {
    std::packaged_task<DecodeResult()> job([bytes = std::move(bytes)] { return DecodeNow(bytes); });
    // The future must be taken before the task is moved into the queue.
    std::future<DecodeResult> result = job.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return result;
}

void ImageDecoder::Work() {
    for (;;) {
        std::packaged_task<DecodeResult()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs: those still queued never run, and their futures
            // report a broken promise.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so Decode can queue more files meanwhile. An exception from the
        // job ends up in its future.
        job();
    }
}

DecodeResult ImageDecoder::DecodeNow(const std::string& bytes) {
    // Sizes are known before decoding, so that a small file cannot claim a huge picture.
    std::optional<Size> size;
    for (auto sizeOf : {PngSize, JpegSize, GifSize, BmpSize}) {
        if (!size) size = sizeOf(bytes);
    }
    if (!size) return std::string("not a PNG, JPEG, GIF or BMP picture");
    if (TooLarge(size->first, size->second)) {
        return "a picture of " + std::to_string(size->first) + " x " +
               std::to_string(size->second) + " is too large";
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // SDL reads straight from `bytes` without copying; the 1 makes IMG_Load_RW close the source,
    // even on failure.
    SurfacePtr loaded(source != nullptr ? IMG_Load_RW(source, 1) : nullptr);
    if (!loaded) return std::string("not a picture: ") + IMG_GetError();
    // The decoded size is checked too, since the header reading above is separate from SDL_image's
    // own.
    if (TooLarge(static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h))) {
        return std::string("the picture is larger than its header says");
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::string("could not convert the picture: ") + SDL_GetError();
    auto image = std::make_shared<DecodedImage>();
    image->id = gNextId++;
    image->width = rgba->w;
    image->height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    image->rgba.resize(row * static_cast<size_t>(rgba->h));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be longer than width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image->rgba.data() + row * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    }
    return std::shared_ptr<const DecodedImage>(std::move(image));
}

}  // namespace dravel::platform
