// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "online/GameServices.h"
#include "online/NetworkReachability.h"

namespace dravel::online {
namespace {

// Covers two questions: which addresses point back at the same machine, and when the game's online
// services count as unreachable. Each check is built from a settings object full of service
// addresses and a callable that says whether there is a route, and NotReachable takes the time as
// an argument. The tests therefore control both route and clock and need no network. The last test
// asks the static GameServices wrapper without installing anything.
TEST(NetworkReachability, LoopbackHosts) {
    struct Case {
        const char* url;
        bool loopback;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:41234/Dravel/", true}, Case{"http://127.8.0.1/", true},
          Case{"http://localhost/", true}, Case{"HTTP://LocalHost:80", true},
          Case{"http://[::1]:8080/x", true}, Case{"http://user@127.0.0.1/", true},
          Case{"https://example.net/", false}, Case{"http://localhost.example.net/", false},
          Case{"http://127.0.0.1.example.net/", false}, Case{"http://10.0.0.2/", false},
          Case{"http://example.net/?next=http://127.0.0.1/", false}}) {
        EXPECT_EQ(NetworkReachability::IsLoopback(c.url), c.loopback) << c.url;
    }
}

// Fills all six service addresses from one base, so a test can afterwards point a single service
// elsewhere.
platform::Settings Services(const std::string& base) {
    platform::Settings s;
    s.gameServerUrl = base + "/Dravel/";
    s.leaderboardUrl = s.couponUrl = s.offerUrl = base;
    s.marketUrl = s.exchangeRateUrl = base + "/";
    return s;
}

TEST(NetworkReachability, OnlyRemoteServicesWithoutARouteAreUnreachable) {
    const auto noRoute = [] { return false; };
    const auto route = [] { return true; };
    // Loopback services need no route, so a missing one must not make them unreachable.
    EXPECT_FALSE(NetworkReachability(Services("http://127.0.0.1:5000"), noRoute).NotReachable(0.0));
    EXPECT_TRUE(
        NetworkReachability(Services("https://dravel.example.net"), noRoute).NotReachable(0.0));
    EXPECT_FALSE(
        NetworkReachability(Services("https://dravel.example.net"), route).NotReachable(0.0));

    // One remote service is enough.
    platform::Settings mixed = Services("http://127.0.0.1:5000");
    // Five services stay on loopback; this one alone must turn the answer to true.
    mixed.leaderboardUrl = "https://lb.example.net";
    EXPECT_TRUE(NetworkReachability(mixed, noRoute).NotReachable(0.0));
}

TEST(NetworkReachability, AsksForTheRouteAtMostOnceASecond) {
    int probes = 0;
    bool up = false;
    NetworkReachability check(Services("https://dravel.example.net"), [&] {
        ++probes;
        return up;
    });
    EXPECT_TRUE(check.NotReachable(10.0));
    up = true;
    // Half a second after the first call the old answer still stands, although the route is up by
    // now. At 11.0 a full second has passed and the route is asked for again, which makes two
    // probes in all.
    EXPECT_TRUE(check.NotReachable(10.5));
    EXPECT_FALSE(check.NotReachable(11.0));
    EXPECT_EQ(probes, 2);
}

TEST(NetworkReachability, NothingInstalledIsNeverUnreachable) {
    EXPECT_FALSE(GameServices::NotReachable());
}

}  // namespace
}  // namespace dravel::online
