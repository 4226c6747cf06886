// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A few connections to the Redis that several servers share, each used by one command
// at a time and opened (again after an error) when first needed; a command takes a
// free one, or waits for one. A command that Redis refuses or that cannot reach Redis
// gives a log line naming neither its keys nor its values, one line per kind and minute
// with a count of the rest, so that an outage under load cannot fill the disk.

#include <hiredis/hiredis.h>

#include <array>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/LimitedLog.h"
#include "services/WallClock.h"

namespace dravel::services {

class RedisConnections {
  public:
    static constexpr size_t kConnections = 8;

    struct Address {
        std::string host;
        int port = 6379;
        int database = 0;
    };
    struct ReplyFree {
        void operator()(redisReply* reply) const { freeReplyObject(reply); }
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;

    // "redis://HOST:PORT[/DB]"; absent when the text is not of that form.
    static std::optional<Address> ParseAddress(const std::string& text);

    explicit RedisConnections(Address address, WallClock clock = SystemClock());

    // Runs one command; null (and a log line) when Redis refused it or cannot be reached.
    Reply Run(std::initializer_list<std::string_view> arguments);
    Reply Run(const std::vector<std::string_view>& arguments);
    // Runs a Lua script atomically on `keys` and `arguments`; its reply as Run's. The
    // arguments are the script's KEYS, then its ARGV.
    Reply RunScript(std::string_view script, std::initializer_list<std::string_view> keys,
                    std::initializer_list<std::string_view> arguments);

    // `reply` when it is of `type` (REDIS_REPLY_...); null, with a log line for a reply
    // of another type, otherwise.
    Reply Expect(Reply reply, int type);
    // Logs a problem with what Redis holds, as the limited log lines above.
    void Complain(std::string_view kind) { log_.Note(kind); }

  private:
    struct ContextFree {
        void operator()(redisContext* context) const { redisFree(context); }
    };

    struct Slot {
        std::mutex mutex;
        std::unique_ptr<redisContext, ContextFree> context;
    };

    // Locks a free connection, or waits for one.
    Slot& Take();
    bool Connect(Slot& slot);

    Address address_;
    LimitedLog log_;
    std::array<Slot, kConnections> slots_;
    std::atomic<size_t> next_{0};
};

}  // namespace dravel::services
