#pragma once
// Which piece groups a laid-out level uses: an ordered list, or the easy, medium and hard
// lists mixed by their rates and shuffled.

#include <cstdint>
#include <vector>

#include "platform/Runtime.h"
#include "platform/assets/DataAsset.h"
#include "runner/Generator/RunnerObjectGroup.h"

namespace Vantorel::RunnerGenerator {

class RunnerDifficultyData : public rt::DataAsset {
public:
    static constexpr const char* kNamePrefix = "DifficultLevel_";

    enum class PlacementOrder : std::int32_t { Random = 0, Ordered = 1 };

    PlacementOrder m_PlacementOrder = PlacementOrder::Random;
    rt::Vec2 m_SpaceAfter;
    rt::Vec2 m_SpaceBefore;
    int m_EasyGroupRate = 0;  // 0 to 100: how many times each list goes into the mix
    int m_MediumGroupRate = 0;
    int m_HardGroupRate = 0;
    std::vector<rt::Ref<RunnerObjectGroup>> m_OrderedGroup;
    std::vector<rt::Ref<RunnerObjectGroup>> m_EasyGroups;
    std::vector<rt::Ref<RunnerObjectGroup>> m_MediumGroups;
    std::vector<rt::Ref<RunnerObjectGroup>> m_HardGroups;

    // Ordered: the authored list itself. Random: each list repeated by its rate, shuffled.
    std::vector<rt::Ref<RunnerObjectGroup>>& GetGroupList();

    static void Reflect(rt::Fields<RunnerDifficultyData>& f);

private:
    std::vector<rt::Ref<RunnerObjectGroup>> m_Mix;
};

}  // namespace Vantorel::RunnerGenerator
