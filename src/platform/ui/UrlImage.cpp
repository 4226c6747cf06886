// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/UrlImage.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace dravel::platform {

// Loading runs in two polled stages: SetUrl starts the request, then Update passes the finished
// body to the decoder and later collects the image. A new address drops both stages and the old
// image.
void UrlImage::SetUrl(std::string url) {
    if (url == url_) return;
    url_ = std::move(url);
    image_.reset();
    decoding_ = {};
    request_ = url_.empty() ? nullptr : engine().Http().Get(url_);
}

void UrlImage::Update() {
    if (request_ != nullptr && request_->Done()) {
        // request_ is emptied before the checks, so a failure is logged once, not every frame.
        const std::shared_ptr<HttpRequest> request = std::move(request_);
        request_.reset();
        if (!request->Succeeded()) return Fail(request->Error());
        if (request->Status() >= 400) return Fail("status " + std::to_string(request->Status()));
        if (request->Text().size() > kMaxBytes) return Fail("the file is too large");
        decoding_ = ImageDecoder::Shared().Decode(request->Text());
    }
    // A zero wait only polls, so the frame does not block. get() leaves the future invalid, so the
    // result is taken once and Loading() turns false.
    if (decoding_.valid() &&
        decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        DecodeResult result = decoding_.get();
        if (auto* image = std::get_if<std::shared_ptr<const DecodedImage>>(&result)) {
            image_ = std::move(*image);
        } else {
            Fail(std::get<std::string>(result));
        }
    }
}

void UrlImage::Fail(const std::string& reason) {
    Log::Write("Image from " + url_ + " not shown: " + reason);
}

}  // namespace dravel::platform
