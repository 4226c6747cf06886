// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "online/CouponUI.h"
#include "online/GameFixture.h"
#include "platform/io/Log.h"

namespace dravel::online {
namespace {

// Runs the coupon screen against a fake HTTP transport and checks what a reply does to the crystal
// balance, the alert and the screen itself. Open builds the screen under mainUI; Redeem types a
// code, presses done and steps the engine until the reply is in. The reply or error for kCouponUrl
// has to be set before Redeem, because the request is answered within the frames it steps.
constexpr const char* kCouponUrl = "http://coupon.test/api/UseCoupon.php";

class CouponUITest : public test::GameFixture {
  protected:
    CouponUITest() {
        platform::Settings settings = FakeServices();
        // Set before the install, because InstallServices takes the settings by value and a later
        // change to this local would not reach it.
        settings.couponKey = "0123456789abcdef";
        InstallServices(settings);
        user._TocID = "device-1";
        user._Crystal = 5;
    }

    CouponUI& Open() {
        platform::GameObject* screen = engine.Instantiate("UI/CouponUI", mainUI);
        engine.Step();
        return *screen->GetComponent<CouponUI>();
    }
    // Types `code`, presses done and steps until the reply has been handled;
    // the screen while it is still open.
    CouponUI* Redeem(CouponUI& screen, const std::string& code) {
        screen._CouponLabel->SetText(code);
        screen.TouchDone();
        EXPECT_TRUE(screen._LoadingObj->ActiveSelf());
        // A closing reply destroys the screen during the steps below. The reference then gives
        // null, where the plain `screen` would dangle.
        const platform::ComponentRef<CouponUI> ref(&screen);
        engine.Step();
        engine.Step();
        return ref.Get();
    }

    // Built by its initializer after the base fixture and before the constructor body, so the body
    // can already write to it.
    data::UserMgr& user = MakeProfile();
};

TEST_F(CouponUITest, EachReplyIsReadByTheFirstCodeItHolds) {
    struct Case {
        std::string reply;
        std::string alert;  // empty: no alert and the screen stays open
        std::int64_t crystals;
    };
    // Rank among the codes decides, not place in the text: "1000C 300C" credits 300, so 5 + 300 =
    // 305, and a reply with -201 counts as used even when 300C follows.
    const Case cases[] = {
        {"-201", "Used already", 5},
        {"result -201 -301 300C", "Used already", 5},
        {"-303", "Unusable coupon", 5},
        {"-300", "Unusable coupon", 5},
        {"-302", "Unusable coupon", 5},
        {"-301 300C", "Unusable coupon", 5},
        {"300C", "Coupon used", 305},
        {"1000C", "Coupon used", 1005},
        {"1000C 300C", "Coupon used", 305},
        {"OK", "", 5},
        {"", "", 5},
    };
    for (const Case& c : cases) {
        user._Crystal = 5;
        http().SetReply(kCouponUrl, c.reply);
        CouponUI* open = Redeem(Open(), "XMAS000-0000-0000-0001");

        EXPECT_EQ(user._Crystal, c.crystals) << c.reply;
        EXPECT_EQ(LastAlertText(), c.alert) << c.reply;
        EXPECT_EQ(open != nullptr, c.alert.empty()) << c.reply;
        if (open != nullptr) {
            EXPECT_FALSE(open->_LoadingObj->ActiveSelf()) << c.reply;
        }
        // Alerts and a screen left open would otherwise be found by the next case's LastAlertText.
        for (platform::GameObject* child : mainUI->Children()) engine.GetWorld().Destroy(*child);
        engine.Step();
    }
}

TEST_F(CouponUITest, ATransportErrorCreditsNothingAndKeepsTheScreenOpenForAnotherTry) {
    platform::LogCapture log;
    http().SetError(kCouponUrl, "timed out");
    CouponUI* screen = Redeem(Open(), "XMAS000-0000-0000-0001");

    EXPECT_EQ(user._Crystal, 5);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_LoadingObj->ActiveSelf());
    EXPECT_EQ(LastAlert(), nullptr);
    EXPECT_TRUE(log.HasPart("Coupon Err"));

    // The second try goes through the same screen object, so the failure must have left it usable:
    // 5 + 300 = 305.
    http().SetReply(kCouponUrl, "300C");
    Redeem(*screen, "XMAS000-0000-0000-0001");
    EXPECT_EQ(user._Crystal, 305);
}

TEST_F(CouponUITest, SendsTheKeyTheCodeAsTypedAndTheInstallationIdInThatOrder) {
    http().SetReply(kCouponUrl, "-300");
    // Blank, &, =, + and Hangul must reach the form unchanged, and an empty code is sent as well,
    // not held back.
    for (const std::string code : {"ab c&=+가", ""}) {
        http().ClearSent();
        Redeem(Open(), code);
        ASSERT_EQ(http().Sent().size(), 1u);
        const auto& sent = http().Sent()[0];
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.url, kCouponUrl);
        const platform::HttpForm expected{
            {"key", "0123456789abcdef"}, {"coupon", code}, {"id", "device-1"}};
        EXPECT_EQ(sent.form, expected);
    }
}

}  // namespace
}  // namespace dravel::online
