#pragma once
// Values from outside (remote tuning, saved or authored numbers) kept within what the game
// can use. A value out of range is replaced and one warning names the key and both values.

#include <cstdint>
#include <string_view>

namespace Vantorel::Core::Utilities {

// The value when it lies in [low, high]; else the nearest bound, or `fallback` when the
// value is not a finite number.
float Bounded(std::string_view _tag, std::string_view _key, float _value, float _low,
              float _high, float _fallback);
std::int64_t Bounded(std::string_view _tag, std::string_view _key, std::int64_t _value,
                     std::int64_t _low, std::int64_t _high);
std::int32_t Bounded(std::string_view _tag, std::string_view _key, std::int32_t _value,
                     std::int32_t _low, std::int32_t _high);

// a + b, held at the 64-bit limits instead of wrapping.
std::int64_t SaturatingAdd(std::int64_t _a, std::int64_t _b);
// a - b, likewise.
std::int64_t SaturatingSub(std::int64_t _a, std::int64_t _b);

}  // namespace Vantorel::Core::Utilities
