#pragma once
// Number-to-text conversion following the numeric format strings designers use in content.
// Output never depends on the process locale: the decimal separator is always '.'.

#include <string>
#include <string_view>

namespace rt {

// Supported formats: "0.#", "0.0", "#", "Fn", "Nn" (',' grouping), "G" / "Gn" (a lower-case
// letter is accepted too; "gn" writes a lower-case 'e'). "F" and "N" alone mean two decimals,
// "G" alone means all the digits the value is read with. Precision above 99 or any other format
// falls back to "G". A double is read as its 15-significant-digit decimal form, a float as its
// 7-digit form, and the format rounds that form half away from zero, so 0.15 formats as "0.2"
// and 1.05f as "1.1" with "F1". Every rounding, exact ties included, goes away from zero. A
// result that rounds to zero never carries a minus sign.
std::string format_number(double value, std::string_view format);
std::string format_number(float value, std::string_view format);

// Default text of a float: "G7", e.g. 0.5f -> "0.5", 1e8f -> "1E+08".
std::string format_float(float value);

}  // namespace rt
