// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/AssetFolder.h"
#include "services/OfferIcons.h"
#include "services/OfferService.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using nlohmann::json;

// Checks the offer list, the claims on it and the icon files through requests to a running server.
// Query builds the request and List turns the reply into a map from package to Result, where 1 is
// an offer still open to the user and 0 one that is claimed or is the game itself. Tests that
// change files or folders either restart the server to have them picked up or leave it running to
// show that an edit counts at once.
class OfferServiceTest : public testing::ServerFixture {
  protected:
    // An empty `package` leaves the parameter out altogether instead of sending it blank; the
    // refusal test uses that for a SetPoint without a package.
    std::string Query(const std::string& type, const std::string& user,
                      const std::string& package = "") const {
        // The game inserts the values unescaped.
        return "/GetList.php?Type=" + type + "&ID=" + Codes().offerId + "&User=" + user +
               "&MyPackage=" + Codes().packageId + (package.empty() ? "" : "&Package=" + package);
    }

    // Package to Result, as the game reads the list.
    std::map<std::string, int> List(const std::string& user) const {
        const std::optional<std::string> text = GetText(Query("GetList_V2", user));
        std::map<std::string, int> results;
        if (!text) return results;
        // Parsing with exceptions off turns malformed text into a discarded value, which the next
        // check reports together with the text.
        const json document = json::parse(*text, nullptr, false);
        EXPECT_TRUE(document.contains("list") && document["list"].is_array()) << *text;
        for (const json& offer : document.value("list", json::array())) {
            // These four must be strings, Featured included, while Result is read as a number
            // below.
            for (const char* member : {"AppName", "Package", "Icon", "Featured"}) {
                EXPECT_TRUE(offer[member].is_string()) << member;
            }
            results[offer["Package"].get<std::string>()] = offer["Result"].get<int>();
        }
        return results;
    }
};

TEST_F(OfferServiceTest, DefaultOffersAreListedAndAClaimHidesOnlyThatOfferForThatUser) {
    const std::map<std::string, int> fresh{{"com.example.lanternquest", 1},
                                           {"com.example.pocketorchard", 1},
                                           {"com.example.skyferry", 1}};
    EXPECT_EQ(List("u1"), fresh);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "offers.json"));

    EXPECT_EQ(GetText(Query("SetPoint", "u1", "com.example.skyferry")), "OK\n");
    std::map<std::string, int> claimed = fresh;
    claimed["com.example.skyferry"] = 0;
    EXPECT_EQ(List("u1"), claimed);
    EXPECT_EQ(List("u2"), fresh);

    // The claim must be found again by a server that has just started, so it cannot live in memory
    // alone.
    RestartServer();
    EXPECT_EQ(List("u1"), claimed);
}

TEST_F(OfferServiceTest, OffersComeFromTheDataDirectoryAndTheGameItselfIsNeverPromoted) {
    // The server is down while the file is replaced, so the new list is what it finds at its
    // start.
    server_.Stop();
    testing::WriteFile(
        DataDir() / "offers.json",
        R"({"list":[{"AppName":"Own","Package":"com.dravel.game","Icon":"http://i/1.png"},
                                   {"AppName":"Other","Package":"com.example.other","Featured":"1"},
                                   {"AppName":"Broken"}]})");
    ASSERT_TRUE(StartServer());
    // The game's own package is listed with 0 though nobody claimed it, and the entry without a
    // Package is dropped.
    EXPECT_EQ(List("u1"),
              (std::map<std::string, int>{{"com.dravel.game", 0}, {"com.example.other", 1}}));
}

TEST_F(OfferServiceTest, AnEditOfTheOffersCountsFromTheNextRequest) {
    // Reads the default list first, so the reply after the edit shows that a running server
    // notices the change.
    ASSERT_EQ(List("u1").size(), OfferService::DefaultOffers().size());
    testing::WriteFile(DataDir() / "offers.json",
                       R"({"list":[{"AppName":"New","Package":"com.example.new"}]})");
    EXPECT_EQ(List("u1"), (std::map<std::string, int>{{"com.example.new", 1}}));
    EXPECT_EQ(GetStatus(Query("SetPoint", "u1", "com.example.new")), 200);
    // This package was on the default list but is not in the edited file, so it can no longer be
    // claimed.
    EXPECT_EQ(GetStatus(Query("SetPoint", "u1", "com.example.pocketorchard")), 400);
    EXPECT_EQ(List("u1"), (std::map<std::string, int>{{"com.example.new", 0}}));
}

TEST_F(OfferServiceTest, IconsAreServedFromTheirFolderByNameOnly) {
    // Must be set before RestartServer, as the server already running was started without this
    // folder.
    offerIcons_ = root_.Path() / "icons";
    std::filesystem::create_directories(offerIcons_);
    // The line breaks and the byte above ASCII would show up in the comparison of the body if the
    // picture were handled as text.
    const std::string png = "\x89PNG\r\n\x1a\n picture";
    testing::WriteFile(offerIcons_ / "sky-ferry.png", png);
    // One byte over the limit; such a file is answered like a missing one.
    testing::WriteFile(offerIcons_ / "big.png", std::string(OfferIcons::kMaxIconBytes + 1, 'x'));
    // Lies beside the icon folder, where the two "../" requests below point, one with a plain
    // slash and one with an encoded one.
    testing::WriteFile(root_.Path() / "secret.png", "secret");
    RestartServer();

    const httplib::Result icon = Client().Get("/icons/sky-ferry.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(icon->body, png);
    for (const char* path :
         {"/icons/missing.png", "/icons/big.png", "/icons/../secret.png", "/icons/..%2Fsecret.png",
          "/icons/Sky-Ferry.png", "/icons/sky-ferry"}) {
        EXPECT_EQ(GetStatus(path), 404) << path;
    }
}

// The offers of a new server show pictures that come with the game.
TEST(DefaultOffers, EachIconIsABundledPicture) {
    for (const Offer& offer : OfferService::DefaultOffers()) {
        // rfind with position 0 looks at the start only, so this is a prefix test; substr(6) then
        // drops the same "icons/".
        ASSERT_EQ(offer.Icon.rfind("icons/", 0), 0u) << offer.Icon;
        const std::filesystem::path picture =
            platform::AssetFolder::Path() / "offers" / offer.Icon.substr(6);
        // file_size throws for a missing file, so an absent picture fails the test just as an
        // empty one does.
        EXPECT_GT(std::filesystem::file_size(picture), 0u) << picture;
    }
}

TEST_F(OfferServiceTest, RequestsWithAWrongIdOrBadFieldsAreRefused) {
    const std::string good = Query("GetList_V2", "u1");
    // In order: a wrong ID, none, an unknown Type, none, an empty User, a line break in User, User
    // given twice, a package not on the list, a claim without a package, and a claim with a wrong
    // ID.
    const std::vector<std::string> refused{
        "/GetList.php?Type=GetList_V2&ID=wrong&User=u1&MyPackage=x",
        "/GetList.php?Type=GetList_V2&User=u1",
        "/GetList.php?Type=Other&ID=" + Codes().offerId + "&User=u1",
        "/GetList.php?ID=" + Codes().offerId + "&User=u1",
        "/GetList.php?Type=GetList_V2&ID=" + Codes().offerId + "&User=",
        "/GetList.php?Type=GetList_V2&ID=" + Codes().offerId + "&User=a%0Ab",
        good + "&User=u2",
        Query("SetPoint", "u1", "com.example.unknown"),
        Query("SetPoint", "u1"),
        "/GetList.php?Type=SetPoint&ID=wrong&User=u1&Package=com.example.skyferry"};
    for (const std::string& path : refused) {
        const int status = GetStatus(path);
        EXPECT_TRUE(status == 400 || status == 403) << path << " gave " << status;
    }
    // Two of the refused claims carried a right user or package, and this offer must still be open
    // afterwards.
    EXPECT_EQ(List("u1").at("com.example.skyferry"), 1);
}

}  // namespace
}  // namespace dravel::services
