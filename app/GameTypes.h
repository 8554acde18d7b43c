#pragma once

namespace Vantorel {

// Names every component and data-asset class under the name content files use.
void RegisterGameTypes();

}  // namespace Vantorel
