#pragma once

namespace rt {

// Names every runtime component and data-asset class under the name content files use.
// Engines call it when they start, so runtime code needs no game to read content.
void register_runtime_types();

}  // namespace rt
