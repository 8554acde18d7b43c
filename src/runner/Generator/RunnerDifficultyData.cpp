/*
 * Produces the list of piece groups a level is laid out from, working only on the asset's authored
 * data. In ordered mode the caller gets the authored list; otherwise a private mix is rebuilt and
 * shuffled on each call. Either way the result is a reference to a member of this asset, so it is
 * valid only while the asset lives, and changing it changes the asset.
 */
#include "runner/Generator/RunnerDifficultyData.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/Utilities/Utilities.h"

namespace Vantorel::RunnerGenerator {

namespace {

constexpr int kMaxRate = 100;

// Rates are authored 0 to 100; a larger one would only make a huge list.
int CheckedRate(int _rate, const char* _name) {
    // Only the top is limited: 250 becomes 100 with a warning, while zero or a negative rate
    // passes and makes AppendTimes add nothing.
    if (_rate <= kMaxRate) return _rate;
    Core::Logger::LogWarning("RunnerDifficultyData",
                             std::string(_name) + " " + std::to_string(_rate) + " is above " +
                                 std::to_string(kMaxRate) + "; using " + std::to_string(kMaxRate));
    return kMaxRate;
}

void AppendTimes(std::vector<rt::Ref<RunnerObjectGroup>>& _out,
                 const std::vector<rt::Ref<RunnerObjectGroup>>& _groups, int _times) {
    for (int i = 0; i < _times; ++i) _out.insert(_out.end(), _groups.begin(), _groups.end());
}

}  // namespace

void RunnerDifficultyData::Reflect(rt::Fields<RunnerDifficultyData>& f) {
    f.field("m_PlacementOrder", &RunnerDifficultyData::m_PlacementOrder);
    f.field("m_SpaceAfter", &RunnerDifficultyData::m_SpaceAfter);
    f.field("m_SpaceBefore", &RunnerDifficultyData::m_SpaceBefore);
    f.field("m_EasyGroupRate", &RunnerDifficultyData::m_EasyGroupRate);
    f.field("m_MediumGroupRate", &RunnerDifficultyData::m_MediumGroupRate);
    f.field("m_HardGroupRate", &RunnerDifficultyData::m_HardGroupRate);
    f.field("m_OrderedGroup", &RunnerDifficultyData::m_OrderedGroup);
    f.field("m_EasyGroups", &RunnerDifficultyData::m_EasyGroups);
    f.field("m_MediumGroups", &RunnerDifficultyData::m_MediumGroups);
    f.field("m_HardGroups", &RunnerDifficultyData::m_HardGroups);
}

std::vector<rt::Ref<RunnerObjectGroup>>& RunnerDifficultyData::GetGroupList() {
    if (m_PlacementOrder == PlacementOrder::Ordered) return m_OrderedGroup;
    // Clearing first keeps earlier calls from piling up; it also invalidates iterators into a mix
    // returned before.
    m_Mix.clear();
    // List length counts as well as rate: 2 easy groups at rate 3 give 6 entries, 4 hard groups at
    // rate 1 give 4.
    AppendTimes(m_Mix, m_EasyGroups, CheckedRate(m_EasyGroupRate, "m_EasyGroupRate"));
    AppendTimes(m_Mix, m_MediumGroups, CheckedRate(m_MediumGroupRate, "m_MediumGroupRate"));
    AppendTimes(m_Mix, m_HardGroups, CheckedRate(m_HardGroupRate, "m_HardGroupRate"));
    Core::Utilities::Utilities::Shuffle(m_Mix);
    return m_Mix;
}

}  // namespace Vantorel::RunnerGenerator
