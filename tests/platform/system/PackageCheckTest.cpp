// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/PackageCheck.h"

namespace dravel::platform {
namespace {

// Checks that package queries are queued by Check and answered through callbacks in Poll. Each
// query goes to the subscribers in the order they subscribed before the next query is taken, and
// an answered query is not repeated.
TEST(PackageCheck, AnswersArriveOnTheNextPollForEverySubscriberAtThatMoment) {
    PackageCheck check;
    check.SetProbe([](std::string_view package) { return package == "com.example.in"; });
    std::vector<std::string> heard;
    const int first = check.Subscribe([&](const PackageCheckResult& r) {
        heard.push_back("1:" + r.package + (r.installed ? "+" : "-"));
    });
    // Declared ahead of the callback, which captures it by reference and needs the id when it
    // runs.
    int second = 0;
    second = check.Subscribe([&](const PackageCheckResult& r) {
        heard.push_back("2:" + r.package + (r.installed ? "+" : "-"));
        // Unsubscribes during delivery, so the second package reaches only the first subscriber.
        check.Unsubscribe(second);
    });
    check.Check("com.example.in");
    check.Check("com.example.out");
    EXPECT_TRUE(heard.empty());

    check.Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"1:com.example.in+", "2:com.example.in+",
                                               "1:com.example.out-"}));
    EXPECT_TRUE(check.IsSubscribed(first));
    EXPECT_FALSE(check.IsSubscribed(second));
    heard.clear();
    check.Poll();
    EXPECT_TRUE(heard.empty());
}

TEST(PackageCheck, WithoutAProbeNothingIsInstalled) {
    PackageCheck check;
    // Starts as true so that the check fails if no answer arrives.
    bool installed = true;
    check.Subscribe([&](const PackageCheckResult& r) { installed = r.installed; });
    check.Check("com.example.app");
    check.Poll();
    EXPECT_FALSE(installed);
}

}  // namespace
}  // namespace dravel::platform
