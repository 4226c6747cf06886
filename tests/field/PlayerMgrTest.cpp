// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "field/FieldFixture.h"
#include "platform/io/JsonReader.h"

namespace dravel::field {
namespace {

using data::MyAnotherPlayerDataList;
using data::MyServerUserData;
using testing::FieldTest;

// Checks how the roster on the device, the downloaded one and the characters on the field work
// together: merging, uploading, the limit on bots and the replacement of characters. LoadWith
// stores one roster, serves the other and runs until the field has loaded; both must be in place
// before StartField. Stored, Uploads and Bots then read the outcome from the preferences, the
// requests sent and the list of current players. Tests that change a limit, a reply or the stage
// do these steps themselves.
MyAnotherPlayerDataList Named(std::initializer_list<const char*> nicks,
                              const char* charCode = "Char_02") {
    MyAnotherPlayerDataList roster;
    for (const char* nick : nicks) roster.List.push_back({nick, charCode});
    return roster;
}

// The names run from User1 up to the count and are all different, so no entry replaces another in
// a merge.
MyAnotherPlayerDataList Numbered(int count) {
    MyAnotherPlayerDataList roster;
    for (int i = 1; i <= count; ++i) roster.List.push_back({"User" + std::to_string(i), "Char_04"});
    return roster;
}

std::vector<std::string> Nicks(const std::vector<MyServerUserData>& list) {
    std::vector<std::string> nicks;
    for (const MyServerUserData& user : list) nicks.push_back(user.Nick);
    return nicks;
}

class Roster : public FieldTest {
  protected:
    // Loads the field with this device roster and this server reply.
    void LoadWith(const MyAnotherPlayerDataList& device, const std::string& server) {
        InstallServices();
        StoreProfile();
        StoreRoster(device);
        ServeAll("13,200,000", server);
        StartField();
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    }
    // A roster that is absent or cannot be read counts as an empty one.
    MyAnotherPlayerDataList Stored() {
        return platform::FromJson<MyAnotherPlayerDataList>(
                   engine.Prefs().GetString(PlayerMgr::kRosterKey))
            .value_or(MyAnotherPlayerDataList{});
    }
    // The roster documents posted to the server, oldest first.
    std::vector<MyAnotherPlayerDataList> Uploads() {
        std::vector<MyAnotherPlayerDataList> uploads;
        for (const auto& sent : Http().Sent()) {
            if (sent.url != std::string(testing::kGameUrl) + "set_text.php") continue;
            // The first form field names the file on the server and the second holds the roster as
            // JSON. A document that does not parse fails the test instead of being passed over.
            EXPECT_EQ(sent.form.at(0).second, "TXT/AnotherUserData.txt");
            uploads.push_back(
                platform::FromJson<MyAnotherPlayerDataList>(sent.form.at(1).second).value());
        }
        return uploads;
    }
    // Tells the own character by object, not by name, so a bot that bears the player's name still
    // counts. Until the own character is placed, every entry counts as a bot.
    size_t Bots() {
        return static_cast<size_t>(
            std::count_if(Players()._CurrentPlayerList.begin(), Players()._CurrentPlayerList.end(),
                          [&](const auto& p) { return !p.Is(Mgr()._MyUnit.Get()); }));
    }
};

// C is in both rosters, so 3 + 2 entries become 4. C leaves its place on the device and comes
// after A and B with the downloaded ones.
TEST_F(Roster, MergeKeepsDeviceEntriesAndAppendsTheDownloadedOnes) {
    LoadWith(Named({"A", "B", "C"}),
             R"({"List":[{"Nick":"C","CharCode":"Char_05"},{"Nick":"D","CharCode":"Char_06"}]})");
    const MyAnotherPlayerDataList stored = Stored();
    const std::vector<std::string> downloaded = Nicks(Players()._ServerPlayerList.List);
    ASSERT_EQ(stored.List.size(), 4u);
    // The last two names are taken from the downloaded list as the manager holds it, so the test
    // does not depend on the order within that list.
    EXPECT_EQ(Nicks(stored.List),
              (std::vector<std::string>{"A", "B", downloaded[0], downloaded[1]}));
    const auto c = std::find_if(stored.List.begin(), stored.List.end(),
                                [](const auto& u) { return u.Nick == "C"; });
    EXPECT_EQ(c->CharCode, "Char_05") << "the downloaded entry replaces the device's";
    EXPECT_TRUE(Players()._IsDone);
}

TEST_F(Roster, UnusableDownloadLeavesTheDeviceRosterAndStillLoads) {
    // Nothing at all, text that is not JSON, and JSON whose List is not a list.
    for (const char* reply : {"", "<html>404</html>", R"({"List":"nobody"})"}) {
        // Every round loads a field of its own, so what the last one left behind has to go first.
        ResetShared();
        LoadWith(Named({"A", "B"}), reply);
        EXPECT_EQ(Nicks(Stored().List), (std::vector<std::string>{"A", "B"})) << reply;
        EXPECT_TRUE(Mgr()._MyUnit) << reply;
    }
}

TEST_F(Roster, UploadPutsTheOwnPlayerFirstAndKeepsFifty) {
    LoadWith(Numbered(70), "");
    const std::vector<MyAnotherPlayerDataList> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const std::vector<MyServerUserData>& sent = uploads[0].List;
    ASSERT_EQ(sent.size(), 50u);
    EXPECT_EQ(sent[0], (MyServerUserData{testing::kNick, "Char_01"}));
    const std::vector<MyServerUserData>& device = Players()._AnotherPlayerList.List;
    // The length comes from the sent list, 49 entries after the own one; the 70 on the device are
    // enough to compare with.
    EXPECT_TRUE(std::equal(sent.begin() + 1, sent.end(), device.begin()))
        << "then the first 49 device entries";
    EXPECT_TRUE(log.Has("Insert"));
    EXPECT_EQ(Stored().List.size(), 70u) << "the device keeps its whole roster";
}

TEST_F(Roster, AnErrorStatusIsLoggedAsAFailedUpload) {
    InstallServices();
    StoreProfile();
    ServeAll();
    // The server does answer here, with status 404, unlike SetError, where the request itself
    // fails.
    Http().SetReply(std::string(testing::kGameUrl) + "set_text.php", "no such script", 404);
    StartField();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    // HasPart waits for either outcome, as both log lines contain the word; Has then matches the
    // whole line and tells them apart.
    ASSERT_TRUE(RunUntil([&] { return log.HasPart("Insert"); }, 1.0));
    EXPECT_FALSE(log.Has("Insert"));
    EXPECT_TRUE(log.Has("Insert Err: HTTP status 404"));
}

TEST_F(Roster, UploadMovesTheOwnNameToTheFrontWithTheCurrentCharacter) {
    MyAnotherPlayerDataList device = Named({"A", "B"});
    // The own name sits between A and B with another character, so the upload has to move it,
    // update it and not send it twice.
    device.List.insert(device.List.begin() + 1, {testing::kNick, "Char_09"});
    LoadWith(device, "");
    const std::vector<MyServerUserData> sent = Uploads().at(0).List;
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (MyServerUserData{testing::kNick, "Char_01"}));
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const auto& u) { return u.Nick == testing::kNick; }),
              1);
}

TEST_F(Roster, BotsNeverFillTheFieldBeyondItsMaximum) {
    InstallServices();
    StoreProfile();
    StoreRoster(Numbered(10));
    ServeAll();
    StartField();
    Players()._MaxUserCount = 3;
    size_t mostBots = 0;
    for (int frame = 0; frame < 45 * 30; ++frame) {
        // Both counts are taken before the step, because room on the field is judged by what was
        // there when the bot joined.
        const size_t before = Players()._CurrentPlayerList.size();
        const size_t botsBefore = Bots();
        engine.Step();
        // A bot joins only while the field, the own character counted, has room.
        if (Bots() > botsBefore) {
            EXPECT_LT(before, 3u) << "frame " << frame;
        }
        mostBots = std::max(mostBots, Bots());
    }
    EXPECT_GE(mostBots, 1u);
    // The limit is 3 and not 2, as bots may take all the places before the own character arrives.
    EXPECT_LE(mostBots, 3u);
}

TEST_F(Roster, PaidStageHasNoBotsButTheOwnCharacter) {
    InstallServices();
    StoreProfile();
    StoreRoster(Numbered(10));
    ServeAll();
    StartField();
    Profile()._IsInstanceMode = true;
    // Ten candidates and 15 s leave neither a lack of names nor of time to explain the absence of
    // bots.
    engine.RunSeconds(15.0);
    EXPECT_TRUE(Mgr()._MyUnit);
    EXPECT_EQ(Bots(), 0u);
}

TEST_F(Roster, PlacingTheOwnCharacterAgainReplacesItAndAnyBotWithItsName) {
    LoadWith(Named({"A"}), "");
    Player* first = Mgr()._MyUnit.Get();
    // Makes room, so that the bot with the player's name is not turned away for a full field.
    Players()._MaxUserCount = 10;
    Player* impostor = Players().MakeAnotherUser({testing::kNick, "Char_07"});
    ASSERT_NE(impostor, nullptr);
    const size_t portalSounds = Sounds().Count("Use_Potal_01");

    Player* second = Players().MakeMyPlayer();
    engine.RunFrames(2);
    EXPECT_TRUE(Mgr()._MyUnit.Is(second));
    EXPECT_EQ(
        std::count_if(Players()._CurrentPlayerList.begin(), Players()._CurrentPlayerList.end(),
                      [](const auto& p) { return p->_Nick == testing::kNick; }),
        1);
    EXPECT_TRUE(second->gameObject().ActiveSelf());
    // Both old holders of the name went back to the pool, which hands one out again.
    EXPECT_TRUE(first == second || impostor == second);
    // Picks the old holder that was not handed out again: if the first character came back as the
    // second, the impostor must be inactive, and the other way round.
    EXPECT_FALSE((first == second ? impostor : first)->gameObject().ActiveSelf());
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), portalSounds + 1);
    // One upload from loading and one from placing the character again.
    EXPECT_EQ(Uploads().size(), 2u);
}

TEST_F(Roster, EntryWithoutACharacterRowPlacesNoBot) {
    LoadWith(Named({"A"}), "");
    Players()._MaxUserCount = 10;
    EXPECT_EQ(Players().MakeAnotherUser({"Ghost", "Char_99"}), nullptr);
    // Pickaxes have rows too, so finding a row is not enough: it has to be a character's.
    EXPECT_EQ(Players().MakeAnotherUser({"Ghost", "Pickaxe_02"}), nullptr);
    EXPECT_FALSE(Players().CheckSamePlayer("Ghost"));
}

}  // namespace
}  // namespace dravel::field
