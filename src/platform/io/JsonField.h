// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field list of a record: each record names its fields once, in stored
// order, and that list drives both the JSON reader and the exact writer.
//
//   struct MyPickaxeData {
//       std::string _PickaxeCode;
//       std::int32_t _EnchantCount = 0;
//       static constexpr auto Fields() {
//           return std::tuple{platform::Field{"_PickaxeCode", &MyPickaxeData::_PickaxeCode},
//                             platform::Field{"_EnchantCount", &MyPickaxeData::_EnchantCount}};
//       }
//   };
//
// Field types: std::string, std::optional<std::string>, bool, std::int32_t,
// std::int64_t, double, float, enumerations with EnumNamesOf (EnumNames.h),
// std::vector of any of these, other records and std::optional records.

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace dravel::platform {

template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;

    using OwnerType = Owner;
    using MemberType = Member;
};

template <class Owner, class Member>
Field(const char*, Member Owner::*) -> Field<Owner, Member>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A record is a type whose static Fields() lists its members.
template <class T>
concept JsonRecord = requires {
    std::tuple_size<decltype(T::Fields())>::value;
};

// Calls visit(field) for every field of T, in order.
template <JsonRecord T, class Visit>
constexpr void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, T::Fields());
}

}  // namespace dravel::platform
