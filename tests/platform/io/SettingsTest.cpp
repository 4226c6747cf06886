// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/io/Log.h"
#include "platform/io/ScratchDir.h"
#include "platform/io/Settings.h"

namespace dravel::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPrivateCode = "PrivPrivPrivPrivPrivPrivPrivPrivPrivPrivPriv";
constexpr const char* kCouponKey = "fedcba9876543210";

// True when no captured line shows either secret.
bool NoSecretIn(const LogCapture& log) {
    return !log.HasPart(kPrivateCode) && !log.HasPart(kCouponKey) && !log.HasPart("PrivPriv");
}

TEST(Settings, ReadsEveryEntryOfACompleteFile) {
    const test::ScratchDir dir;
    const auto file = dir.Write("dravel.toml", std::string(R"(
[game_server]
base_url = "http://game.example/Dravel/"
[leaderboard]
base_url = "http://lb.example"
private_code = ")") + kPrivateCode + R"("
public_code = "0123456789abcdef01234567"
[coupon]
base_url = "https://coupon.example"
key = ")" + kCouponKey + R"("
[offers]
base_url = "https://offers.example"
game_id = "7"
package_id = "com.example.dravel"
[market]
base_url = "https://coins.example/"
[exchange_rate]
base_url = "http://rates.example/"
[contact]
developer_mail = "dev@example.net"
store_page = "market://details?id=com.example.dravel"
[sound]
volume = 0.25
[language]
override = "ko"
[ads]
video_ready = false
video_seconds = 4.5
game_id = "game-7"
interstitial_unit_id = "unit-9"
)");
    LogCapture log;
    const Settings settings = Settings::Load(file);

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(settings.gameServerUrl, "http://game.example/Dravel/");
    EXPECT_EQ(settings.leaderboardUrl, "http://lb.example");
    EXPECT_EQ(settings.leaderboardPrivateCode, kPrivateCode);
    EXPECT_EQ(settings.leaderboardPublicCode, "0123456789abcdef01234567");
    EXPECT_EQ(settings.couponUrl, "https://coupon.example");
    EXPECT_EQ(settings.couponKey, kCouponKey);
    EXPECT_EQ(settings.offerUrl, "https://offers.example");
    EXPECT_EQ(settings.offerGameId, "7");
    EXPECT_EQ(settings.offerPackageId, "com.example.dravel");
    EXPECT_EQ(settings.marketUrl, "https://coins.example/");
    EXPECT_EQ(settings.exchangeRateUrl, "http://rates.example/");
    EXPECT_EQ(settings.developerMail, "dev@example.net");
    EXPECT_EQ(settings.storePage, "market://details?id=com.example.dravel");
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.25f);
    EXPECT_EQ(settings.language, "ko");
    EXPECT_FALSE(settings.adsVideoReady);
    EXPECT_FLOAT_EQ(settings.adsVideoSeconds, 4.5f);
    EXPECT_EQ(settings.adsGameId, "game-7");
    EXPECT_EQ(settings.adsInterstitialUnitId, "unit-9");
    EXPECT_FALSE(settings.NeedsBundledServices());

    const std::string summary = settings.Summary();
    EXPECT_THAT(summary, HasSubstr("leaderboard.private_code=(set)"));
    EXPECT_THAT(summary, HasSubstr("coupon.key=(set)"));
    EXPECT_THAT(summary, HasSubstr("http://lb.example"));
    EXPECT_THAT(summary, Not(HasSubstr(kPrivateCode)));
    EXPECT_THAT(summary, Not(HasSubstr(kCouponKey)));
    EXPECT_THAT(summary, Not(HasSubstr("0123456789abcdef01234567")));
    EXPECT_THAT(summary, HasSubstr("offers.game_id=(set)"));
}

TEST(Settings, AMissingFileGivesTheDefaultsSilently) {
    const test::ScratchDir dir;
    LogCapture log;
    const Settings settings = Settings::Load(dir / "dravel.toml");

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(settings.gameServerUrl, "");
    EXPECT_FLOAT_EQ(settings.soundVolume, 1.0f);
    EXPECT_EQ(settings.language, "");
    EXPECT_TRUE(settings.adsVideoReady);
    EXPECT_FLOAT_EQ(settings.adsVideoSeconds, 15.0f);
    EXPECT_FALSE(settings.adsGameId.empty());
    EXPECT_FALSE(settings.adsInterstitialUnitId.empty());
    EXPECT_TRUE(settings.NeedsBundledServices());
}

TEST(Settings, AFolderInPlaceOfTheFileGivesOneLineAndTheDefaults) {
    const test::ScratchDir dir;
    std::filesystem::create_directories(dir / "dravel.toml");
    LogCapture log;
    const Settings settings = Settings::Load(dir / "dravel.toml");

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.HasPart("dravel.toml cannot be read (is a folder); using the defaults"));
    EXPECT_TRUE(settings.NeedsBundledServices());
}

TEST(Settings, ABrokenFileGivesOneLineWithoutSecretsAndTheDefaults) {
    const std::string broken[] = {
        std::string("[leaderboard]\nprivate_code = \"") + kPrivateCode + "\nkey = 1\n",
        std::string("[coupon]\nkey = \"") + kCouponKey + "\"\nkey = \"" + kCouponKey + "\"\n",
        std::string("[leaderboard]\nprivate_code = ") + kPrivateCode + "\n",
        "[sound\nvolume = 1\n",
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        LogCapture log;
        const Settings settings = Settings::Parse(text, "dravel.toml");

        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr("Settings: dravel.toml is broken at line"));
        EXPECT_TRUE(NoSecretIn(log));
        EXPECT_EQ(settings.leaderboardPrivateCode, "");
        EXPECT_EQ(settings.couponKey, "");
    }
}

TEST(Settings, BadValuesAndUnknownNamesAreLoggedAndTheRestIsRead) {
    LogCapture log;
    const Settings settings = Settings::Parse(std::string(R"(
[game_server]
base_ulr = "http://typo.example/"
[leaderboard]
base_url = 5
private_code = ")") + kPrivateCode + R"("
[sound]
volume = 3
[language]
override = "fr"
[extras]
x = 1
)",
                                              "dravel.toml");

    EXPECT_EQ(settings.gameServerUrl, "");
    EXPECT_EQ(settings.leaderboardUrl, "");
    EXPECT_EQ(settings.leaderboardPrivateCode, kPrivateCode);
    EXPECT_FLOAT_EQ(settings.soundVolume, 1.0f);
    EXPECT_EQ(settings.language, "");
    EXPECT_TRUE(log.HasPart("game_server.base_ulr is not a known setting"));
    EXPECT_TRUE(log.HasPart("leaderboard.base_url must be a text"));
    EXPECT_TRUE(log.HasPart("sound.volume must be from 0 to 1"));
    EXPECT_TRUE(log.HasPart("language.override must be"));
    EXPECT_TRUE(log.HasPart("extras is not a known section"));
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(NoSecretIn(log));

    LogCapture typeLog;
    EXPECT_FLOAT_EQ(Settings::Parse("[sound]\nvolume = \"loud\"\n", "s").soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(Settings::Parse("[sound]\nvolume = nan\n", "s").soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(Settings::Parse("[sound]\nvolume = 0\n", "s").soundVolume, 0.0f);
    EXPECT_EQ(typeLog.Lines().size(), 2u);

    // A video length outside 1 to 120 seconds or a ready flag that is no flag
    // keeps the default.
    for (const char* text : {"[ads]\nvideo_seconds = 0\n", "[ads]\nvideo_seconds = 500\n",
                             "[ads]\nvideo_seconds = inf\n", "[ads]\nvideo_ready = 1\n"}) {
        SCOPED_TRACE(text);
        LogCapture adsLog;
        const Settings ads = Settings::Parse(text, "s");
        EXPECT_FLOAT_EQ(ads.adsVideoSeconds, 15.0f);
        EXPECT_TRUE(ads.adsVideoReady);
        EXPECT_EQ(adsLog.Lines().size(), 1u);
    }
}

TEST(Settings, BundledServicesFillOnlyTheServicesWithoutAnAddress) {
    Settings settings;
    settings.leaderboardUrl = "http://lb.example";
    settings.leaderboardPrivateCode = "mine";
    settings.couponKey = "stale key without an address";
    const BundledServices bundled{
        "http://127.0.0.1:4321/", "bundledPrivate", "bundledPublic", "bundledKey", "12",
        "com.dravel.game"};

    settings.UseBundledServices(bundled);

    EXPECT_EQ(settings.gameServerUrl, "http://127.0.0.1:4321/Dravel/");
    EXPECT_EQ(settings.leaderboardUrl, "http://lb.example");
    EXPECT_EQ(settings.leaderboardPrivateCode, "mine");
    EXPECT_EQ(settings.leaderboardPublicCode, "");
    EXPECT_EQ(settings.couponUrl, "http://127.0.0.1:4321");
    EXPECT_EQ(settings.couponKey, "bundledKey");
    EXPECT_EQ(settings.offerUrl, "http://127.0.0.1:4321");
    EXPECT_EQ(settings.offerGameId, "12");
    EXPECT_EQ(settings.offerPackageId, "com.dravel.game");
    EXPECT_EQ(settings.marketUrl, "http://127.0.0.1:4321/");
    EXPECT_EQ(settings.exchangeRateUrl, "http://127.0.0.1:4321/");
    EXPECT_FALSE(settings.NeedsBundledServices());
}

}  // namespace
}  // namespace dravel::platform
