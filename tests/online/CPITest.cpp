// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "online/CPI.h"
#include "online/CPI_Slot.h"
#include "online/GameFixture.h"
#include "online/SponsorOffer.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SponsorVideo.h"
#include "platform/io/Log.h"
#include "platform/render/SdlDeleter.h"
#include "platform/ui/Button.h"
#include "platform/ui/UrlImage.h"

namespace dravel::online {
namespace {

// Runs the offer screen and its neighbours in a headless engine against scripted HTTP replies. The
// fixture constructor installs the services and scripts a reply for the list URL; a test may
// replace that reply, but must do so before it opens the screen, because opening sends the
// request. The rows are then read straight from the scene and compared with the offers, and clicks
// are checked through opened URLs, sent requests, alerts and the profile's crystals. The icon and
// sponsor suites derive from the same fixture, so they start from the same settings and list
// address.
constexpr const char* kListUrl =
    "http://offers.test/"
    "GetList.php?Type=GetList_V2&ID=game%2F1&User=dev+1%26x&MyPackage=com.dravel.game";

std::string Offer(const std::string& name, const std::string& package, int result,
                  const std::string& icon = "") {
    // The values are pasted in without JSON escaping, so a name, package or icon must not contain
    // a quote or a backslash. Result is written as a number, not as a text.
    return "{\"AppName\":\"" + name + "\",\"Package\":\"" + package + "\",\"Icon\":\"" + icon +
           "\",\"Featured\":\"0\",\"Result\":" + std::to_string(result) + "}";
}

std::string List(const std::vector<std::string>& offers) {
    std::string text = "{\"list\":[";
    // The comma goes before each offer except the first; an empty vector gives {"list":[]}.
    for (size_t i = 0; i < offers.size(); ++i) text += (i ? "," : "") + offers[i];
    return text + "]}";
}

class CPITest : public test::GameFixture {
  protected:
    CPITest() {
        platform::Settings settings = FakeServices();
        // The slash here and the space and ampersand in the user id below are deliberate: they
        // must reach the service as game%2F1 and dev+1%26x, as spelled in kListUrl.
        settings.offerGameId = "game/1";
        settings.offerPackageId = "com.dravel.game";
        InstallServices(settings);
        user._TocID = "dev 1&x";
        user._Crystal = 5;
        engine.System().SetStoreAddress("https://store.test/app/{id}");
        // The probe looks into the set at the moment it is called, so a test can install an app
        // halfway through by assigning to installed.
        engine.System().Packages().SetProbe(
            [this](std::string_view package) { return installed.count(std::string(package)) > 0; });
        http().SetReply(kListUrl, List({Offer("Sky Ferry", "com.example.skyferry", 1),
                                        Offer("Hidden", "com.example.hidden", 0),
                                        Offer("Lantern", "com.example.lantern", 2)}));
    }

    CPI& Open() {
        platform::GameObject* screen = engine.Instantiate(CPI::kPath, mainUI);
        // Callers read the rows as soon as this returns, so the request, its scripted answer and
        // the building of rows have to fit into these two frames.
        engine.RunFrames(2);
        return *screen->GetComponent<CPI>();
    }
    std::vector<CPI_Slot*> Rows(const CPI& screen) {
        std::vector<CPI_Slot*> rows;
        // Rows switched off by paging are children too, so a test that cares about visibility has
        // to check ActiveSelf itself.
        for (platform::GameObject* row : screen._List->gameObject().Children()) {
            rows.push_back(row->GetComponent<CPI_Slot>());
        }
        return rows;
    }
    std::vector<std::string> Opened() { return opened; }

    // This initializer runs after the base fixture has built the engine and before the constructor
    // body, so the profile already exists when the services are installed. The world owns the
    // component; this is only a reference.
    data::UserMgr& user = MakeProfile();
    std::set<std::string> installed;
};

TEST_F(CPITest, ListsOnlyOffersWithANonZeroResultFromAnEncodedQuery) {
    CPI& screen = Open();
    // SentTo compares whole URLs, so this one count covers both the encoding of the query and the
    // absence of a second request.
    ASSERT_EQ(SentTo(kListUrl), 1u);
    const std::vector<CPI_Slot*> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->_TitleLabel->Text(), "Sky Ferry");
    EXPECT_EQ(rows[1]->_TitleLabel->Text(), "Lantern");
    EXPECT_EQ(rows[0]->_RewardLabel->Text(), "30");
    EXPECT_EQ(rows[0]->DownloadURL, "market://details?id=com.example.skyferry");
    EXPECT_FALSE(screen._Loading->ActiveSelf());
    EXPECT_FALSE(screen._PageUI->ActiveSelf());

    // The button goes through the configured store address, with {id} replaced by the package, and
    // not through the market link held in DownloadURL.
    rows[1]->DownLoadGame();
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.test/app/com.example.lantern"});
}

TEST_F(CPITest, AnIconGivenRelativeToTheServiceIsFetchedFromIt) {
    // This replaces the reply scripted by the constructor. It covers a relative icon, which is
    // joined to the service address with a slash, an absolute one, which stays as it is, and an
    // empty one, which leaves the URL empty.
    http().SetReply(kListUrl,
                    List({Offer("A", "a.b", 1, "icons/a.png"),
                          Offer("B", "b.c", 1, "https://cdn.test/b.png"), Offer("C", "c.d", 1)}));
    const std::vector<CPI_Slot*> rows = Rows(Open());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->DownloadTex->Url(), "http://offers.test/icons/a.png");
    EXPECT_EQ(rows[1]->DownloadTex->Url(), "https://cdn.test/b.png");
    EXPECT_EQ(rows[2]->DownloadTex->Url(), "");
}

TEST_F(CPITest, ALongListTurnsPagesOfNineRows) {
    std::vector<std::string> offers;
    // Twenty offers at nine to a page make pages of 9, 9 and 2, so the last page holds App 18 and
    // App 19.
    for (int i = 0; i < 20; ++i)
        offers.push_back(Offer("App " + std::to_string(i), "a.b" + std::to_string(i), 1));
    http().SetReply(kListUrl, List(offers));
    CPI& screen = Open();
    // Collects the titles afresh on each call, from active rows only, so it follows the page
    // turns.
    const auto shown = [&] {
        std::vector<std::string> titles;
        for (CPI_Slot* row : Rows(screen)) {
            if (row->gameObject().ActiveSelf()) titles.push_back(row->_TitleLabel->Text());
        }
        return titles;
    };
    EXPECT_EQ(shown().size(), 9u);
    EXPECT_EQ(shown().front(), "App 0");
    EXPECT_EQ(screen._PageLabel->Text(), "1 / 3");
    screen.TouchNextPage();
    screen.TouchNextPage();
    EXPECT_EQ(shown(), (std::vector<std::string>{"App 18", "App 19"}));
    // Turning wraps round at both ends: next on page 3 leads to page 1, and previous on page 1
    // leads back to page 3.
    screen.TouchNextPage();
    EXPECT_EQ(screen._PageLabel->Text(), "1 / 3");
    screen.TouchPrevPage();
    EXPECT_EQ(screen._PageLabel->Text(), "3 / 3");
    EXPECT_TRUE(screen._PageUI->ActiveSelf());
}

TEST_F(CPITest, ABrokenOrFailedListShowsNoOffers) {
    // In order: valid but with nothing to show, an array at the top, an object where the list
    // should be, no JSON, an entry whose Result is a text and whose other fields are absent, and a
    // body one byte over the limit.
    const std::string cases[] = {List({Offer("Off", "a.b", 0)}),
                                 "[]",
                                 "{\"list\":{}}",
                                 "not json",
                                 "{\"list\":[{\"Result\":\"1\"}]}",
                                 std::string(CPI::kMaxListBytes + 1, ' ')};
    for (const std::string& reply : cases) {
        platform::LogCapture log;
        http().SetReply(kListUrl, reply);
        CPI& screen = Open();
        EXPECT_TRUE(Rows(screen).empty()) << reply.substr(0, 30);
        EXPECT_FALSE(screen._Loading->ActiveSelf());
        // The old screen has to go before the next case opens another one under the same main UI.
        screen.DestroyUI();
        engine.Step();
    }
    // Here the request itself fails instead of bringing a bad body, and the failure must also be
    // logged.
    http().SetError(kListUrl, "refused");
    platform::LogCapture log;
    EXPECT_TRUE(Rows(Open()).empty());
    EXPECT_TRUE(log.HasPart("CPI Err"));
}

TEST_F(CPITest, ClaimingAnInstalledAppPaysItsRowOnceReportsTheInstallAndCloses) {
    installed = {"com.example.lantern"};
    CPI& screen = Open();
    const std::vector<CPI_Slot*> rows = Rows(screen);
    // The other row waits for its own answer meanwhile; it must not be paid.
    rows[0]->CheckApp();
    rows[1]->CheckApp();
    // The second claim comes while the first is still pending and must add neither a payment nor a
    // report.
    rows[1]->CheckApp();
    const std::string report =
        "http://offers.test/GetList.php?Type=SetPoint&ID=game%2F1&MyPackage=com.dravel.game&User="
        "dev+1%26x&Package=com.example.lantern";
    // No frame has run since the claims, so the reply is still scripted in time.
    http().SetReply(report, "OK");
    engine.RunFrames(2);

    // 5 crystals plus the reward of 30 make 35. Paying twice, or paying the other row as well,
    // would give 65.
    EXPECT_EQ(user._Crystal, 35);
    EXPECT_EQ(SentTo(report), 1u);
    EXPECT_EQ(LastAlertText(), "Install reward");
    EXPECT_EQ(mainUI->Find("TOC_UI(Clone)"), nullptr);
    EXPECT_EQ(sound().Count("Alert_01"), 0u);
}

TEST_F(CPITest, ANotInstalledAppOnlyAlertsAndCanBeClaimedLater) {
    CPI& screen = Open();
    CPI_Slot* row = Rows(screen)[0];
    row->CheckApp();
    engine.Step();
    EXPECT_EQ(LastAlertText(), "Not installed");
    EXPECT_EQ(user._Crystal, 5);
    EXPECT_NE(mainUI->Find("TOC_UI(Clone)"), nullptr);

    // The refusal must not lock the row: the same row, asked again once the app is there, pays 5 +
    // 30 = 35. No reply is scripted for the report here, so the payment may not depend on one.
    installed = {"com.example.skyferry"};
    row->CheckApp();
    engine.Step();
    EXPECT_EQ(user._Crystal, 35);
}

TEST_F(CPITest, TheMakersOwnEntryOpensItsStorePage) {
    CPI& screen = Open();
    screen.gameObject().Find("UI/More")->GetComponent<platform::Button>()->OnClick({});
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.test/app/com.dravel.game"});
}

// Icons arrive through the HTTP client and are decoded off the frame thread.
class UrlImageTest : public CPITest {
  protected:
    static std::string Png(int w, int h) {
        test::ScratchDir dir;
        platform::SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, 0xFF3366FFu);
        const std::string file = (dir.Path() / "icon.png").string();
        IMG_SavePNG(surface.get(), file.c_str());
        std::ifstream in(file, std::ios::binary);
        // The text carries raw bytes, zeros included. It is filled before the stream closes and
        // the scratch folder goes out of scope.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Steps frames until the icon has loaded or failed.
    platform::UrlImage& Loaded(const std::string& iconText) {
        http().SetReply("http://cdn.test/icon.png", iconText);
        http().SetReply(
            kListUrl,
            List({Offer("Sky Ferry", "com.example.skyferry", 1, "http://cdn.test/icon.png")}));
        platform::UrlImage& icon = *Rows(Open())[0]->DownloadTex.Get();
        // Decoding happens on another thread, so a fixed number of frames would not do. The loop
        // yields a millisecond per step and gives up after ten seconds; the icon is then returned
        // still loading and the caller's checks decide.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (icon.Loading() && std::chrono::steady_clock::now() < deadline) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return icon;
    }
};

TEST_F(UrlImageTest, AnIconThatIsAPictureIsShown) {
    const platform::UrlImage& icon = Loaded(Png(8, 6));
    ASSERT_NE(icon.Image(), nullptr);
    EXPECT_EQ(icon.Image()->width, 8);
    EXPECT_EQ(icon.Image()->height, 6);
    // Four bytes per pixel without row padding: 8 * 6 * 4 = 192.
    EXPECT_EQ(icon.Image()->rgba.size(), 8u * 6u * 4u);
}

TEST_F(UrlImageTest, AnIconThatIsNoPictureOrTooLargeKeepsThePlaceholder) {
    std::string huge = Png(2, 2);
    // In a PNG the width is a big-endian number at bytes 16 to 19. Changing 00 00 00 02 to 7F 7F
    // 00 02 makes it 2139029506, although the data still holds two pixels per row.
    huge[16] = huge[17] = '\x7F';  // the header now claims a width of over two billion
    const std::string cases[] = {"<html>not a picture</html>", std::string(50 << 20, 'x'), huge,
                                 Png(1025, 1)};
    for (const std::string& text : cases) {
        platform::LogCapture log;
        const platform::UrlImage& icon = Loaded(text);
        EXPECT_EQ(icon.Image(), nullptr);
        EXPECT_EQ(icon.Picture(), "Slot");
        EXPECT_TRUE(log.HasPart("Image from http://cdn.test/icon.png not shown")) << text.size();
        // Each case opens its own screen under the same name, so the old one is removed first. The
        // icon belongs to it and must not be used afterwards.
        icon.gameObject().GetWorld().Destroy(*mainUI->Find("TOC_UI(Clone)"));
        engine.Step();
    }
}

struct SponsorCase {
    const char* name;
    std::optional<std::string> reply;  // none: the request fails
    // The sponsor expected at the end; none means the video is left without one.
    std::optional<platform::ads::Sponsor> sponsor;

    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const SponsorCase& c, std::ostream* os) { *os << c.name; }
};

class SponsorOfferTest : public CPITest, public ::testing::WithParamInterface<SponsorCase> {};

// The sponsor video shows the first promoted app of the list, or its fixed
// message when there is none.
TEST_P(SponsorOfferTest, HandsTheFirstPromotedAppToTheSponsorVideo) {
    const SponsorCase& c = GetParam();
    platform::ads::AdServices::Install(engine, FakeServices());
    auto& video = *engine.GetWorld()
                       .FindByName(platform::ads::AdServices::kObjectName)
                       ->GetComponent<platform::ads::SponsorVideo>();
    // A sponsor set beforehand tells two outcomes apart: a valid list without promoted apps clears
    // it, while an unusable or missing answer leaves "Earlier" in place.
    video.SetSponsor(platform::ads::Sponsor{"Earlier", ""});
    if (c.reply)
        http().SetReply(kListUrl, *c.reply);
    else
        http().SetError(kListUrl, "connection refused");
    engine.GetWorld().CreateObject("SponsorOffer").AddComponent<SponsorOffer>();
    engine.RunFrames(3);
    // This has to stop the test on a mismatch, because the lines below dereference the video's
    // sponsor.
    ASSERT_EQ(video.CurrentSponsor().has_value(), c.sponsor.has_value());
    if (c.sponsor) {
        EXPECT_EQ(video.CurrentSponsor()->name, c.sponsor->name);
        EXPECT_EQ(video.CurrentSponsor()->iconUrl, c.sponsor->iconUrl);
    }
}

// The prefix is left empty, and the case name replaces the numeric index in the test name. Those
// names must therefore be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , SponsorOfferTest,
    ::testing::Values(
        SponsorCase{"FirstPromoted",
                    List({Offer("Hidden", "com.example.hidden", 0),
                          Offer("Sky Ferry", "com.example.skyferry", 1, "http://cdn.test/sky.png"),
                          Offer("Lantern", "com.example.lantern", 2)}),
                    platform::ads::Sponsor{"Sky Ferry", "http://cdn.test/sky.png"}},
        SponsorCase{"NonePromoted", List({Offer("Hidden", "com.example.hidden", 0)}), std::nullopt},
        SponsorCase{"NoList", "<html>busy</html>", platform::ads::Sponsor{"Earlier", ""}},
        SponsorCase{"NoAnswer", std::nullopt, platform::ads::Sponsor{"Earlier", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dravel::online
