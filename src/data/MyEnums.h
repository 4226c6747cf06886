// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's enumerations. Each is a 32-bit signed integer type; wherever a
// value becomes text (JSON, localisation keys, object names, server files)
// its member name is used exactly, with its case (platform/io/EnumNames.h).

#include <array>
#include <cstdint>
#include <span>

#include "platform/io/EnumNames.h"

namespace dravel::data {

// The four mineable coins. The value order differs from the field order of
// MyCoinList (BTC, ETC, ETH, XRP): map a coin to a field by name, never by position.
enum class MyCoinType : std::int32_t { BTC = 0, ETH = 1, ETC = 2, XRP = 3 };
inline constexpr std::array<platform::EnumName<MyCoinType>, 4> kMyCoinTypeNames{
    {{MyCoinType::BTC, "BTC"},
     {MyCoinType::ETH, "ETH"},
     {MyCoinType::ETC, "ETC"},
     {MyCoinType::XRP, "XRP"}}};
constexpr std::span<const platform::EnumName<MyCoinType>> EnumNamesOf(MyCoinType) {
    return kMyCoinTypeNames;
}

// How a number is displayed (ConvertDoubleToCommaStr).
enum class MyNumType : std::int32_t { Money = 0, Coin = 1, NoPoint = 2 };
inline constexpr std::array<platform::EnumName<MyNumType>, 3> kMyNumTypeNames{
    {{MyNumType::Money, "Money"}, {MyNumType::Coin, "Coin"}, {MyNumType::NoPoint, "NoPoint"}}};
constexpr std::span<const platform::EnumName<MyNumType>> EnumNamesOf(MyNumType) {
    return kMyNumTypeNames;
}

// Direction of a coin or crystal trade.
enum class MyExchangeMode : std::int32_t { Buy = 0, Sell = 1 };
inline constexpr std::array<platform::EnumName<MyExchangeMode>, 2> kMyExchangeModeNames{
    {{MyExchangeMode::Buy, "Buy"}, {MyExchangeMode::Sell, "Sell"}}};
constexpr std::span<const platform::EnumName<MyExchangeMode>> EnumNamesOf(MyExchangeMode) {
    return kMyExchangeModeNames;
}

// Kind of a field unit: a character or a rock.
enum class MyUnitType : std::int32_t { User = 0, Stone = 1 };
inline constexpr std::array<platform::EnumName<MyUnitType>, 2> kMyUnitTypeNames{
    {{MyUnitType::User, "User"}, {MyUnitType::Stone, "Stone"}}};
constexpr std::span<const platform::EnumName<MyUnitType>> EnumNamesOf(MyUnitType) {
    return kMyUnitTypeNames;
}

// The player's money region: the money display style and the per-country
// server files.
enum class MyCountryCode : std::int32_t { krw = 0, jpy = 1, usd = 2 };
inline constexpr std::array<platform::EnumName<MyCountryCode>, 3> kMyCountryCodeNames{
    {{MyCountryCode::krw, "krw"}, {MyCountryCode::jpy, "jpy"}, {MyCountryCode::usd, "usd"}}};
constexpr std::span<const platform::EnumName<MyCountryCode>> EnumNamesOf(MyCountryCode) {
    return kMyCountryCodeNames;
}

// The buff that a character carries.
enum class MyBuffType : std::int32_t {
    MiningSpeedUp = 0,
    MoveSpeedUp = 1,
    MiningPowerUp = 2,
    FreeSellCharge = 3,
    NoStress = 4
};
inline constexpr std::array<platform::EnumName<MyBuffType>, 5> kMyBuffTypeNames{
    {{MyBuffType::MiningSpeedUp, "MiningSpeedUp"},
     {MyBuffType::MoveSpeedUp, "MoveSpeedUp"},
     {MyBuffType::MiningPowerUp, "MiningPowerUp"},
     {MyBuffType::FreeSellCharge, "FreeSellCharge"},
     {MyBuffType::NoStress, "NoStress"}}};
constexpr std::span<const platform::EnumName<MyBuffType>> EnumNamesOf(MyBuffType) {
    return kMyBuffTypeNames;
}

// Style of an alert box.
enum class MyAlertType : std::int32_t { Normal = 0, Red = 1 };
inline constexpr std::array<platform::EnumName<MyAlertType>, 2> kMyAlertTypeNames{
    {{MyAlertType::Normal, "Normal"}, {MyAlertType::Red, "Red"}}};
constexpr std::span<const platform::EnumName<MyAlertType>> EnumNamesOf(MyAlertType) {
    return kMyAlertTypeNames;
}

// Placement of the leaderboard panel.
enum class MyLeaderBoardType : std::int32_t { MainScene = 0 };
inline constexpr std::array<platform::EnumName<MyLeaderBoardType>, 1> kMyLeaderBoardTypeNames{
    {{MyLeaderBoardType::MainScene, "MainScene"}}};
constexpr std::span<const platform::EnumName<MyLeaderBoardType>> EnumNamesOf(MyLeaderBoardType) {
    return kMyLeaderBoardTypeNames;
}

// What a character is doing.
enum class MyPlayerState : std::int32_t { Mining = 0, Move = 1 };
inline constexpr std::array<platform::EnumName<MyPlayerState>, 2> kMyPlayerStateNames{
    {{MyPlayerState::Mining, "Mining"}, {MyPlayerState::Move, "Move"}}};
constexpr std::span<const platform::EnumName<MyPlayerState>> EnumNamesOf(MyPlayerState) {
    return kMyPlayerStateNames;
}

// How a bot leaves the field: by walking to a portal or on the spot.
enum class PlayerHideType : std::int32_t { GoToPotal = 0, Die = 1 };
inline constexpr std::array<platform::EnumName<PlayerHideType>, 2> kPlayerHideTypeNames{
    {{PlayerHideType::GoToPotal, "GoToPotal"}, {PlayerHideType::Die, "Die"}}};
constexpr std::span<const platform::EnumName<PlayerHideType>> EnumNamesOf(PlayerHideType) {
    return kPlayerHideTypeNames;
}

// Kind of character brain.
enum class AIType : std::int32_t { Human = 0, Auto = 1 };
inline constexpr std::array<platform::EnumName<AIType>, 2> kAITypeNames{
    {{AIType::Human, "Human"}, {AIType::Auto, "Auto"}}};
constexpr std::span<const platform::EnumName<AIType>> EnumNamesOf(AIType) { return kAITypeNames; }

// What a portal opens.
enum class PotalType : std::int32_t { NormalStage = 0, InstanceStage = 1, Reset = 2 };
inline constexpr std::array<platform::EnumName<PotalType>, 3> kPotalTypeNames{
    {{PotalType::NormalStage, "NormalStage"},
     {PotalType::InstanceStage, "InstanceStage"},
     {PotalType::Reset, "Reset"}}};
constexpr std::span<const platform::EnumName<PotalType>> EnumNamesOf(PotalType) {
    return kPotalTypeNames;
}

// Which object pool a timed object returns to.
enum class AutoDespawnType : std::int32_t { WorldUIPool = 0, UIPool = 1, UnitPool = 2 };
inline constexpr std::array<platform::EnumName<AutoDespawnType>, 3> kAutoDespawnTypeNames{
    {{AutoDespawnType::WorldUIPool, "WorldUIPool"},
     {AutoDespawnType::UIPool, "UIPool"},
     {AutoDespawnType::UnitPool, "UnitPool"}}};
constexpr std::span<const platform::EnumName<AutoDespawnType>> EnumNamesOf(AutoDespawnType) {
    return kAutoDespawnTypeNames;
}

}  // namespace dravel::data
