// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's real HTTP backend: libcurl's multi interface, driven from Poll()
// once per frame on the main thread, never blocking and with no threads of its
// own. Every transfer is bounded by HttpLimits (timeouts, low-speed cut,
// redirects, reply size); only http and https are spoken, HTTPS verifies the
// peer against the system certificate store.

#include <curl/curl.h>

#include <memory>
#include <unordered_map>

#include "platform/net/HttpLimits.h"
#include "platform/net/HttpTransport.h"

namespace dravel::platform {

class CurlHttpTransport final : public HttpTransport {
  public:
    explicit CurlHttpTransport(HttpLimits limits = {});
    // Requests still running fail with "request cancelled".
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpForm& form) override;
    void Poll() override;
    size_t Pending() const override { return transfers_.size(); }

  private:
    struct Transfer;
    struct MultiCleanup {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    struct ListCleanup {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    // Sets up and adds one transfer; a request that cannot start fails at once.
    std::shared_ptr<HttpRequest> Start(const std::string& url, const HttpForm* form);
    bool Configure(Transfer& transfer, const std::string& url, bool post) const;
    // Completes the requests whose transfers have ended; returns how many.
    size_t FinishDone();
    void Finish(CURL* easy, CURLcode result);
    // Ends every running transfer with `error`.
    void FailAll(const std::string& error);

    HttpLimits limits_;
    std::unique_ptr<CURLM, MultiCleanup> multi_;
    std::unique_ptr<curl_slist, ListCleanup> headers_;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace dravel::platform
