// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace dravel::online {
namespace {

// The host part of "scheme://user@host:port/path", lower case, without brackets.
std::string HostOf(std::string_view url) {
    // A URL without "://" is kept whole, so "localhost:80" still yields "localhost".
    const size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    // The path, query and fragment go first, so an "@" or ":" inside them cannot be taken for part
    // of the host.
    url = url.substr(0, url.find_first_of("/?#"));
    if (const size_t at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    if (!url.empty() && url.front() == '[') {
        // A bracketed IPv6 host has colons of its own, so it ends at the bracket: in "[::1]:80"
        // the "]" is at index 4, and 3 characters from index 1 give "::1".
        url = url.substr(1, url.find(']') - 1);
    } else {
        url = url.substr(0, url.find(':'));
    }
    std::string host(url);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// The digit and dot checks keep out names that merely begin like the address, such as
// "127.example"; short forms such as "127.1" are not matched either.
bool IsLoopbackV4(std::string_view host) {
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3;
}

bool AnyRemote(const platform::Settings& s) {
    const std::array<const std::string*, 6> urls{&s.gameServerUrl, &s.leaderboardUrl,
                                                 &s.couponUrl,     &s.offerUrl,
                                                 &s.marketUrl,     &s.exchangeRateUrl};
    return std::any_of(urls.begin(), urls.end(), [](const std::string* url) {
        // An empty URL does not count as a remote service.
        return !url->empty() && !NetworkReachability::IsLoopback(*url);
    });
}

}  // namespace

// The settings are examined once, here; changing a URL later does not alter the answer.
NetworkReachability::NetworkReachability(const platform::Settings& settings, RouteProbe hasRoute)
    : anyRemote_(AnyRemote(settings)), hasRoute_(std::move(hasRoute)) {}

bool NetworkReachability::NotReachable(double realTime) {
    // With no remote service the probe is never run.
    if (!anyRemote_) return false;
    // The first call finds probedAt_ empty and probes. After a probe at 10.0, a call at 10.6
    // reuses its answer and one at 11.0 probes again.
    if (!probedAt_ || realTime - *probedAt_ >= kProbeSeconds) {
        probedAt_ = realTime;
        hadRoute_ = hasRoute_();
    }
    return !hadRoute_;
}

bool NetworkReachability::IsLoopback(std::string_view url) {
    const std::string host = HostOf(url);
    return host == "localhost" || host == "::1" || IsLoopbackV4(host);
}

// Looks for one interface that is up, running, not loopback and holds an IPv4 or IPv6 address. It
// sends nothing, so true does not mean that a service answers.
bool NetworkReachability::HasNetworkRoute() {
    ifaddrs* list = nullptr;
    // Without the interface list, assume a route rather than stop the game.
    if (getifaddrs(&list) != 0) return true;
    bool found = false;
    for (const ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
        const bool up = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        const bool ip = a->ifa_addr != nullptr &&
                        (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        found = up && !loopback && ip;
    }
    // The list belongs to the caller of getifaddrs; the loop leaves through its condition, so this
    // line is reached on a match too.
    freeifaddrs(list);
    return found;
}

}  // namespace dravel::online
