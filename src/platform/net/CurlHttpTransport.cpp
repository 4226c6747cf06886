// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/net/CurlHttpTransport.h"

#include <array>
#include <climits>
#include <optional>
#include <utility>

#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Runs HTTP exchanges on one libcurl multi handle. Get and Post go through Start, which builds a
// Transfer, configures its easy handle and files it in transfers_ under that handle. Poll drives
// the multi handle, and FinishDone passes each ended transfer to Finish, which settles the request
// shared with the caller. Until then the reply body gathers in the Transfer. An easy handle has to
// leave the multi handle before it is cleaned up, so Finish and FailAll remove it first.
struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

bool GlobalInit() {
    // The function-local static runs the global set-up once per process, however many transports
    // are made, and keeps its result for later calls.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

std::optional<std::string> Escape(CURL* easy, const std::string& text) {
    // curl_easy_escape takes the length as an int, so a longer text would be cut or turned
    // negative by the cast. A length of 0 makes it call strlen, which is right for an empty
    // std::string because data() ends in a null character.
    if (text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return std::nullopt;
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// "key=value&key=value" in the order given, every byte outside A-Z a-z 0-9 -._~
// percent-encoded.
std::optional<std::string> EncodeForm(CURL* easy, const HttpForm& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        const auto k = Escape(easy, key);
        const auto v = Escape(easy, value);
        if (!k || !v) return std::nullopt;
        // Even an empty key and value leave "=" in the body, so this test holds from the second
        // field on.
        if (!body.empty()) body += '&';
        body += *k;
        body += '=';
        body += *v;
    }
    return body;
}

}  // namespace

// The state of one exchange while libcurl works on it. libcurl holds raw pointers to this object,
// its error buffer and its post data, so it lives on the heap and must keep its address until the
// easy handle has left the multi handle.
struct CurlHttpTransport::Transfer {
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::shared_ptr<HttpRequest> request;
    std::string postFields;
    std::string body;
    size_t maxBytes = 0;
    bool overCap = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    // The reply cap is enforced here, on the bytes as they arrive; a short count
    // makes libcurl abort the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Compares with the room left, which cannot wrap because the body never grows past
        // maxBytes. With a cap of 1048576 and 1048000 bytes held, 576 more fit and 577 end the
        // transfer.
        if (bytes > transfer.maxBytes - transfer.body.size()) {
            transfer.overCap = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // The cap comes first because a transfer stopped by Write would otherwise be reported as a
    // plain write error. Next comes libcurl's detailed message, and its general text for the code
    // when that buffer is empty.
    std::string ErrorText(CURLcode result) const {
        if (overCap || result == CURLE_FILESIZE_EXCEEDED) {
            return "reply larger than " + std::to_string(maxBytes) + " bytes";
        }
        if (errorText[0] != '\0') return errorText.data();
        return curl_easy_strerror(result);
    }
};

CurlHttpTransport::CurlHttpTransport(HttpLimits limits) : limits_(std::move(limits)) {
    // Returning here leaves multi_ null, which Start takes as the sign to fail each request.
    if (!GlobalInit()) {
        Log::Write("HTTP: libcurl could not start; every request will fail");
        return;
    }
    multi_.reset(curl_multi_init());
    if (multi_) {
        curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, limits_.maxHostConnections);
    }
    // Without this libcurl waits for "100 Continue" before sending larger forms.
    headers_.reset(curl_slist_append(nullptr, "Expect:"));
}

// Runs while the members are still alive, so the easy handles leave multi_ before either is
// cleaned up, and callers still holding a request see it done.
CurlHttpTransport::~CurlHttpTransport() { FailAll("request cancelled"); }

std::shared_ptr<HttpRequest> CurlHttpTransport::Get(const std::string& url) {
    return Start(url, nullptr);
}

std::shared_ptr<HttpRequest> CurlHttpTransport::Post(const std::string& url, const HttpForm& form) {
    return Start(url, &form);
}

// Gives back a request on every path; a failure during set-up is already recorded on it. Until the
// transfer is stored, the local unique_ptr owns it, so an early return also frees the easy handle.
std::shared_ptr<HttpRequest> CurlHttpTransport::Start(const std::string& url,
                                                      const HttpForm* form) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!multi_) {
        request->Fail("HTTP client unavailable");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    if (easy == nullptr) {
        request->Fail("HTTP client out of resources");
        return request;
    }
    transfer->request = request;
    transfer->maxBytes = limits_.maxReplyBytes;
    if (form != nullptr) {
        auto encoded = EncodeForm(easy, *form);
        if (!encoded) {
            request->Fail("form could not be encoded");
            return request;
        }
        transfer->postFields = std::move(*encoded);
    }
    if (!Configure(*transfer, url, form != nullptr)) {
        request->Fail("request could not be set up");
        return request;
    }
    if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) {
        request->Fail("request could not be queued");
        return request;
    }
    // Keyed by the easy handle because that is what libcurl's completion message carries. Moving
    // the unique_ptr leaves the Transfer at the address Configure gave to libcurl.
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

bool CurlHttpTransport::Configure(Transfer& transfer, const std::string& url, bool post) const {
    CURL* easy = transfer.easy.get();
    bool ok = true;
    // curl_easy_setopt is variadic and converts nothing, so each value must already have the type
    // its option expects, hence the casts to long and curl_off_t. After the first failure the
    // remaining options are skipped.
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, limits_.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.lowSpeedTime.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxReplyBytes));
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorText.data());
    set(CURLOPT_USERAGENT, "Dravel");
    // libcurl does not copy the list, so headers_ has to outlive the transfers that use it.
    if (headers_) set(CURLOPT_HTTPHEADER, headers_.get());
    if (!limits_.caFile.empty()) set(CURLOPT_CAINFO, limits_.caFile.c_str());
    // Setting the post fields also makes the request a POST, even for an empty form. libcurl keeps
    // only the pointer, so postFields must not change while the transfer runs.
    if (post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postFields.size()));
        set(CURLOPT_POSTFIELDS, transfer.postFields.c_str());
    }
    return ok;
}

void CurlHttpTransport::Poll() {
    // A finished transfer frees its connection for a queued one, which libcurl
    // only starts on its next perform: one more pass sends it this frame.
    constexpr int kMaxPasses = 3;
    // The check for an empty map also covers a null multi_, since Start stores no transfer without
    // one.
    for (int pass = 0; pass < kMaxPasses && !transfers_.empty(); ++pass) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi_.get(), &running);
        if (performed != CURLM_OK) {
            // An error from the multi handle belongs to no single transfer, so all of them are
            // ended.
            FailAll(curl_multi_strerror(performed));
            return;
        }
        // With nothing finished no connection was freed, and another pass would gain nothing.
        if (FinishDone() == 0) return;
    }
}

size_t CurlHttpTransport::FinishDone() {
    size_t finished = 0;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Finish removes the easy handle, which invalidates the message, so both values are passed
        // by copy and the message is not read afterwards.
        Finish(message->easy_handle, message->data.result);
        ++finished;
    }
    return finished;
}

void CurlHttpTransport::Finish(CURL* easy, CURLcode result) {
    // Extracting takes ownership out of the map, so the Transfer and its easy handle last until
    // this function returns, after the handle has left the multi handle.
    auto node = transfers_.extract(easy);
    if (node.empty()) return;
    curl_multi_remove_handle(multi_.get(), easy);
    Transfer& transfer = *node.mapped();
    if (result != CURLE_OK) {
        transfer.request->Fail(transfer.ErrorText(result));
        return;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error status such as 404 comes this way too, with its body; the request itself turns
    // it into an error text.
    transfer.request->Succeed(static_cast<int>(status), std::move(transfer.body));
}

void CurlHttpTransport::FailAll(const std::string& error) {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multi_.get(), easy);
        transfer->request->Fail(error);
    }
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    transfers_.clear();
}

}  // namespace dravel::platform
