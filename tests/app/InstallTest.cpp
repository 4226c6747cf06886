// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The installed layout: `cmake --install` into a scratch prefix, the launcher
// and metadata through Debian's validators, and the installed game run from a
// moved prefix, so that nothing of the build tree is on its path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Programs.h"
#include "platform/io/ScratchDir.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using testing::SpawnPlace;

// Tests an installed copy of the programs that is made once and shared by the whole suite.
// SetUpTestSuite fills the prefix and records whether that worked, and SetUp fails each test with
// the install output if it did not. The tests then look at files under Prefix(), or start programs
// through Run and read back what they printed with Output. Since the prefix is shared, a test that
// changes it has to put it back before it can return.
constexpr const char* kAppId = "com.dravel.Dravel";

class InstallTest : public ::testing::Test {
  protected:
    // Installs once for the suite; the programs are heavy to copy.
    static void SetUpTestSuite() {
        // Held by pointer so that TearDownTestSuite decides when the folder goes, not the end of
        // the program.
        scratch_ = new test::ScratchDir;
        const fs::path prefix = scratch_->Path() / "prefix";
        // The empty first field keeps the test's own working directory. A command that cannot be
        // started gives -1, which counts as a failed install just as a nonzero exit code does.
        installed_ = testing::Run({DRAVEL_CMAKE_COMMAND, "--install", DRAVEL_BINARY_DIR, "--prefix",
                                   prefix.string()},
                                  {{}, scratch_->Path() / "install.txt"}) == 0;
    }
    static void TearDownTestSuite() { delete scratch_; }
    void SetUp() override { ASSERT_TRUE(installed_) << ReadFile(*scratch_ / "install.txt"); }

    static fs::path Prefix() { return scratch_->Path() / "prefix"; }
    // Runs a program, its output into `name` in the scratch folder.
    static int Run(const std::vector<std::string>& args, const std::string& name) {
        // The scratch folder is the working directory too, so a relative path into the build tree
        // would not resolve. The output file is truncated at each start, so a reused name holds
        // only the latest run.
        return testing::Run(args, {scratch_->Path(), scratch_->Path() / name});
    }
    static std::string Output(const std::string& name) { return ReadFile(*scratch_ / name); }

    static test::ScratchDir* scratch_;
    static bool installed_;
};

test::ScratchDir* InstallTest::scratch_ = nullptr;
bool InstallTest::installed_ = false;

TEST_F(InstallTest, LaysOutProgramsAssetsLauncherIconsMetadataAndUnit) {
    const std::string id = kAppId;
    for (const std::string& file : std::vector<std::string>{
             "bin/dravel", "bin/dravel-server", "bin/dravel-coupon-maker",
             "share/dravel/localization.csv", "share/dravel/tables/Player_DB.csv",
             "share/dravel/sounds/Sounds.toml", "share/dravel/sprites/Logo.svg",
             "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
             "share/icons/hicolor/scalable/apps/" + id + ".svg",
             "share/icons/hicolor/48x48/apps/" + id + ".png",
             "share/icons/hicolor/256x256/apps/" + id + ".png",
             "lib/systemd/system/dravel-server.service"}) {
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
    }
    // A PNG of the named size: the header's width and height.
    const std::string png = ReadFile(Prefix() / "share/icons/hicolor/48x48/apps" / (id + ".png"));
    // Width and height fill bytes 16 to 23, so a shorter file cannot be checked and substr could
    // throw.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Both sizes are four bytes with the highest first, and 0x30 is 48. The explicit length 8 is
    // needed because the literal starts with a zero byte and would otherwise give an empty string.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x30\0\0\0\x30", 8));
    // The unit has to name the server by its full path in this prefix; the closing space demands
    // that arguments follow.
    EXPECT_THAT(ReadFile(Prefix() / "lib/systemd/system/dravel-server.service"),
                HasSubstr("ExecStart=" + (Prefix() / "bin/dravel-server").string() + " "));
}

TEST_F(InstallTest, LauncherAndMetadataPassTheirValidators) {
    const fs::path share = Prefix() / "share";
    EXPECT_EQ(Run({"desktop-file-validate",
                   (share / "applications" / (std::string(kAppId) + ".desktop")).string()},
                  "desktop.txt"),
              0)
        << Output("desktop.txt");
    EXPECT_EQ(Run({"appstreamcli", "validate", "--no-net",
                   (share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")).string()},
                  "appstream.txt"),
              0)
        << Output("appstream.txt");
}

TEST_F(InstallTest, ServerUnitPassesSystemdsCheck) {
    // A tool that is absent gives -1 here, so the test is skipped instead of failing on such a
    // machine.
    if (testing::Run({"systemd-analyze", "--version"}, {scratch_->Path(), "/dev/null"}) != 0) {
        GTEST_SKIP() << "systemd-analyze is not installed";
    }
    const fs::path unit = Prefix() / "lib/systemd/system/dravel-server.service";
    EXPECT_EQ(Run({"systemd-analyze", "verify", unit.string()}, "unit.txt"), 0)
        << Output("unit.txt");
    // Output is checked beside the exit code, so a warning that still exits with 0 fails the test.
    EXPECT_EQ(Output("unit.txt"), "");
}

TEST_F(InstallTest, ProgramsPrintTheirVersion) {
    for (const char* program : {"dravel", "dravel-server", "dravel-coupon-maker"}) {
        ASSERT_EQ(Run({(Prefix() / "bin" / program).string(), "--version"}, "version.txt"), 0);
        // The expression must match the whole output, such as "dravel 1.2.3" and one newline, so
        // an extra line fails.
        EXPECT_THAT(Output("version.txt"),
                    MatchesRegex(std::string(program) + " [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    }
}

TEST_F(InstallTest, MovedInstallPlaysHeadlessWithItsOwnAssets) {
    const fs::path moved = scratch_->Path() / "elsewhere";
    fs::rename(Prefix(), moved);
    const fs::path data = scratch_->Path() / "data";
    const int exit = Run({(moved / "bin/dravel").string(), "--headless", "--seconds", "5",
                          "--data-dir", data.string()},
                         "play.txt");
    // Moved back before the first assertion, because a failing ASSERT_EQ returns at once and would
    // leave the other tests without their prefix.
    fs::rename(moved, Prefix());
    ASSERT_EQ(exit, 0) << Output("play.txt");
    const std::string log = ReadFile(data / "dravel.log");
    // The designer tables were read (bots come from them), and nothing was missing.
    EXPECT_THAT(log, HasSubstr("joins the field"));
    for (const char* missing : {"Assets not found", "cannot read", "missing", "unreadable",
                                "could not be read", "not found"}) {
        EXPECT_THAT(log, Not(HasSubstr(missing)));
    }
}

}  // namespace
}  // namespace dravel::app
