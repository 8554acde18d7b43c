#pragma once
// Which stat of the gun a default gate changes.

#include <cstdint>

namespace Vantorel::Data {

enum class GateType : std::int32_t { FireRate = 0, Range = 1 };

}  // namespace Vantorel::Data
