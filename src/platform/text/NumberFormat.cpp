#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

// The digits a value's text is read from, and the most its binary form can say.
struct Source {
    int digits;
    int max_digits;
};
constexpr Source kDoubleSource{15, 17};
constexpr Source kFloatSource{7, 9};
constexpr int kMaxPrecision = 99;
// A double's exact decimal expansion never has more significant digits than this.
constexpr int kExactDigits = 767;

// Value = 0.digits * 10^point; no trailing zeros, and zero is an empty digit string.
struct Decimal {
    std::string digits;
    int point = 0;
};

void strip_trailing_zeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// Keeps the first `keep` digits, rounding half away from zero.
void round_to(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d = {};
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    strip_trailing_zeros(d);
}

// Exactly `significant` digits, trailing zeros kept; to_chars rounds an exact tie to even.
Decimal scientific(double value, int significant) {
    char buf[kExactDigits + 16];
    // to_chars is locale-independent, unlike printf.
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    Decimal d;
    const char* p = buf;
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    int exponent = 0;
    if (p != res.ptr) {
        ++p;  // 'e'
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    d.point = exponent + 1;
    return d;
}

// Expects a finite, non-negative value. Rounds half away from zero like the formats do: one
// digit more decides, and only a 5 there can hide a tie, so only then are all digits read.
Decimal to_decimal(double value, int significant) {
    Decimal d = scientific(value, significant + 1);
    if (d.digits[static_cast<size_t>(significant)] == '5') d = scientific(value, kExactDigits);
    round_to(d, significant);
    strip_trailing_zeros(d);
    return d;
}

char digit_at(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

std::string integer_part(const Decimal& d, bool group) {
    if (d.point <= 0) return "0";
    std::string out;
    for (int i = 0; i < d.point; ++i) {
        if (group && i > 0 && (d.point - i) % 3 == 0) out += ',';
        out += digit_at(d, i);
    }
    return out;
}

std::string fixed(Decimal d, int decimals, bool group) {
    round_to(d, d.point + decimals);
    std::string out = integer_part(d, group);
    if (decimals > 0) out += '.';
    for (int i = 0; i < decimals; ++i) out += digit_at(d, d.point + i);
    return out;
}

std::string general(Decimal d, int precision, char exp_char) {
    round_to(d, precision);
    if (d.digits.empty()) return "0";
    const int size = static_cast<int>(d.digits.size());
    // The exponent of the rounded value decides, so 999.6 in "G3" becomes "1E+03".
    const int exponent = d.point - 1;
    if (exponent > -5 && exponent < precision) {
        return fixed(d, size > d.point ? size - d.point : 0, false);
    }
    std::string out(1, d.digits[0]);
    if (size > 1) out += '.' + d.digits.substr(1);
    out += exp_char;
    out += exponent < 0 ? '-' : '+';
    const std::string exp_digits = std::to_string(std::abs(exponent));
    if (exp_digits.size() < 2) out += '0';
    return out + exp_digits;
}

// Returns -1 for an absent precision and -2 for a malformed one.
int parse_precision(std::string_view text) {
    if (text.empty()) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -2;
        value = value * 10 + (c - '0');
        if (value > kMaxPrecision) return -2;
    }
    return value;
}

std::string format_magnitude(double magnitude, std::string_view format, Source source) {
    const Decimal d = to_decimal(magnitude, source.digits);
    if (format == "#") {
        std::string out = fixed(d, 0, false);
        return out == "0" ? "" : out;
    }
    if (format == "0.0") return fixed(d, 1, false);
    if (format == "0.#") {
        std::string out = fixed(d, 1, false);
        if (out.back() == '0') out.resize(out.size() - 2);
        return out;
    }

    const char letter = format.empty() ? 'G' : format[0];
    const int precision = parse_precision(format.substr(format.empty() ? 0 : 1));
    if (precision != -2) {
        switch (letter) {
            case 'F':
            case 'f':
                return fixed(d, precision < 0 ? 2 : precision, false);
            case 'N':
            case 'n':
                return fixed(d, precision < 0 ? 2 : precision, true);
            case 'G':
            case 'g': {
                const int digits = precision <= 0 ? source.digits : precision;
                // Beyond the usual digits, go back to the value for the extra ones.
                const Decimal extra =
                    digits > source.digits
                        ? to_decimal(magnitude, std::min(digits, source.max_digits))
                        : d;
                return general(extra, digits, letter == 'g' ? 'e' : 'E');
            }
            default:
                break;
        }
    }
    return general(d, source.digits, 'E');
}

std::string format_value(double value, std::string_view format, Source source) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string body = format_magnitude(std::fabs(value), format, source);
    // Only a result with a nonzero digit keeps its sign, so -0.04 in "0.#" is "0".
    const bool nonzero = body.find_first_of("123456789") != std::string::npos;
    return std::signbit(value) && nonzero ? '-' + body : body;
}

}  // namespace

std::string format_number(double value, std::string_view format) {
    return format_value(value, format, kDoubleSource);
}

std::string format_number(float value, std::string_view format) {
    return format_value(static_cast<double>(value), format, kFloatSource);
}

std::string format_float(float value) {
    return format_number(value, "G7");
}

}  // namespace rt
