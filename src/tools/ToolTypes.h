#pragma once

namespace Vantorel {

// Names the tools' classes for content files.
void RegisterToolTypes();

}  // namespace Vantorel
