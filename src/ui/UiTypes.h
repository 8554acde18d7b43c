#pragma once

namespace Vantorel {

// Names the screens' classes under the names content files use; new classes of this folder
// are added here.
void RegisterUiTypes();

}  // namespace Vantorel
