// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/JsonReader.h"

#include <cmath>
#include <limits>

namespace dravel::platform {
namespace {

// The node as a whole number if it is one: an integer, or a float without fraction.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& node) {
    // Unsigned comes first because is_number_integer() is also true for unsigned nodes. Without
    // the range test a value such as 2^63 would wrap to a negative number; here it gives no value.
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (node.is_number_integer()) return node.get<std::int64_t>();
    if (node.is_number_float()) {
        const double value = node.get<double>();
        // 2^63 is exact in a double; the range is [-2^63, 2^63).
        constexpr double kLimit = 9223372036854775808.0;
        // 3.0 passes as 3 and 3.5 fails. The range has to be tested before the cast, because
        // converting an out-of-range double to an integer is undefined behaviour.
        if (std::trunc(value) != value || value < -kLimit || value >= kLimit) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next line turns into no result.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    return root;
}

// Builds the message from path_ as it stands, so it has to run before the callers pop the failing
// member. An index part such as "[1]" joins without a dot, a name gets one before it unless it
// comes first, and a failure at the root has the bare reason. The result is false in every case,
// so that a reader can fail with a single return statement.
bool JsonReader::Fail(std::string_view reason) {
    error_.clear();
    for (const std::string& part : path_) {
        if (!error_.empty() && part.front() != '[') error_.push_back('.');
        error_ += part;
    }
    if (!error_.empty()) error_ += ": ";
    error_ += reason;
    return false;
}

bool JsonReader::Primitive(const nlohmann::json& node, std::string& out) {
    if (!node.is_string()) return Fail("expected a string");
    out = node.get_ref<const std::string&>();
    return true;
}

bool JsonReader::Primitive(const nlohmann::json& node, bool& out) {
    if (!node.is_boolean()) return Fail("expected true or false");
    out = node.get<bool>();
    return true;
}

bool JsonReader::Primitive(const nlohmann::json& node, std::int32_t& out) {
    const std::optional<std::int64_t> value = WholeNumber(node);
    // The limits are compared in 64 bits before narrowing: 2147483647 passes, while 2147483648
    // fails instead of wrapping. `out` keeps its value on failure.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return Fail("expected a 32-bit integer");
    }
    out = static_cast<std::int32_t>(*value);
    return true;
}

bool JsonReader::Primitive(const nlohmann::json& node, std::int64_t& out) {
    const std::optional<std::int64_t> value = WholeNumber(node);
    if (!value) return Fail("expected a 64-bit integer");
    out = *value;
    return true;
}

bool JsonReader::Primitive(const nlohmann::json& node, double& out) {
    if (!node.is_number()) return Fail("expected a number");
    out = node.get<double>();
    return true;
}

bool JsonReader::Primitive(const nlohmann::json& node, float& out) {
    if (!node.is_number()) return Fail("expected a number");
    const double value = node.get<double>();
    // Compared as a double, because narrowing a value beyond the float range is undefined; 1e39
    // fails here. Digits beyond float precision are no failure and are rounded by the cast.
    if (std::abs(value) > std::numeric_limits<float>::max()) return Fail("number too large");
    out = static_cast<float>(value);
    return true;
}

bool JsonReader::EnumToken(const nlohmann::json& node, std::optional<std::string_view>& name,
                           std::int64_t& number) {
    if (node.is_string()) {
        // The view points into the node's own string, so the node must outlive `name`. Read tells
        // the two forms apart by whether `name` is set, so the number branch leaves it alone. Text
        // is taken as a name even when it holds digits: "2" is not read as number 2.
        name = node.get_ref<const std::string&>();
        return true;
    }
    const std::optional<std::int64_t> value = WholeNumber(node);
    if (!value) return Fail("expected an enumeration name or number");
    number = *value;
    return true;
}

}  // namespace dravel::platform
