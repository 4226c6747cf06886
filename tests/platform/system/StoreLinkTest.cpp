// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/system/StoreLink.h"

namespace dravel::platform {
namespace {

// Checks how store links become web addresses on a desktop, first through the conversion alone and
// then through an engine whose URL handler records what would be opened.
TEST(StoreLink, StoreLinksOpenThroughTheTemplateOnADesktop) {
    struct Case {
        const char* url;
        const char* addressTemplate;
        const char* opened;
    };
    // Every {id} is filled with the encoded id: "a.b&x=1 2" becomes "a.b%26x%3D1+2" in both
    // places. An empty template leaves the link as it is, and a market address in the middle of
    // another URL is not converted.
    const Case cases[] = {
        {"market://details?id=com.example.app", "https://store.test/app/{id}",
         "https://store.test/app/com.example.app"},
        {"market://details?id=a.b&x=1 2", "https://store.test/?id={id}&again={id}",
         "https://store.test/?id=a.b%26x%3D1+2&again=a.b%26x%3D1+2"},
        {"market://details?id=com.example.app", "", "market://details?id=com.example.app"},
        {"mailto:dev@example.net?subject=Hi", "https://store.test/{id}",
         "mailto:dev@example.net?subject=Hi"},
        {"https://example.net/market://details?id=x", "https://store.test/{id}",
         "https://example.net/market://details?id=x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreLink::ForDesktop(c.url, c.addressTemplate), c.opened) << c.url;
    }
}

TEST(StoreLink, TheEngineOpensStoreLinksThroughTheStoreAddress) {
    Engine engine;
    std::vector<std::string> opened;
    engine.SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    // Has to be set before the link is opened; the mail address passes through unchanged.
    engine.System().SetStoreAddress("https://store.test/app/{id}");
    engine.OpenURL(StoreLink::For("com.example.app"));
    engine.OpenURL("mailto:a@b.c");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.test/app/com.example.app", "mailto:a@b.c"}));
}

}  // namespace
}  // namespace dravel::platform
