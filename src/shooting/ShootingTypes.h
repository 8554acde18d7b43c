#pragma once

namespace Vantorel {

// Names the gun and its bullets' classes under the names content files use; new classes of this folder
// are added here.
void RegisterShootingTypes();

}  // namespace Vantorel
