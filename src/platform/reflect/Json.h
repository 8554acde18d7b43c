#pragma once
// JSON as the content and save formats use it: members keep their declaration order.
// Only the code that reads or writes JSON includes this; headers use JsonFwd.h.

#include <charconv>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonFwd.h"

namespace rt {

// A 32-bit float stored so it prints as its shortest text ("0.1", "60.0"),
// not as the double it widens to (0.10000000149011612).
inline Json json_float(float value) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // from_chars, unlike strtod, ignores the process locale's decimal separator.
    double widened = 0.0;
    std::from_chars(buffer, written.ptr, widened);
    return Json(widened);
}

// Deeper nesting than any content or record needs; outside files beyond it are refused
// before a tree is built, since building, copying or walking one that deep overflows the stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses without throwing; a discarded value means the text was refused, and `problem` (when
// given) says why: "not valid JSON" or "nested deeper than 256 levels".
Json parse_json(const std::string& text, std::string* problem = nullptr);

// Compact text with no whitespace, as the save file and remote values are written.
inline std::string dump_json(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace rt
