// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "services/LoopThreads.h"

namespace dravel::services {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int count) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int i = 0; i < count; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
}

// What `future` holds once set, or 0 when nothing sets it (a loop that stopped running).
pid_t Await(std::future<pid_t> future) {
    return future.wait_for(5s) == std::future_status::ready ? future.get() : 0;
}

// The system's id of the thread that runs the next handler of `loop` (a new thread may
// get the stack, and so the std::thread::id, of one that ended).
pid_t ThreadOf(asio::io_context& loop) {
    auto id = std::make_shared<std::promise<pid_t>>();
    asio::post(loop, [id] { id->set_value(gettid()); });
    return Await(id->get_future());
}

TEST(LoopThreadsTest, RenewRunsEachLoopOnANewThreadAndKeepsWhatItWaitsFor) {
    auto loops = MakeLoops(2);
    LoopThreads threads(loops, "loop-test");
    threads.Start();
    std::vector<pid_t> before;
    for (auto& loop : loops) before.push_back(ThreadOf(*loop));
    EXPECT_NE(before[0], before[1]);

    asio::steady_timer waiting(*loops[0], 200ms);
    auto fired = std::make_shared<std::promise<pid_t>>();
    waiting.async_wait([fired](boost::system::error_code error) {
        if (!error) fired->set_value(gettid());
    });
    threads.Renew();
    std::vector<pid_t> after;
    for (auto& loop : loops) after.push_back(ThreadOf(*loop));
    EXPECT_NE(after[0], 0);
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(Await(fired->get_future()), after[0]);
    threads.Stop();
}

}  // namespace
}  // namespace dravel::services
