// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/RedisTextStore.h"

#include <boost/asio/post.hpp>

namespace dravel::services {

// Keeps each document as one Redis string, with a write replacing it in a single SET. Write is the
// path for blocking and asynchronous stores alike; WriteAsync only moves it onto the writers_
// pool.
RedisTextStore::RedisTextStore(std::shared_ptr<RedisConnections> redis)
    : redis_(std::move(redis)) {}

// Queued tasks hold a plain `this`, so they must finish while redis_ still exists.
RedisTextStore::~RedisTextStore() { writers_.join(); }

std::string RedisTextStore::KeyOf(std::string_view name) {
    return "dravel:web:" + std::string(name);
}

std::optional<std::string> RedisTextStore::Read(std::string_view name) {
    const std::string key = KeyOf(name);
    const RedisConnections::Reply reply = redis_->Run({"GET", key});
    if (!reply || reply->type != REDIS_REPLY_STRING) return std::nullopt;
    return std::string(reply->str, reply->len);
}

bool RedisTextStore::Write(std::string_view name, std::string_view document) {
    const std::string key = KeyOf(name);
    return redis_->Run({"SET", key, document}) != nullptr;
}

void RedisTextStore::WriteAsync(std::string_view name, std::string_view document, Done done) {
    // The views may not outlive the call, so the task owns copies.
    boost::asio::post(writers_, [this, name = std::string(name), document = std::string(document),
                                 done = std::move(done)] { done(Write(name, document)); });
}

bool RedisTextStore::Seed(std::string_view name, std::string_view document) {
    const std::string key = KeyOf(name);
    // With NX an existing key answers nil, still a reply, so true does not mean this document was
    // stored.
    return redis_->Run({"SET", key, document, "NX"}) != nullptr;
}

}  // namespace dravel::services
