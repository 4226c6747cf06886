// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The number display that every label refresh goes through, and the stored
// profile's JSON round trip done on every save and load.

#include <benchmark/benchmark.h>

#include <string>

#include "data/NumberDisplay.h"
#include "data/NumberText.h"
#include "data/SaveUserData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"

namespace dravel::data {
namespace {

// Value and type come from the captures below; the country stays krw. DoNotOptimize keeps the
// unused result from being optimized away.
void BM_ConvertDoubleToCommaStr(benchmark::State& state, double value, MyNumType type) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertDoubleToCommaStr(value, type, MyCountryCode::krw));
    }
}
// The cases differ in size: nine whole digits with a fraction, a coin amount whose first nonzero
// digit is the fourth decimal, and money below one.
BENCHMARK_CAPTURE(BM_ConvertDoubleToCommaStr, money, 123456789.125, MyNumType::Money);
BENCHMARK_CAPTURE(BM_ConvertDoubleToCommaStr, coin, 0.000123456, MyNumType::Coin);
BENCHMARK_CAPTURE(BM_ConvertDoubleToCommaStr, small_money, 0.5, MyNumType::Money);

// A long-played profile: every pickaxe and character owned, all coins held.
SaveUserData FullProfile() {
    SaveUserData profile;
    profile._TocID = "Korean-Adroid-5F3A2B1C-1E8480-3B9AC9FF";
    profile._ToDay = "17";
    // Bytes outside ASCII, so that writing and parsing meet such text too.
    profile._Nick = "\xEA\xB4\x91\xEB\xB6\x80 miner";
    profile._RandomRankID = 1234567890;
    profile._Money = FormatGeneral(98765432.123);
    profile._Crystal = "123456";
    for (int n = 1; n <= 10; ++n) {
        // Pads to two digits: 7 gives "07" and 10 stays "10".
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        // The list takes what GetDectryption() returns, not the entry as built; the characters
        // below do the same. For n = 7 the entry is built from 7 % 6 = 1 and 700.
        profile._PickaxeDataList.push_back(
            MyPickaxeData{"Pickaxe_" + number, n % 6, 100 * n}.GetDectryption());
        MyCharData character;
        character._CharCode = "Char_" + number;
        character._BuffData = MyBuffData{static_cast<MyBuffType>(n % 5), 600};
        profile._CharDataList.push_back(character.GetDectryption());
    }
    // Indexes count from zero, so 9 selects the last of the ten entries.
    profile._CurrentPickaxeIndex = 9;
    profile._CurrentCharIndex = 9;
    MyCoinList coins;
    coins._BTC = 0.0123456789;
    coins._BTC_Purchase_Price = 1234567.5;
    coins._BTC_Purchase_Count = 0.02;
    coins._ETH = 1.5;
    coins._ETC = 30.25;
    coins._XRP = 12000;
    // The holdings go into the profile as one string, not as a nested object.
    profile._CoinList = coins.GetString();
    profile._TodayMargin = FormatGeneral(-15000.5);
    return profile;
}

void BM_SaveUserDataWrite(benchmark::State& state) {
    const SaveUserData profile = FullProfile();
    for (auto _ : state) benchmark::DoNotOptimize(platform::ToJson(profile));
    // Written once more after the loop, so measuring the size adds nothing to the time.
    state.SetLabel(std::to_string(platform::ToJson(profile).size()) + " bytes");
}
BENCHMARK(BM_SaveUserDataWrite);

void BM_SaveUserDataParse(benchmark::State& state) {
    // The text is made before the loop, which leaves only the parsing timed.
    const std::string text = platform::ToJson(FullProfile());
    for (auto _ : state) benchmark::DoNotOptimize(platform::FromJson<SaveUserData>(text));
}
BENCHMARK(BM_SaveUserDataParse);

// Each pass parses the text it has just written, so the time covers both halves of the round trip;
// building the profile stays outside.
void BM_SaveUserDataWriteAndParse(benchmark::State& state) {
    const SaveUserData profile = FullProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FromJson<SaveUserData>(platform::ToJson(profile)));
}
BENCHMARK(BM_SaveUserDataWriteAndParse);

}  // namespace
}  // namespace dravel::data

BENCHMARK_MAIN();
