/*
 * Limits numbers to a range and does 64-bit sums that stop at the type's limits. A value in range
 * returns at once; otherwise the replacement is chosen first, so that Report can log it beside the
 * rejected value and the range. The two integer overloads share one template, while the float one
 * stands apart because it must also handle NaN and infinity.
 */
#include "core/Utilities/Bounds.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/Logger.h"

namespace Vantorel::Core::Utilities {

namespace {

// Nine significant digits tell any two floats apart, and the longest such text fits the buffer.
std::string Text(double _value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", _value);
    return buffer;
}

void Report(std::string_view _tag, std::string_view _key, const std::string& _value,
            const std::string& _low, const std::string& _high, const std::string& _used) {
    Logger::LogWarning(_tag, std::string(_key) + " " + _value + " is outside " + _low + " to " +
                                 _high + "; using " + _used);
}

template <class T>
T BoundedInteger(std::string_view _tag, std::string_view _key, T _value, T _low, T _high) {
    if (_value >= _low && _value <= _high) return _value;
    // The value is known to be out of range here, so one comparison picks the bound: 1500 in 0 to
    // 1024 gives 1024.
    const T used = _value < _low ? _low : _high;
    Report(_tag, _key, std::to_string(_value), std::to_string(_low), std::to_string(_high),
           std::to_string(used));
    return used;
}

}  // namespace

float Bounded(std::string_view _tag, std::string_view _key, float _value, float _low,
              float _high, float _fallback) {
    if (_value >= _low && _value <= _high) return _value;
    // NaN fails both comparisons above and so arrives here. An infinity outside the range also
    // takes the fallback, not the nearer bound.
    const float used = !std::isfinite(_value) ? _fallback : (_value < _low ? _low : _high);
    Report(_tag, _key, Text(_value), Text(_low), Text(_high), Text(used));
    return used;
}

std::int64_t Bounded(std::string_view _tag, std::string_view _key, std::int64_t _value,
                     std::int64_t _low, std::int64_t _high) {
    return BoundedInteger(_tag, _key, _value, _low, _high);
}

std::int32_t Bounded(std::string_view _tag, std::string_view _key, std::int32_t _value,
                     std::int32_t _low, std::int32_t _high) {
    return BoundedInteger(_tag, _key, _value, _low, _high);
}

std::int64_t SaturatingAdd(std::int64_t _a, std::int64_t _b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(_a, _b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of _b gives the
    // direction: max + 1 stays max.
    return _b > 0 ? std::numeric_limits<std::int64_t>::max()
                  : std::numeric_limits<std::int64_t>::min();
}

}  // namespace Vantorel::Core::Utilities

namespace Vantorel::Core::Utilities {

std::int64_t SaturatingSub(std::int64_t _a, std::int64_t _b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(_a, _b, &difference)) return difference;
    // Subtracting a negative can only overflow upward: 0 - min gives max, as min has no positive
    // counterpart.
    return _b < 0 ? std::numeric_limits<std::int64_t>::max()
                  : std::numeric_limits<std::int64_t>::min();
}

}  // namespace Vantorel::Core::Utilities
