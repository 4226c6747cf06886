// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Reads records from any valid JSON text through their field lists: members
// may come in any order, unknown members are ignored, missing or null members
// keep the constructed default, and enumerations come by member name or by
// number. A member of the wrong kind (text for a number, a fraction for an
// integer, an unknown enumeration name) makes the whole read fail with a
// reason naming the member; nothing here throws.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/io/EnumNames.h"
#include "platform/io/JsonField.h"

namespace dravel::platform {

class JsonReader {
  public:
    // Fills `out` from a node that is not null; false with Error() set when
    // the node does not have the field's shape.
    template <class T>
    bool Read(const nlohmann::json& node, T& out);

    // Reads each member of a record on its own, for stored data that must not
    // be lost whole: a member of the wrong kind keeps its default, a list keeps
    // its readable elements, and each failure adds its reason to the result.
    template <JsonRecord T>
    std::vector<std::string> ReadMembers(const nlohmann::json& node, T& out);

    // The reason of the last failure, with the member path
    // ("_PickaxeDataList[1]._Durability: expected a 32-bit integer").
    const std::string& Error() const { return error_; }

  private:
    bool Primitive(const nlohmann::json& node, std::string& out);
    bool Primitive(const nlohmann::json& node, bool& out);
    bool Primitive(const nlohmann::json& node, std::int32_t& out);
    bool Primitive(const nlohmann::json& node, std::int64_t& out);
    bool Primitive(const nlohmann::json& node, double& out);
    bool Primitive(const nlohmann::json& node, float& out);
    // An enumeration's text or number, checked against its members by the caller.
    bool EnumToken(const nlohmann::json& node, std::optional<std::string_view>& name,
                   std::int64_t& number);

    template <class T>
    bool Record(const nlohmann::json& node, T& out);
    template <class T>
    bool List(const nlohmann::json& node, std::vector<T>& out);

    bool Fail(std::string_view reason);

    std::vector<std::string> path_;
    std::string error_;
};

template <class T>
bool JsonReader::Read(const nlohmann::json& node, T& out) {
    if constexpr (NamedEnum<T>) {
        std::optional<std::string_view> name;
        std::int64_t number = 0;
        if (!EnumToken(node, name, number)) return false;
        const std::optional<T> value = name ? EnumFromName<T>(*name) : EnumFromNumber<T>(number);
        if (!value) return Fail("not a member of the enumeration");
        out = *value;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        return Read(node, out.emplace());
    } else if constexpr (IsVector<T>::value) {
        return List(node, out);
    } else if constexpr (JsonRecord<T>) {
        return Record(node, out);
    } else {
        return Primitive(node, out);
    }
}

template <class T>
bool JsonReader::Record(const nlohmann::json& node, T& out) {
    if (!node.is_object()) return Fail("expected an object");
    bool ok = true;
    ForEachField<T>([&](const auto& field) {
        if (!ok) return;
        const auto member = node.find(field.name);
        if (member == node.end() || member->is_null()) return;
        path_.emplace_back(field.name);
        ok = Read(*member, out.*(field.member));
        path_.pop_back();
    });
    return ok;
}

template <class T>
bool JsonReader::List(const nlohmann::json& node, std::vector<T>& out) {
    if (!node.is_array()) return Fail("expected an array");
    out.clear();
    out.reserve(node.size());
    for (const nlohmann::json& item : node) {
        T& element = out.emplace_back();
        if (item.is_null()) continue;
        path_.push_back("[" + std::to_string(out.size() - 1) + "]");
        const bool ok = Read(item, element);
        path_.pop_back();
        if (!ok) return false;
    }
    return true;
}

template <JsonRecord T>
std::vector<std::string> JsonReader::ReadMembers(const nlohmann::json& node, T& out) {
    std::vector<std::string> failures;
    const auto readInto = [&](const nlohmann::json& value, auto& target) {
        auto copy = target;
        if (Read(value, copy)) {
            target = std::move(copy);
        } else {
            failures.push_back(error_);
        }
    };
    ForEachField<T>([&](const auto& field) {
        const auto member = node.find(field.name);
        if (member == node.end() || member->is_null()) return;
        auto& target = out.*(field.member);
        path_.assign(1, std::string(field.name));
        if constexpr (IsVector<std::remove_reference_t<decltype(target)>>::value) {
            if (!member->is_array()) return readInto(*member, target);
            target.clear();
            size_t index = 0;
            for (const nlohmann::json& item : *member) {
                path_.resize(1);
                path_.push_back("[" + std::to_string(index++) + "]");
                typename std::remove_reference_t<decltype(target)>::value_type element{};
                const size_t before = failures.size();
                if (!item.is_null()) readInto(item, element);
                if (failures.size() == before) target.push_back(std::move(element));
            }
        } else {
            readInto(*member, target);
        }
    });
    path_.clear();
    return failures;
}

// Parses text into a JSON tree; no value for text that is not valid JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text);

// Reads one record from JSON text; no record when the text is not valid JSON,
// is not an object, or a member has the wrong kind. `error` gets the reason.
template <JsonRecord T>
std::optional<T> FromJson(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> root = ParseJson(text);
    if (!root) {
        error = "not valid JSON";
        return std::nullopt;
    }
    JsonReader reader;
    T record{};
    if (!reader.Read(*root, record)) {
        error = reader.Error();
        return std::nullopt;
    }
    error.clear();
    return record;
}

template <JsonRecord T>
std::optional<T> FromJson(std::string_view text) {
    std::string error;
    return FromJson<T>(text, error);
}

}  // namespace dravel::platform
