/*
 * Hands out the authored prop templates in a fresh random order and lists the asset's fields for
 * reflection.
 */
#include "runner/Generator/RunnerEnvironmentData.h"

#include "core/Utilities/Utilities.h"

namespace Vantorel::RunnerGenerator {

void RunnerEnvironmentData::Reflect(rt::Fields<RunnerEnvironmentData>& f) {
    f.field("m_EnvironmentTemplates", &RunnerEnvironmentData::m_EnvironmentTemplates);
    f.field("m_PlacementOffsetX", &RunnerEnvironmentData::m_PlacementOffsetX);
    f.field("m_PlacementOffsetY", &RunnerEnvironmentData::m_PlacementOffsetY);
    f.field("m_ObjectSpace", &RunnerEnvironmentData::m_ObjectSpace);
}

std::vector<rt::Ref<rt::Object>> RunnerEnvironmentData::GetObjectList() const {
    // Shuffle reorders in place, so it works on a copy; the authored order stays as it was and
    // this method can be const.
    std::vector<rt::Ref<rt::Object>> list = m_EnvironmentTemplates;
    Core::Utilities::Utilities::Shuffle(list);
    return list;
}

}  // namespace Vantorel::RunnerGenerator
