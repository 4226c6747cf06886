// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The driver tours in tools/, each played by the game program on a fresh data
// folder whose coupon folder holds the coupon the tours type, made by the
// coupon maker as the README says. The stored profile shows each step and is
// still exactly the form the game writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Programs.h"
#include "data/SaveUserData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/ScratchDir.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

// Runs two whole programs as child processes, then judges the game only by what it leaves on disk.
// Play prepares the data folder, makes the coupon, runs the scripted game and keeps its log.
// Stored then reads one numbered preferences dump back as a profile, so comparing two dumps shows
// what the steps between them changed. Play has to come first in a test, since the dumps and the
// log text exist only after it.
class TourRun : public ::testing::Test {
  protected:
    // Plays tools/`tour` from the scratch folder, where its screenshots and dumps land.
    void Play(const char* tour) {
        // Creating the deepest folder also creates data and data/services above it. The English
        // override matters because the community tour is checked by English wording such as
        // "Coupon redeemed".
        const fs::path coupons = data / "services" / "coupons" / "300C";
        fs::create_directories(coupons);
        folder.Write("data/dravel.toml", "[language]\noverride = \"en\"\n");
        ASSERT_EQ(testing::Run({testing::Program("dravel-coupon-maker"), "--base-code", "TOUR",
                                "--count", "1", "--seed", "7", "--out", coupons.string()},
                               {.dir = {}, .output = folder.Path() / "coupon.log"}),
                  0);
        // The tools folder is a sibling of the asset folder. The game runs with the scratch folder
        // as its working directory, so relative file names in a tour resolve to where Stored and
        // the tests look.
        const fs::path script = fs::path(DRAVEL_ASSET_DIR).parent_path() / "tools" / tour;
        ASSERT_EQ(testing::Run({testing::Program("dravel"), "--headless", "--seed", "5",
                                "--data-dir", data.string(), "--script", script.string()},
                               {.dir = folder.Path(), .output = folder.Path() / "out.log"}),
                  0);
        log = ReadFile(data / "dravel.log");
        // A zero exit code alone does not show that each script line worked, so the log is also
        // searched for the driver's complaint.
        EXPECT_EQ(log.find("Driver line"), std::string::npos) << "every tap found its object";
    }

    // The profile in a preferences dump, checked to be the game's own form.
    data::SaveUserData Stored(const char* dump) {
        // With exceptions turned off, malformed JSON gives a discarded value, for which contains
        // is false, so a bad dump fails the next check instead of throwing.
        const nlohmann::json prefs =
            nlohmann::json::parse(ReadFile(folder.Path() / dump), nullptr, false);
        EXPECT_TRUE(prefs.contains("UserData")) << dump;
        if (!prefs.contains("UserData")) return {};
        // UserData is a string that itself holds JSON, hence the second parse.
        const std::string stored = prefs["UserData"].get<std::string>();
        std::string error;
        const std::optional<data::SaveUserData> profile =
            platform::FromJson<data::SaveUserData>(stored, error);
        // ASSERT macros need a void function. This one returns a profile, so it records the
        // failure and hands back a default one.
        EXPECT_TRUE(profile) << dump << ": " << error;
        if (!profile) return {};
        // Writing the parsed profile again must give the same text, so a field that is lost,
        // reordered or formatted differently fails here.
        EXPECT_EQ(platform::ToJson(*profile), stored) << dump;
        return *profile;
    }

    // The balance is stored as text; stoll turns it into a number for arithmetic and throws if no
    // number can be read.
    static long long Crystals(const data::SaveUserData& profile) {
        return std::stoll(profile._Crystal);
    }

    test::ScratchDir folder;
    // Members are initialised in declaration order, so folder has to stay above data.
    const fs::path data = folder.Path() / "data";
    std::string log;
};

TEST_F(TourRun, ShopTourBuysEnchantsRerollsWatchesAVideoAndResetsTheStage) {
    Play("shop-tour.txt");
    const data::SaveUserData bought = Stored("prefs-02-bought-pickaxe.txt");
    ASSERT_EQ(bought._PickaxeDataList.size(), 2u);
    EXPECT_EQ(bought._PickaxeDataList[1]._PickaxeCode, "Pickaxe_02");
    EXPECT_EQ(bought._CurrentPickaxeIndex, 1) << "a bought pickaxe is equipped";
    EXPECT_EQ(Crystals(bought), 305 - 15) << "the coupon's and the first run's, less the price";

    const data::SaveUserData equipped = Stored("prefs-03-equipped-pickaxe.txt");
    EXPECT_EQ(equipped._CurrentPickaxeIndex, 1);

    const data::SaveUserData enchanted = Stored("prefs-04-enchanted.txt");
    ASSERT_EQ(enchanted._PickaxeDataList.size(), 2u);
    EXPECT_EQ(enchanted._PickaxeDataList[1]._EnchantCount, 1);
    // Only a drop is required; the exact enchant price is not fixed here.
    EXPECT_LT(Crystals(enchanted), Crystals(equipped));

    const data::SaveUserData miner = Stored("prefs-05-bought-char.txt");
    ASSERT_EQ(miner._CharDataList.size(), 2u);
    EXPECT_EQ(miner._CharDataList[1]._CharCode, "Char_02");
    EXPECT_EQ(miner._CurrentCharIndex, 1);
    EXPECT_EQ(Crystals(miner), Crystals(enchanted) - 30);

    const data::SaveUserData rerolled = Stored("prefs-06-rerolled.txt");
    ASSERT_EQ(rerolled._CharDataList.size(), 2u);
    EXPECT_LT(Crystals(rerolled), Crystals(miner));
    // Entry 0 is the miner not in use, as the index is 1 by now, so a buff there shows that the
    // re-roll reaches beyond the current miner.
    EXPECT_GT(rerolled._CharDataList[0]._BuffData._LateBuffTime, 0)
        << "a re-roll gives every owned miner a fresh buff";

    // The video's reward is stored with the save before the reset.
    const data::SaveUserData reset = Stored("prefs-08-reset.txt");
    // The bounds apply to the net change between the two dumps: from 200 crystals, anything from
    // 206 to 215 passes.
    EXPECT_GE(Crystals(reset), Crystals(rerolled) + 6);
    EXPECT_LE(Crystals(reset), Crystals(rerolled) + 15);
    EXPECT_NE(log.find("Stage reset: the stage loads afresh"), std::string::npos);
    const data::SaveUserData after = Stored("prefs-09-after-reset.txt");
    EXPECT_EQ(after._PickaxeDataList[1]._EnchantCount, 1) << "the reset keeps the equipment";
    EXPECT_EQ(after._CurrentCharIndex, 1);
}

TEST_F(TourRun, CommunityTourPostsRedeemsOnceListsOffersTogglesSoundAndSaves) {
    Play("community-tour.txt");
    // The quotes belong to the search, so a longer text that merely contains these words does not
    // match.
    EXPECT_NE(ReadFile(folder.Path() / "tree-01-posted.txt").find("\"Hello from the mine\""),
              std::string::npos);
    EXPECT_NE(ReadFile(folder.Path() / "tree-02-sound-off.txt").find("SoundOn [on]"),
              std::string::npos)
        << "with the sound off, the menu offers to turn it on";
    EXPECT_NE(ReadFile(folder.Path() / "tree-03-sound-on.txt").find("SoundOff [on]"),
              std::string::npos);
    EXPECT_NE(ReadFile(folder.Path() / "tree-04-coupon-used.txt").find("Coupon redeemed"),
              std::string::npos);
    EXPECT_NE(ReadFile(folder.Path() / "tree-05-coupon-again.txt").find("already been used"),
              std::string::npos);
    EXPECT_NE(ReadFile(folder.Path() / "tree-06-offers.txt").find("CPI_Slot(Clone) [on]"),
              std::string::npos)
        << "the bundled offer service lists its offers";
    // The second try with the coupon must add nothing, so the balance equals the one the shop tour
    // starts spending from.
    EXPECT_EQ(Crystals(Stored("prefs-02-saved.txt")), 305) << "the first run's and the coupon's";
}

}  // namespace
}  // namespace dravel::app
