#pragma once

namespace Vantorel {

// Names the flow' classes under the names content files use; new classes of this folder
// are added here.
void RegisterFlowTypes();

}  // namespace Vantorel
