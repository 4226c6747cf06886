// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/io/AssetFolder.h"
#include "platform/io/ScratchDir.h"

namespace dravel::platform {
namespace {

using test::ScratchDir;

// A folder that looks like assets to the lookup.
void MakeAssets(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the table is on disk before
    // a lookup runs.
    std::ofstream(dir / "localization.csv") << "term,ko,en\n";
}

TEST(AssetFolder, InstalledProgramFindsShareBesideItsBinFolder) {
    ScratchDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    MakeAssets(prefix / "share" / "dravel");
    // The lookup starts at the program's own folder and reaches share/dravel through its parent.
    EXPECT_EQ(AssetFolder::FindFrom(prefix / "bin"), prefix / "share" / "dravel");
}

TEST(AssetFolder, BuildTreeProgramFindsTheAssetsLinkAndInstalledOnesWin) {
    ScratchDir tree;
    std::filesystem::create_directories(tree / "build");
    MakeAssets(tree / "source" / "assets");
    std::filesystem::create_directory_symlink(tree / "source" / "assets",
                                              tree / "build" / "assets");
    // The path through the link is returned, not the link's target.
    EXPECT_EQ(AssetFolder::FindFrom(tree / "build"), tree / "build" / "assets");

    MakeAssets(tree / "share" / "dravel");
    // Both candidates now exist, and the one under share is preferred to the assets link beside
    // the program.
    EXPECT_EQ(AssetFolder::FindFrom(tree / "build"), tree / "share" / "dravel");
}

TEST(AssetFolder, FolderWithoutTheTableIsNotAssets) {
    ScratchDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    // The folder has the right name and some content, but without localization.csv it does not
    // count.
    std::filesystem::create_directories(prefix / "share" / "dravel" / "sprites");
    EXPECT_EQ(AssetFolder::FindFrom(prefix / "bin"), std::nullopt);
}

TEST(AssetFolder, TestProgramFindsItsSourceTreesAssets) {
    // Compares the folders themselves rather than their spelling, so a path through a link still
    // matches.
    EXPECT_TRUE(std::filesystem::equivalent(AssetFolder::Path(), DRAVEL_ASSET_DIR));
}

}  // namespace
}  // namespace dravel::platform
