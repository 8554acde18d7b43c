#pragma once

namespace Vantorel {

// Names the game's feedback items' classes under the names content files use; new classes of this folder
// are added here.
void RegisterFeedbackTypes();

}  // namespace Vantorel
