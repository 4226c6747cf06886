// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/HttpSession.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <string_view>
#include <utility>

#include "services/RequestGuard.h"
#include "services/UrlCodec.h"

namespace dravel::services {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// What a refused client may still send before the connection is closed on it.
constexpr std::chrono::seconds kDrainTime{1};

// Rebuilt from pointer and length because Beast's string_view need not be the standard type. The
// view owns nothing and is good only while the parser's message lives.
std::string_view Text(beast::string_view text) { return {text.data(), text.size()}; }

// The decoded path of a target; the raw one where an escape is broken, so that a route
// of its own can judge it.
std::string PathOf(std::string_view rawPath) {
    return UrlCodec::Decode(rawPath, false).value_or(std::string(rawPath));
}

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, const HttpRouter& router,
                         asio::thread_pool& writers, PendingReplies& pending,
                         const HttpLimits& limits, RefusalLog& refusals,
                         std::optional<ConnectionLimits::Ticket> ticket)
    : stream_(std::move(socket)),
      idleTimer_(stream_.get_executor()),
      // Room for a whole header past its limit, so that the parser, not the buffer,
      // reports an oversized one.
      buffer_(limits.headerBytes + 4096),
      router_(router),
      writers_(writers),
      pending_(pending),
      limits_(limits),
      refusals_(refusals),
      ticket_(std::move(ticket)) {}

// Needs a shared_ptr to own the session already, as the steps below call shared_from_this. From
// here on each pending handler holds the session; when one ends without starting another
// operation, the last reference can go and the socket closes with it.
void HttpSession::Start() {
    if (!ticket_) {
        Refuse(503, "Too many connections\n", "a connection over the caps");
        return;
    }
    WaitForRequest();
}

void HttpSession::WaitForRequest() {
    // A wait for readability misses bytes whose arrival the loop saw before the wait was
    // queued, so bytes already there are read at once. The loop runs on this thread
    // alone: none can arrive unseen between the check and the wait.
    Error error;
    // Bytes in buffer_ are the start of a next request that came in together with the previous
    // one; the socket will not signal those again. If available fails it gives 0, and the wait
    // below then meets the failure.
    if (buffer_.size() > 0 || stream_.socket().available(error) > 0) {
        ReadHeader();
        return;
    }
    // An idle connection holds no buffer: it waits for the socket, not for a read.
    buffer_.shrink_to_fit();
    idleTimer_.expires_after(limits_.idleTimeout);
    idleTimer_.async_wait([self = shared_from_this()](Error error) {
        // An error here means the timer was cancelled because the socket became ready. On a real
        // expiry, cancelling the socket ends the wait below with an error, so no read starts and
        // the session is let go.
        if (!error) self->stream_.socket().cancel();
    });
    stream_.socket().async_wait(asio::ip::tcp::socket::wait_read,
                                [self = shared_from_this()](Error error) {
                                    self->idleTimer_.cancel();
                                    if (!error) self->ReadHeader();
                                });
}

// Each request gets a fresh parser, since a Beast parser handles one message only. buffer_ is
// kept, as it may already hold the request's first bytes.
void HttpSession::ReadHeader() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits_.headerBytes));
    parser_->body_limit(limits_.bodyBytes);
    // Set once per request: OnHeader starts the body read without a new expiry, so header and body
    // share this one deadline.
    stream_.expires_after(limits_.requestDeadline);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](Error error, size_t) { self->OnHeader(error); });
}

// Copies everything into the request's own strings, so that it outlives the parser, which Dispatch
// resets. The body is not filled in here but in Dispatch.
HttpRequest HttpSession::HeadOf() const {
    const auto& message = parser_->get();
    HttpRequest head;
    // HEAD is routed as GET, so routes need not know it. Dispatch asks the parser for the real
    // method, and Write then leaves the body out.
    head.method = message.method() == http::verb::head ? "GET" : Text(message.method_string());
    head.target = Text(message.target());
    // "/lb/a%2Fb?n=1" gives the path "/lb/a/b" and the query "n=1", while target stays raw.
    // Without a '?' the position is npos, so the path takes the whole target and the query stays
    // empty.
    const size_t question = head.target.find('?');
    head.path = PathOf(std::string_view(head.target).substr(0, question));
    if (question != std::string::npos) head.query = head.target.substr(question + 1);
    for (const auto& field : message) {
        head.headers.emplace_back(Text(field.name_string()), Text(field.value()));
    }
    return head;
}

// Runs the checks that need only the header before the body is read, so that a refused request
// never has its body collected.
void HttpSession::OnHeader(Error error) {
    if (error) {
        RefuseHeader(error);
        return;
    }
    if (parser_->get().method() == http::verb::unknown) {
        Refuse(400, "Unknown method\n", "an unknown method");
        return;
    }
    HttpRequest request = HeadOf();
    if (const auto refusal = RequestGuard::Check(request, limits_.headerCount)) {
        Refuse(refusal->status, refusal->text, refusal->kind);
        return;
    }
    // A request without a body is complete with its header and goes straight to the router.
    if (parser_->is_done()) {
        Dispatch(std::move(request));
        return;
    }
    // The request travels inside the handler while the body is read into the parser. The handler
    // is mutable so that it can move the request on instead of copying it.
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this(), request = std::move(request)](
                         Error error, size_t) mutable { self->OnBody(error, std::move(request)); });
}

// Sorts read errors into those worth an answer and those where nobody is left to answer. On a
// timeout the stream has already closed its socket, so it is only noted.
void HttpSession::RefuseHeader(Error error) {
    if (error == beast::error::timeout) {
        refusals_.Note("a request past its deadline");
        return;
    }
    // The client left or the operation was cancelled: an ordinary end, neither answered nor
    // counted as a refusal.
    if (error == http::error::end_of_stream || error == asio::error::operation_aborted ||
        error == asio::error::connection_reset) {
        return;
    }
    if (error == http::error::header_limit) {
        // The header bytes are still in the buffer, in one contiguous piece. Without a line feed
        // among them the request line itself is too long (414); with one, the line ended and the
        // fields after it are too big (431).
        const auto* bytes = static_cast<const char*>(buffer_.data().data());
        const bool lineEnded =
            std::string_view(bytes, buffer_.size()).find('\n') != std::string_view::npos;
        if (!lineEnded) {
            Refuse(414, "Request line too long\n", "a request line over its limit");
        } else {
            Refuse(431, "Request header fields too large\n", "header fields over their limit");
        }
        return;
    }
    // Can come with the header already, when the announced Content-Length is over the limit.
    if (error == http::error::body_limit) {
        Refuse(413, "Request body too large\n", "a body over its limit");
        return;
    }
    Refuse(400, "Malformed request\n", "a malformed request");
}

void HttpSession::OnBody(Error error, HttpRequest request) {
    if (error == beast::error::timeout) {
        refusals_.Note("a request past its deadline");
        return;
    }
    if (error) {
        if (error != http::error::end_of_stream && error != asio::error::connection_reset) {
            Refuse(400, "Malformed request\n", "a malformed request");
        }
        return;
    }
    Dispatch(std::move(request));
}

// Both flags must be read before the parser is reset, because the answer may come long after it is
// gone. The body is moved out for the same reason.
void HttpSession::Dispatch(HttpRequest request) {
    const bool head = parser_->get().method() == http::verb::head;
    const bool keepAlive = parser_->get().keep_alive();
    request.body = std::move(parser_->get().body());
    parser_.reset();
    // The last argument is how the router gets a job onto the writer threads; the reply it is
    // given brings the answer back to this connection's loop.
    router_.Handle(std::move(request), ReplyOnLoop(keepAlive, head),
                   [this](std::function<void()> job) { asio::post(writers_, std::move(job)); });
}

// Writes the answer at once when it comes on the loop, else posts it there.
HttpRouter::Reply HttpSession::ReplyOnLoop(bool keepAlive, bool head) {
    // The closure holds the session and the pending count, so both last until the final copy of
    // the reply is destroyed, even if it is never called.
    return [self = shared_from_this(), keepAlive, head,
            pending = pending_.Hold()](HttpResponse response) {
        asio::dispatch(self->stream_.get_executor(),
                       [self, response = std::move(response), keepAlive, head]() mutable {
                           self->Write(std::move(response), keepAlive, head);
                       });
    };
}

void HttpSession::Write(HttpResponse response, bool keepAlive, bool head) {
    // The response is a member because async_write keeps only a reference to it; it must stay
    // untouched until OnWritten.
    response_ = {};
    response_.version(11);
    response_.result(static_cast<unsigned>(response.status));
    response_.set(http::field::content_type, response.contentType);
    // set replaces a field of the same name, so a Content-Type among the route's headers wins over
    // the one above.
    for (const auto& [name, value] : response.headers) response_.set(name, value);
    response_.body() = std::move(response.body);
    response_.keep_alive(keepAlive);
    // Computes Content-Length from the body, so it must come before the clear below: a HEAD answer
    // then states the length a GET would have, without the bytes.
    response_.prepare_payload();
    if (head) response_.body().clear();
    stream_.expires_after(limits_.requestDeadline);
    http::async_write(stream_, response_,
                      [self = shared_from_this(), keepAlive](Error error, size_t) {
                          self->OnWritten(keepAlive, error);
                      });
}

// Frees the answer first, so that an idle connection does not hold it. After a write error nothing
// new is started and the session ends.
void HttpSession::OnWritten(bool keepAlive, Error error) {
    response_ = {};
    if (error) return;
    if (!keepAlive) {
        Drain();
        return;
    }
    WaitForRequest();
}

// Always closes after the answer: part of the refused request may still be unread, so the start of
// a next one could not be told. The keepAlive of false leads through OnWritten to Drain.
void HttpSession::Refuse(int status, const char* text, const char* kind) {
    refusals_.Note(kind);
    parser_.reset();
    HttpResponse response;
    response.SetText(status, text);
    Write(std::move(response), false, false);
}

// Ends the sending side first, so that the client sees the end of the answer. Closing at once with
// unread bytes could make the system reset the connection, and the client might lose the answer.
void HttpSession::Drain() {
    Error ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    drainBuffer_ = std::make_unique<std::array<char, 4096>>();
    stream_.expires_after(kDrainTime);
    DrainSome();
}

// Reads and discards until the client closes or the time is up. The expiry is set once in Drain,
// not per read, so a client that keeps sending cannot stretch it.
void HttpSession::DrainSome() {
    stream_.async_read_some(asio::buffer(*drainBuffer_),
                            [self = shared_from_this()](Error error, size_t) {
                                if (!error) self->DrainSome();
                            });
}

}  // namespace dravel::services
