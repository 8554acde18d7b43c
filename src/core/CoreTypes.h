#pragma once

namespace Vantorel {

// Names the core' classes under the names content files use; new classes of this folder
// are added here.
void RegisterCoreTypes();

}  // namespace Vantorel
