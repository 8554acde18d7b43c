#pragma once

namespace Vantorel {

// Names every component and data-asset class under the name content files use: the runtime's
// and each game folder's own registration (a new class is added to its folder's list).
void RegisterGameTypes();

}  // namespace Vantorel
