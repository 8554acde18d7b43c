#pragma once

namespace Vantorel {

// Names the runner' classes under the names content files use; new classes of this folder
// are added here.
void RegisterRunnerTypes();

}  // namespace Vantorel
