// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A picture loaded from a web address (offer icons) through the game's HTTP
// client. It shows its placeholder picture until the file has arrived and
// been decoded off the frame thread, then the downloaded picture; a failed
// download, a file over kMaxBytes or one that is not a picture is logged and
// keeps the placeholder.

#include <future>
#include <memory>
#include <string>

#include "platform/render/ImageDecoder.h"
#include "platform/ui/Sprite.h"

namespace dravel::platform {

class HttpRequest;

class UrlImage : public Sprite {
  public:
    static constexpr size_t kMaxBytes = 512 * 1024;

    UrlImage() { SetPicture("Slot"); }

    const std::string& Url() const { return url_; }
    // Starts loading `url`; an empty one keeps the placeholder.
    void SetUrl(std::string url);
    // The downloaded picture once decoded; null until then or after a failure.
    const DecodedImage* Image() const { return image_.get(); }
    bool Loading() const { return request_ != nullptr || decoding_.valid(); }

    void Update() override;

  private:
    void Fail(const std::string& reason);

    std::string url_;
    std::shared_ptr<HttpRequest> request_;
    std::future<DecodeResult> decoding_;
    std::shared_ptr<const DecodedImage> image_;
};

}  // namespace dravel::platform
