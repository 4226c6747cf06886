// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Turns downloaded PNG, JPEG, GIF and BMP files into RGBA pixels on a worker thread of
// its own, so that no frame waits for a decode. A file that is not such a
// picture, or whose header gives more than kMaxSide pixels on a side, comes
// back as a failure with the reason; the size is read before any decoding.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace dravel::platform {

struct DecodedImage {
    std::uint64_t id = 0;  // unique while the program runs
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top down
};

// The picture, or why there is none.
using DecodeResult = std::variant<std::shared_ptr<const DecodedImage>, std::string>;

class ImageDecoder {
  public:
    static constexpr int kMaxSide = 1024;

    ImageDecoder();
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // The decoder pictures from URLs share.
    static ImageDecoder& Shared();

    std::future<DecodeResult> Decode(std::string bytes);
    // Decodes on the calling thread.
    static DecodeResult DecodeNow(const std::string& bytes);

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<DecodeResult()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace dravel::platform
