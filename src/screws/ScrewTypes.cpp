#include "screws/ScrewTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel {

void RegisterScrewTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Data::ScrewColorPreset>("ScrewColorPreset");
}

}  // namespace Vantorel
