// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Names of enumeration members for every text form (JSON, file names, keys).
// An enumeration takes part by declaring, in its own namespace, a function
// `EnumNamesOf(E)` that returns its members with their names; lookup finds it
// through the argument type, so the tables live beside the enumerations.
//
//   constexpr std::array<EnumName<Colour>, 2> kColourNames{{{Colour::Red, "Red"}, ...}};
//   constexpr std::span<const EnumName<Colour>> EnumNamesOf(Colour) { return kColourNames; }

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace dravel::platform {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNamesOf(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <NamedEnum E>
constexpr std::span<const EnumName<E>> EnumMembers() {
    return EnumNamesOf(E{});
}

// The member's name, or no name for a value that is no member.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumToName(E value) {
    for (const EnumName<E>& entry : EnumMembers<E>()) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

// The member with exactly this name (case-sensitive).
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumName<E>& entry : EnumMembers<E>()) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// The member with this underlying number.
template <NamedEnum E>
constexpr std::optional<E> EnumFromNumber(std::int64_t number) {
    for (const EnumName<E>& entry : EnumMembers<E>()) {
        if (static_cast<std::int64_t>(entry.value) == number) return entry.value;
    }
    return std::nullopt;
}

}  // namespace dravel::platform
