// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/RedisConnections.h"

#include <regex>
#include <vector>

namespace dravel::services {
namespace {

constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{5, 0};

}  // namespace

std::optional<RedisConnections::Address> RedisConnections::ParseAddress(const std::string& text) {
    static const std::regex form("redis://([A-Za-z0-9.-]+):([0-9]{1,5})(/([0-9]{1,2}))?");
    std::smatch parts;
    if (!std::regex_match(text, parts, form)) return std::nullopt;
    const int port = std::stoi(parts[2]);
    if (port < 1 || port > 65535) return std::nullopt;
    return Address{parts[1], port, parts[4].matched ? std::stoi(parts[4]) : 0};
}

RedisConnections::RedisConnections(Address address, WallClock clock)
    : address_(std::move(address)), log_("Redis store: ", std::move(clock)) {}

bool RedisConnections::Connect(Slot& slot) {
    slot.context.reset(
        redisConnectWithTimeout(address_.host.c_str(), address_.port, kConnectTimeout));
    if (!slot.context || slot.context->err != 0) {
        log_.Note("cannot connect to " + address_.host + ":" + std::to_string(address_.port));
        slot.context.reset();
        return false;
    }
    redisSetTimeout(slot.context.get(), kCommandTimeout);
    const std::string database = std::to_string(address_.database);
    Reply reply(
        static_cast<redisReply*>(redisCommand(slot.context.get(), "SELECT %s", database.c_str())));
    if (!reply || reply->type == REDIS_REPLY_ERROR) {
        log_.Note("cannot select database " + database);
        slot.context.reset();
        return false;
    }
    return true;
}

RedisConnections::Reply RedisConnections::Run(std::initializer_list<std::string_view> arguments) {
    return Run(std::vector<std::string_view>(arguments));
}

RedisConnections::Reply RedisConnections::RunScript(
    std::string_view script, std::initializer_list<std::string_view> keys,
    std::initializer_list<std::string_view> arguments) {
    const std::string keyCount = std::to_string(keys.size());
    std::vector<std::string_view> command{"EVAL", script, keyCount};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Run(command);
}

RedisConnections::Reply RedisConnections::Expect(Reply reply, int type) {
    if (!reply || reply->type == type) return reply;
    log_.Note("an unexpected reply (type " + std::to_string(reply->type) + ")");
    return nullptr;
}

RedisConnections::Slot& RedisConnections::Take() {
    const size_t first = next_.fetch_add(1, std::memory_order_relaxed);
    for (size_t i = 0; i < kConnections; ++i) {
        Slot& slot = slots_[(first + i) % kConnections];
        if (slot.mutex.try_lock()) return slot;
    }
    Slot& slot = slots_[first % kConnections];
    slot.mutex.lock();
    return slot;
}

RedisConnections::Reply RedisConnections::Run(const std::vector<std::string_view>& arguments) {
    std::vector<const char*> texts;
    std::vector<size_t> lengths;
    for (std::string_view argument : arguments) {
        texts.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    Slot& slot = Take();
    std::lock_guard lock(slot.mutex, std::adopt_lock);
    // One retry on a fresh connection: a server restarted since the last command.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!slot.context && !Connect(slot)) return nullptr;
        Reply reply(static_cast<redisReply*>(redisCommandArgv(
            slot.context.get(), static_cast<int>(texts.size()), texts.data(), lengths.data())));
        if (reply && reply->type != REDIS_REPLY_ERROR) return reply;
        if (reply) {
            log_.Note("a command was refused");
            return nullptr;
        }
        slot.context.reset();
    }
    log_.Note("lost the connection");
    return nullptr;
}

}  // namespace dravel::services
