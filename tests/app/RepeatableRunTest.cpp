// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A headless run of the game repeats with its seed: from the same stored data,
// two runs end with the same scene and the same stored profile, although the
// bundled services answer from other threads at their own pace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Programs.h"
#include "platform/io/ScratchDir.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using testing::Program;

// A first run that chooses a nickname.
constexpr const char* kFirstRun = R"(wait 5
tap UI Root/MainUI/SetNickUI(Clone)/UI/Nick
type Tester
tap UI Root/MainUI/SetNickUI(Clone)/UI/OK
wait 0.5
tap UI Root/MainUI/SetNickUI(Clone)/CheckUI/UI/Yes
)";

class RepeatableRunTest : public ::testing::Test {
  protected:
    int Play(const fs::path& data, double seconds, const fs::path& script) {
        return testing::Run({Program("dravel"), "--headless", "--seed", "3", "--seconds",
                             std::to_string(seconds), "--data-dir", data.string(), "--script",
                             script.string()});
    }
    // The scene and the stored data at the end of a 20 s run from `start`.
    std::string PlayFrom(const fs::path& start, const std::string& name) {
        const fs::path data = folder_.Path() / name;
        fs::copy(start, data, fs::copy_options::recursive);
        fs::remove(data / "dravel.log");
        const fs::path script = folder_.Write(
            name + ".txt", "wait 20\ndump tree " + (data / "tree.txt").string() + "\ndump prefs " +
                               (data / "prefs.txt").string() + "\n");
        EXPECT_EQ(Play(data, 20.0, script), 0);
        return ReadFile(data / "tree.txt") + ReadFile(data / "prefs.txt");
    }

    test::ScratchDir folder_;
};

TEST_F(RepeatableRunTest, TwoRunsWithOneSeedFromOneProfileEndAlike) {
    const fs::path start = folder_.Path() / "start";
    ASSERT_EQ(Play(start, 8.0, folder_.Write("first.txt", kFirstRun)), 0);
    ASSERT_NE(ReadFile(start / "prefs.json").find(R"(\"_Nick\":\"Tester\")"), std::string::npos);

    const std::string first = PlayFrom(start, "one");
    const std::string second = PlayFrom(start, "two");
    // The runs did play: bots came and the character mined.
    EXPECT_NE(first.find("UserName(Clone) [on]"), std::string::npos);
    EXPECT_NE(first.find("GetCoinInfo(Clone)"), std::string::npos);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace dravel::app
