#pragma once
// Which stat of the gun a default gate changes.

#include <cstdint>

#include "platform/reflect/EnumBounds.h"

namespace Vantorel::Data {

enum class GateType : std::int32_t { FireRate = 0, Range = 1 };
constexpr rt::EnumBounds enum_bounds(GateType) { return {0, 1}; }

}  // namespace Vantorel::Data
