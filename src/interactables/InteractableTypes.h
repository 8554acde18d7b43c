#pragma once

namespace Vantorel {

// Names the track pieces' classes under the names content files use; new classes of this folder
// are added here.
void RegisterInteractableTypes();

}  // namespace Vantorel
