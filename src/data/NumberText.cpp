// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/DecimalDigits.h"

namespace dravel::data {
namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // ¤, the invariant currency sign
constexpr int kExponentCap = 100000;                    // far past any float or integer

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ExponentText(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "E-" : "E+") + digits;
}

// A number in the lenient table grammar, taken apart.
struct LenientNumber {
    bool negative = false;
    std::string whole;     // digits before the point, separators removed
    std::string fraction;  // digits after the point
    int exponent = 0;
};

// Reads one optional sign, '(' or ')' and currency sign per call site; the
// flags remember what the number already has.
class LenientScanner {
  public:
    explicit LenientScanner(std::string_view text) : text_(text) {}

    std::optional<LenientNumber> Scan() {
        Affixes(true);
        if (!Digits()) return std::nullopt;
        if (!Exponent()) return std::nullopt;
        Affixes(false);
        if (pos_ != text_.size() || openParen_ != closeParen_) return std::nullopt;
        if (openParen_) number_.negative = true;
        return number_;
    }

  private:
    bool Peek(std::string_view token) const { return text_.substr(pos_, token.size()) == token; }

    // Leading or trailing signs, parentheses, currency sign and white space.
    void Affixes(bool leading) {
        for (;;) {
            if (pos_ >= text_.size()) return;
            const char c = text_[pos_];
            if (IsWhite(c)) {
                ++pos_;
            } else if ((c == '+' || c == '-') && !hasSign_ && !openParen_) {
                hasSign_ = true;
                number_.negative = c == '-';
                ++pos_;
            } else if (leading && c == '(' && !openParen_ && !hasSign_) {
                openParen_ = true;
                ++pos_;
            } else if (!leading && c == ')' && openParen_ && !closeParen_) {
                closeParen_ = true;
                ++pos_;
            } else if (Peek(kCurrencySign) && !hasCurrency_) {
                hasCurrency_ = true;
                pos_ += kCurrencySign.size();
            } else {
                return;
            }
        }
    }

    bool Digits() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (IsDigit(c)) {
                number_.whole.push_back(c);
            } else if (c != ',' || number_.whole.empty()) {
                break;
            }
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_]))
                number_.fraction.push_back(text_[pos_++]);
        }
        return !number_.whole.empty() || !number_.fraction.empty();
    }

    bool Exponent() {
        if (pos_ >= text_.size() || (text_[pos_] != 'e' && text_[pos_] != 'E')) return true;
        size_t at = pos_ + 1;
        bool negative = false;
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-'))
            negative = text_[at++] == '-';
        if (at >= text_.size() || !IsDigit(text_[at])) return false;
        int exponent = 0;
        for (; at < text_.size() && IsDigit(text_[at]); ++at) {
            exponent = std::min(exponent * 10 + (text_[at] - '0'), kExponentCap);
        }
        number_.exponent = negative ? -exponent : exponent;
        pos_ = at;
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    LenientNumber number_;
    bool hasSign_ = false;
    bool hasCurrency_ = false;
    bool openParen_ = false;
    bool closeParen_ = false;
};

// The general form of `value` as it rounds.
std::string GeneralText(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const DecimalDigits number = DecimalDigits::FromDouble(value, significantDigits);
    if (number.IsZero()) return "0";
    const std::string sign = number.Negative() ? "-" : "";
    const int exponent = number.Exponent();
    // Counted as the power of the first digit: 0.0001 stays positional, 0.00001
    // (1E-05) and anything with more whole digits than significant ones do not.
    if (exponent < -4 || exponent >= significantDigits) {
        const std::string& digits = number.Digits();
        const std::string rest = digits.size() > 1 ? "." + digits.substr(1) : "";
        return sign + digits.substr(0, 1) + rest + ExponentText(exponent);
    }
    return sign + number.Positional();
}

}  // namespace

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

std::string FormatGeneral(double value, int significantDigits) {
    std::string text = GeneralText(value, significantDigits);
    // Near the largest double, rounding up can pass it ("1.79769313486232E+308"),
    // and such a text does not read back: the magnitude is stepped down until it does.
    const double step = 1.0 - std::pow(10.0, -significantDigits);
    while (std::isfinite(value) && std::abs(value) > 1.0 &&
           !std::isfinite(ParseGeneral(text).value_or(HUGE_VAL))) {
        value *= step;
        text = GeneralText(value, significantDigits);
    }
    return text;
}

std::optional<double> ParseGeneral(std::string_view text) {
    text = TrimWhite(text);
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    const bool minus = !plus && !text.empty() && text.front() == '-';
    // from_chars would also take "inf" and "nan"; only digits are numbers here.
    const std::string_view body = minus ? text.substr(1) : text;
    if (body.empty() || !(IsDigit(body.front()) || body.front() == '.')) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseLenientFloat(std::string_view text) {
    const std::optional<LenientNumber> number = LenientScanner(text).Scan();
    if (!number) return std::nullopt;
    const std::string clean = (number->negative ? "-" : "") +
                              (number->whole.empty() ? "0" : number->whole) + "." +
                              number->fraction + "e" + std::to_string(number->exponent);
    float value = 0.0f;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no usable number.
        const bool tiny = number->exponent < 0;
        if (!tiny) return std::nullopt;
        return number->negative ? -0.0f : 0.0f;
    }
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseLenientInt(std::string_view text) {
    const std::optional<LenientNumber> number = LenientScanner(text).Scan();
    if (!number) return std::nullopt;
    // All digits as one integer with a power of ten: value = digits × 10^shift.
    std::string digits = number->whole + number->fraction;
    const long long shift =
        static_cast<long long>(number->exponent) - static_cast<long long>(number->fraction.size());
    const size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return 0;
    digits.erase(0, firstNonZero);
    if (shift < 0) {
        const size_t cut = static_cast<size_t>(-shift);
        const size_t keep = cut >= digits.size() ? 0 : digits.size() - cut;
        // A whole number may carry no non-zero fraction digit.
        if (digits.find_first_not_of('0', keep) != std::string::npos) return std::nullopt;
        digits.resize(keep);
    } else {
        if (static_cast<long long>(digits.size()) + shift > 10) return std::nullopt;
        digits.append(static_cast<size_t>(shift), '0');
    }
    if (digits.size() > 10) return std::nullopt;
    long long value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    if (number->negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace dravel::data
