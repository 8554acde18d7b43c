#pragma once

namespace Vantorel {

// Names the screws' classes under the names content files use; new classes of this folder
// are added here.
void RegisterScrewTypes();

}  // namespace Vantorel
