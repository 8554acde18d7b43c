#pragma once
// The JSON value's name without the library: headers that only pass values by reference
// include this, and the readers and writers include Json.h in their .cpp files.

#include <nlohmann/json_fwd.hpp>

namespace rt {

using Json = nlohmann::ordered_json;

}  // namespace rt
