// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The exact JSON writer of the stored and sent records. The output has no
// white space; members come in field-list order, every field present; absent
// strings and records are null; enumerations are written by member name.
// Inside strings only the quote, the backslash and \b \t \n \f \r have short
// escapes; every other character below U+0020 or above U+007E, and "<", is
// written as \uXXXX with upper-case hex (surrogate pairs above U+FFFF).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/io/EnumNames.h"
#include "platform/io/JsonField.h"

namespace dravel::platform {

class JsonWriter {
  public:
    // Appends the quoted, escaped text. Invalid UTF-8 bytes become U+FFFD.
    void String(std::string_view text);
    void Int(std::int64_t value);
    // Shortest text that reads back to the same value; null when not finite.
    void Double(double value);
    void Float(float value);
    void Bool(bool value);
    void Null();
    void Punct(char c) { out_.push_back(c); }
    // A member name and its colon.
    void Key(std::string_view name);

    template <class T>
    void Value(const T& value);

    const std::string& Text() const& { return out_; }
    std::string Text() && { return std::move(out_); }

  private:
    template <class T>
    void Record(const T& record);

    std::string out_;
};

template <class T>
void JsonWriter::Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Bool(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        String(value);
    } else if constexpr (std::is_same_v<T, float>) {
        Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        Double(value);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        Int(value);
    } else if constexpr (NamedEnum<T>) {
        if (const auto name = EnumToName(value)) {
            String(*name);
        } else {
            Int(static_cast<std::int64_t>(value));
        }
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            Value(*value);
        } else {
            Null();
        }
    } else if constexpr (IsVector<T>::value) {
        Punct('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) Punct(',');
            first = false;
            Value(item);
        }
        Punct(']');
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this field type");
        Record(value);
    }
}

template <class T>
void JsonWriter::Record(const T& record) {
    Punct('{');
    bool first = true;
    ForEachField<T>([&](const auto& field) {
        if (!first) Punct(',');
        first = false;
        Key(field.name);
        Value(record.*(field.member));
    });
    Punct('}');
}

// The JSON form of one record.
template <JsonRecord T>
std::string ToJson(const T& record) {
    JsonWriter writer;
    writer.Value(record);
    return std::move(writer).Text();
}

}  // namespace dravel::platform
