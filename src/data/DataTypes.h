#pragma once

namespace Vantorel {

// Names the data' classes under the names content files use; new classes of this folder
// are added here.
void RegisterDataTypes();

}  // namespace Vantorel
