// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/Templates.h"

#include <array>
#include <string>

#include "market/CoinPrice.h"
#include "market/ConnectToServer.h"
#include "market/PriceMoveEffect.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/Templates.h"
#include "ui/ScreenKit.h"

namespace dravel::market {
namespace {

using ui::ScreenKit;

constexpr float kRowHeight = 34.0f;
constexpr glm::vec4 kBoardBack{0.16f, 0.1f, 0.06f, 0.6f};
constexpr std::array<data::MyCoinType, 4> kBoardCoins{data::MyCoinType::BTC, data::MyCoinType::ETH,
                                                      data::MyCoinType::ETC, data::MyCoinType::XRP};

CoinPrice& BuildEntry(platform::GameObject& board, data::MyCoinType coin, float y) {
    const std::string name(platform::EnumToName(coin).value_or(""));
    platform::Label& price =
        ScreenKit::AddLabel(board, name, std::string(CoinPrice::kLoadingText), {0.0f, y},
                            {130.0f, 28.0f}, 20, 2, ScreenKit::kWhite);
    price.SetAlignment(platform::Label::Align::Right);
    price.SetOutline(true);
    platform::GameObject& entry = price.gameObject();
    ScreenKit::AddSprite(entry, "Icon", "Coin_" + name, {-95.0f, 0.0f}, {26.0f, 26.0f}, 2);
    ScreenKit::AddSprite(entry, "Up", "Arrow_Up", {80.0f, 0.0f}, {18.0f, 18.0f}, 2);
    ScreenKit::AddSprite(entry, "Down", "Arrow_Down", {80.0f, 0.0f}, {18.0f, 18.0f}, 2);
    platform::Label& percent = ScreenKit::AddLabel(entry, "Percent", "", {122.0f, 0.0f},
                                                   {64.0f, 26.0f}, 18, 2, ScreenKit::kWhite);
    percent.SetOutline(true);
    platform::GameObject& effect = ScreenKit::Child(entry, "Effect", {0.0f, 18.0f});
    ScreenKit::MakeScreen(effect, ScreenKit::kBoardDepth);
    effect.AddComponent<PriceMoveEffect>();
    platform::Label& move =
        ScreenKit::AddLabel(effect, "Value", "", {}, {130.0f, 24.0f}, 18, 3, ScreenKit::kWhite);
    move.SetAlignment(platform::Label::Align::Right);
    move.SetOutline(true);
    CoinPrice& entryPrice = entry.AddComponent<CoinPrice>();
    entryPrice._CoinType = coin;
    return entryPrice;
}

void BuildBoard(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kBoardDepth);
    ConnectToServer& connect = root.AddComponent<ConnectToServer>();
    const float height = kRowHeight * static_cast<float>(kBoardCoins.size() + 1);
    ScreenKit::AddSprite(root, "Back", "Panel", {0.0f, -height / 2.0f + kRowHeight / 2.0f},
                         {300.0f, height}, 0, kBoardBack);
    platform::Label& lateTime = ScreenKit::AddLabel(root, "LateTime", "", {110.0f, 0.0f},
                                                    {60.0f, 26.0f}, 18, 1, ScreenKit::kWhite);
    lateTime.SetOutline(true);
    connect._LateTimeLabel = &lateTime;
    for (size_t i = 0; i < kBoardCoins.size(); ++i) {
        const float y = -kRowHeight * static_cast<float>(i + 1);
        connect._CoinPriceList.emplace_back(&BuildEntry(root, kBoardCoins[i], y));
    }
}

}  // namespace

void RegisterMarketTemplates(platform::Templates& templates) {
    templates.Register("UI/CoinPriceBoard", BuildBoard);
}

}  // namespace dravel::market
