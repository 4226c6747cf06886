// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// Every template the game registers, opened on the loaded field, finds each
// localisation term it looks up.
#include <gtest/gtest.h>

#include <string>

#include "data/MyUtil.h"
#include "field/FieldFixture.h"

namespace dravel::scenes {
namespace {

using field::testing::FieldTest;

class TemplateTerms : public FieldTest {};

TEST_F(TemplateTerms, EveryTemplateFindsItsTermsOnTheField) {
    LoadField();
    const std::string missing = ": 번역 키가 없습니다.";
    log.Clear();
    for (const std::string& path : engine.GetTemplates().Paths()) {
        platform::GameObject* made = engine.Instantiate(path, data::MyUtil::GetMainUI());
        ASSERT_NE(made, nullptr) << path;
        const platform::ObjectId id = made->Id();
        engine.RunFrames(3);
        for (const std::string& line : log.Lines()) {
            EXPECT_TRUE(line.find(missing) == std::string::npos) << path << ": " << line;
        }
        log.Clear();
        if (platform::GameObject* still = engine.GetWorld().Find(id)) {
            engine.GetWorld().Destroy(*still);
        }
        engine.Step();
    }
}

}  // namespace
}  // namespace dravel::scenes
