// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "services/CouponMaker.h"
#include "services/CouponService.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using testing::WriteFile;

// Posts coupons to the running server as a client would and checks the short answer. SetUp writes
// batches of codes whose place and name set their rules: the folder, such as 300C, is the answer
// for a valid code, "until-" in a file name gives the last day, and codes under "shared" work once
// for each id instead of once in all. Use sends the form and returns the body. Uses pile up within
// a test, so the order of requests matters.
class CouponServiceTest : public testing::ServerFixture {
  protected:
    void SetUp() override {
        const auto coupons = DataDir() / "coupons";
        WriteFile(coupons / "300C" / "Coupon.txt",
                  "A042-0007-1234-9998\r\nA100-2000-3000-4000\r\n\n");
        WriteFile(coupons / "1000C" / "gold.txt", "GOLD001-0001-0001-0001\r\n\n");
        WriteFile(coupons / "300C" / "old.until-2024-12-31.txt", "OLD001-0001-0001-0001\r\n\n");
        WriteFile(coupons / "1000C" / "spring.until-2025-12-31.txt", "SPR001-0001-0001-0001\r\n\n");
        WriteFile(coupons / "300C" / "shared" / "event.txt", "EVT001-0001-0001-0001\r\n\n");
        // Comes last, so the batches are already on disk when the base fixture does its own
        // set-up.
        testing::ServerFixture::SetUp();
    }

    std::string Use(const std::optional<std::string>& key, const std::string& coupon,
                    const std::string& id) const {
        httplib::Params form;
        // An absent key leaves the field out of the form altogether, which differs from sending an
        // empty one.
        if (key) form.emplace("key", *key);
        form.emplace("coupon", coupon);
        form.emplace("id", id);
        const httplib::Result result = Client().Post("/api/UseCoupon.php", form);
        // "no reply" equals no expected answer, so a failed connection shows up as a readable
        // mismatch.
        return result ? result->body : "no reply";
    }

    std::string Use(const std::string& coupon, const std::string& id) const {
        return Use(Codes().couponKey, coupon, id);
    }
};

TEST_F(CouponServiceTest, AnswersFollowTheKeyTheCouponAndTheId) {
    struct Case {
        std::optional<std::string> key;
        std::string coupon;
        std::string id;
        std::string answer;
    };
    const std::string key = Codes().couponKey;
    // The cases run in order against one server. After u1 spends the A042 code, u1 and u2 both get
    // -201, while the shared EVT code still pays u2. Case and outer spaces do not matter, as the "
    // a100" entry shows. Later A100 entries are already used but answer -302 for a bad id, so the
    // form is judged before the use. The last entry has a bad key, coupon and id and answers -303,
    // so the key is judged first.
    const std::vector<Case> cases{
        {key, "A042-0007-1234-9998", "u1", "300C"},
        {key, "A042-0007-1234-9998", "u1", "-201"},
        {key, "A042-0007-1234-9998", "u2", "-201"},
        {key, "EVT001-0001-0001-0001", "u1", "300C"},
        {key, "EVT001-0001-0001-0001", "u1", "-201"},
        {key, "EVT001-0001-0001-0001", "u2", "300C"},
        {key, "  a100-2000-3000-4000 ", "u1", "300C"},
        {key, "GOLD001-0001-0001-0001", "u1", "1000C"},
        {key, "SPR001-0001-0001-0001", "u1", "1000C"},
        {key, "OLD001-0001-0001-0001", "u1", "-301"},
        {key, "A042-0007-1234-9997", "u1", "-300"},
        {key, "", "u1", "-302"},
        {key, "hello", "u1", "-302"},
        {key, "A042-0007-1234", "u1", "-302"},
        {key, "A042-0007-1234-9998'--", "u1", "-302"},
        {key, "A100-2000-3000-4000", "", "-302"},
        {key, "A100-2000-3000-4000", "u\n1", "-302"},
        {key, "A100-2000-3000-4000", std::string(129, 'u'), "-302"},
        {"0000000000000000", "A100-2000-3000-4000", "u3", "-303"},
        {std::nullopt, "A100-2000-3000-4000", "u3", "-303"},
        {key.substr(1), "nonsense", "", "-303"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Use(c.key, c.coupon, c.id), c.answer)
            << c.key.value_or("(none)") << " " << c.coupon << " " << c.id;
    }
}

TEST_F(CouponServiceTest, UsesSurviveARestart) {
    ASSERT_EQ(Use("A042-0007-1234-9998", "u1"), "300C");
    ASSERT_EQ(Use("EVT001-0001-0001-0001", "u1"), "300C");
    // Afterwards u2 is refused the single-use code but still gets the shared one, so the record
    // keeps who used a shared code.
    RestartServer();
    EXPECT_EQ(Use("A042-0007-1234-9998", "u1"), "-201");
    EXPECT_EQ(Use("A042-0007-1234-9998", "u2"), "-201");
    EXPECT_EQ(Use("EVT001-0001-0001-0001", "u1"), "-201");
    EXPECT_EQ(Use("EVT001-0001-0001-0001", "u2"), "300C");
}

TEST_F(CouponServiceTest, BatchesAddedWhileRunningArePickedUp) {
    // Asked once before the batch exists, to show that an earlier miss is not remembered.
    EXPECT_EQ(Use("NEW001-0001-0001-0001", "u1"), "-300");
    WriteFile(DataDir() / "coupons" / "1000C" / "new.txt", "NEW001-0001-0001-0001\r\n\n");
    EXPECT_EQ(Use("NEW001-0001-0001-0001", "u1"), "1000C");
}

TEST_F(CouponServiceTest, CouponsExpireAtTheEndOfTheirDay) {
    // 1767225600 is the start of 2026 in UTC; 86400 seconds less is the start of the batch's last
    // day.
    clock_.Set(std::chrono::system_clock::from_time_t(1767225600 - 86400));  // 2025-12-31
    EXPECT_EQ(Use("SPR001-0001-0001-0001", "u1"), "1000C");
    clock_.Set(std::chrono::system_clock::from_time_t(1767225600 + 86400));  // 2026-01-02
    // u1 has spent this code already, yet the answer is -301 and not -201: expiry is judged before
    // use.
    EXPECT_EQ(Use("SPR001-0001-0001-0001", "u2"), "-301");
    EXPECT_EQ(Use("A100-2000-3000-4000", "u2"), "300C");
}

TEST_F(CouponServiceTest, EveryCodeTheCouponMakerWritesIsAccepted) {
    CouponMaker maker("Spring", 20, 7);
    ASSERT_TRUE(maker.MakeCode(DataDir() / "coupons" / "300C" / "spring"));
    // The maker's file name is fixed and 300C already holds a Coupon.txt, so the codes are made in
    // a subfolder and moved up under a new name.
    std::filesystem::rename(DataDir() / "coupons" / "300C" / "spring" / "Coupon.txt",
                            DataDir() / "coupons" / "300C" / "spring.txt");
    for (const std::string& code : maker._List) EXPECT_EQ(Use(code, "u1"), "300C") << code;
}

TEST_F(CouponServiceTest, UnreadableUsesFileIsKeptAside) {
    ASSERT_EQ(Use("A042-0007-1234-9998", "u1"), "300C");
    // Stopped first, so that the file planted below is what the next start reads.
    server_.Stop();
    // This is valid JSON with a number where the coupon's text belongs, so a wrong shape counts as
    // unreadable too.
    WriteFile(DataDir() / "coupon_uses.json", "{\"uses\":[{\"coupon\":5}]}");
    ASSERT_TRUE(StartServer());
    // The earlier use is gone with the old file, so the same code pays again.
    EXPECT_EQ(Use("A042-0007-1234-9998", "u1"), "300C");
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        keptAside |= entry.path().filename().string().rfind("coupon_uses.json.broken-", 0) == 0;
    }
    EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace dravel::services
