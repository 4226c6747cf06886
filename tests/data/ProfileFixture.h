// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/UserMgr.h"
#include "platform/engine/Engine.h"
#include "platform/io/Localization.h"
#include "platform/io/PreferenceStore.h"

namespace dravel::data::testing {

// An engine with a preference store in a fresh folder, the shipped tables and
// localisation, and no field scene.
class ProfileTest : public ::testing::Test {
  protected:
    ProfileTest() {
        dir = std::filesystem::temp_directory_path() /
              ("dravel-profile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir));
        UseTerms(std::filesystem::path(DRAVEL_ASSET_DIR) / "localization.csv");
        G2U::Load(DRAVEL_ASSET_DIR);
    }
    ~ProfileTest() override {
        MainSceneLink::ClearField();
        MainSceneLink::currentBuff = nullptr;
        std::filesystem::remove_all(dir);
    }

    void UseTerms(const std::filesystem::path& csv) {
        auto terms = std::make_unique<platform::Localization>(platform::Language::English);
        ASSERT_TRUE(terms->LoadFile(csv));
        engine.SetLocalization(std::move(terms));
    }
    // A profile object as a scene would hold it; runs its first frame.
    UserMgr& MakeProfile() {
        auto& mgr = engine.GetWorld().CreateObject("UserMgr").AddComponent<UserMgr>();
        engine.Step();
        return mgr;
    }
    // Drops the live profile, as a restart of the game would.
    void Restart() {
        if (UserMgr::Singleton) engine.GetWorld().Destroy(UserMgr::Singleton->gameObject());
        engine.Step();
    }

    std::filesystem::path dir;
    platform::Engine engine{11};
};

}  // namespace dravel::data::testing
