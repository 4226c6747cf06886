// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One client connection of the HTTP server: waits (up to the idle timeout) for a
// request, reads its header and body within the request deadline and the size limits,
// has the router answer it and writes the answer, then waits for the next one. Reads
// are answered on the connection's own event loop; POSTs that wait for the disk on the
// pool of writer threads, so that a loop never waits for a flush, and POSTs that answer
// later from wherever their answer comes, back on the loop. A pending answer holds the
// connection, and counts in the server's pending replies until it is on the loop. A
// request past a limit is answered with its status and the connection closed, after a
// short drain of what the client still sends so that it reads the answer.

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <optional>

#include "services/ConnectionLimits.h"
#include "services/HttpLimits.h"
#include "services/HttpMessage.h"
#include "services/HttpRouter.h"
#include "services/PendingReplies.h"
#include "services/RefusalLog.h"

namespace dravel::services {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    // Without a ticket the connection is over a cap: it is answered 503 and closed.
    HttpSession(boost::asio::ip::tcp::socket socket, const HttpRouter& router,
                boost::asio::thread_pool& writers, PendingReplies& pending,
                const HttpLimits& limits, RefusalLog& refusals,
                std::optional<ConnectionLimits::Ticket> ticket);

    void Start();
    boost::asio::any_io_executor Executor() { return stream_.get_executor(); }

  private:
    using Error = boost::system::error_code;

    void WaitForRequest();
    void ReadHeader();
    void OnHeader(Error error);
    void OnBody(Error error, HttpRequest request);
    void Dispatch(HttpRequest request);
    HttpRouter::Reply ReplyOnLoop(bool keepAlive, bool head);
    void Write(HttpResponse response, bool keepAlive, bool head);
    void OnWritten(bool keepAlive, Error error);
    void Refuse(int status, const char* text, const char* kind);
    void RefuseHeader(Error error);
    void Drain();
    void DrainSome();
    HttpRequest HeadOf() const;

    boost::beast::tcp_stream stream_;
    boost::asio::steady_timer idleTimer_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::unique_ptr<std::array<char, 4096>> drainBuffer_;
    const HttpRouter& router_;
    boost::asio::thread_pool& writers_;
    PendingReplies& pending_;
    const HttpLimits& limits_;
    RefusalLog& refusals_;
    std::optional<ConnectionLimits::Ticket> ticket_;
};

}  // namespace dravel::services
