// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Free-standing utility operations: designer range strings, percentage
// chances, shuffles, action time stamps in the preference store, the
// installation's unique id, percent-encoding, user-text checks, rounding, and
// making scene objects from templates. No state of its own.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace dravel::data {

class SimpleScript {
  public:
    static float RangeConvertToFloat(std::string_view sender);
    static std::int32_t RangeConvertToInt(std::string_view sender);
    // Nearest whole number, halves to the even neighbour.
    static std::int32_t ConvertInt(float value);
    static std::int64_t ConvertLong(double value);

    static bool CheckProbability(std::int32_t percent);
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        ShuffleArray(std::span<T>(list));
    }
    template <class T>
    static void ShuffleArray(std::span<T> array) {
        platform::Random& random = platform::Engine::Current().GetRandom();
        const auto n = static_cast<std::int32_t>(array.size());
        for (std::int32_t round = 0; round < n; ++round) {
            const std::int32_t a = random.Range(0, n - 1);
            const std::int32_t b = random.Range(0, n - 1);
            std::swap(array[static_cast<size_t>(a)], array[static_cast<size_t>(b)]);
        }
    }
    template <class T, class U>
    static bool FindList(const std::vector<T>& list, const U& find) {
        return std::find(list.begin(), list.end(), find) != list.end();
    }

    static void SaveActionTime(const std::string& code);
    static void ResetActionTime(const std::string& code);
    static std::int32_t CheckActionTime(const std::string& code, std::int32_t min);

    static std::string GetUniqueID();
    static std::string EncodingToUTF8(std::string_view sender);
    static bool FindString(std::string_view target, std::string_view findStr);
    static bool CheckWebVertionString(std::string_view sender);

    // A fresh object from the template at `path` under `parent`, at local zero,
    // scale one, no rotation; nullptr (and a log line) when there is no such template.
    static platform::GameObject* MakeObjectWithParent(std::string_view path,
                                                      platform::GameObject* parent);
    // The same at a world position, with no parent.
    static platform::GameObject* MakeObjectWithParent(std::string_view path, glm::vec3 position);
    static void AllHideChildObj(platform::GameObject& obj);
    static void LoadSceneWithLoading(std::string_view sceneString);

    // Local date-time text of the stored action stamps, to the second.
    static std::string FormatLocalTime(std::chrono::system_clock::time_point time);
};

}  // namespace dravel::data
