/*
 * Enters the Raycaster probe into the shared type registry under its bare class name.
 */
#include "tools/ToolTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "tools/Raycaster.h"

namespace Vantorel {

void RegisterToolTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Plugins::Raycaster::Raycaster>("Raycaster");
}

}  // namespace Vantorel
