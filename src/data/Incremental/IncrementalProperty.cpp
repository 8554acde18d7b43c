/*
 * Looks up steps in an upgrade's table and advances the reached step. Reading clamps the index,
 * while buying does not: with 3 steps and index 5, GetValue gives step 2 but GetNextValue gives
 * null, so IncrementValue refuses and leaves the index alone.
 */
#include "data/Incremental/IncrementalProperty.h"

#include <algorithm>

#include "core/Logger.h"

namespace Vantorel::IncrementalIdle {

const IncrementalValue* IncrementalProperty::GetValue(int _index) const {
    if (m_Values.empty()) return nullptr;
    int last = static_cast<int>(m_Values.size()) - 1;
    return &m_Values[static_cast<size_t>(std::clamp(_index, 0, last))];
}

const IncrementalValue* IncrementalProperty::GetNextValue() const {
    // 64-bit: the next index of the highest 32-bit level does not fit 32 bits.
    const std::int64_t next = static_cast<std::int64_t>(m_CurrentValueIndex) + 1;
    if (next < 0 || next >= static_cast<std::int64_t>(m_Values.size())) return nullptr;
    return &m_Values[static_cast<size_t>(next)];
}

bool IncrementalProperty::IncrementValue() {
    if (!GetNextValue()) {
        Core::Logger::Log(m_Id, "Value has reached max value");
        return false;
    }
    ++m_CurrentValueIndex;
    return true;
}

}  // namespace Vantorel::IncrementalIdle
