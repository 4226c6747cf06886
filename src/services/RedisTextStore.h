// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared text files as Redis strings under "dravel:web:<name>", so that several
// servers on one Redis serve the same files. One connection, used by one request at a
// time and opened again after an error. A write returns once Redis has it.

#include <hiredis/hiredis.h>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

#include "services/SharedTextStore.h"

namespace dravel::services {

class RedisTextStore : public SharedTextStore {
  public:
    struct Address {
        std::string host;
        int port = 6379;
        int database = 0;
    };

    // "redis://HOST:PORT[/DB]"; absent when the text is not of that form.
    static std::optional<Address> ParseAddress(const std::string& text);

    explicit RedisTextStore(Address address);

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view document) override;
    bool Seed(std::string_view name, std::string_view document) override;

  private:
    struct ContextFree {
        void operator()(redisContext* context) const { redisFree(context); }
    };
    struct ReplyFree {
        void operator()(redisReply* reply) const { freeReplyObject(reply); }
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;

    // Runs one command; null (and a log line) when Redis cannot be reached.
    Reply Run(std::initializer_list<std::string_view> arguments);
    static std::string KeyOf(std::string_view name);
    bool Connect();

    Address address_;
    std::mutex mutex_;
    std::unique_ptr<redisContext, ContextFree> context_;
};

}  // namespace dravel::services
