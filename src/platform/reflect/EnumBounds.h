#pragma once
// The numbers an enumeration's content may use. Declared next to the enumeration as
// `constexpr rt::EnumBounds enum_bounds(E) { return {first, last}; }` (found through the
// enumeration's namespace, or as a friend of its class); without one, any number its type
// holds is taken.

#include <cstdint>

namespace rt {

struct EnumBounds {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

}  // namespace rt
