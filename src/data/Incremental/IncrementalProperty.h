#pragma once
// An upgrade property: a table of (cost, value) steps and the reached step.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::IncrementalIdle {

struct IncrementalValue {
    std::int64_t m_Cost = 0;
    float m_Value = 0.0f;

    static void Reflect(rt::Fields<IncrementalValue>& f) {
        f.field("m_Cost", &IncrementalValue::m_Cost);
        f.field("m_Value", &IncrementalValue::m_Value);
    }
};

struct StaminaValue : IncrementalValue {
    float m_MaxStamina = 0.0f;

    static void Reflect(rt::Fields<StaminaValue>& f) {
        f.include<IncrementalValue>();
        f.field("m_MaxStamina", &StaminaValue::m_MaxStamina);
    }
};

struct IncrementalProperty {
    std::string m_Id;
    std::int32_t m_MaxCost = 0;
    float m_MaxValue = 0.0f;
    rt::Curve m_CostCurve;
    rt::Curve m_ValueCurve;
    std::int32_t m_CurrentValueIndex = 0;
    std::vector<IncrementalValue> m_Values;

    // Step _index; an index past the table reads its last step. None when there are no steps.
    const IncrementalValue* GetValue(int _index) const;
    const IncrementalValue* GetCurrentValue() const { return GetValue(m_CurrentValueIndex); }
    // None at the last step.
    const IncrementalValue* GetNextValue() const;
    bool IncrementValue();

    static void Reflect(rt::Fields<IncrementalProperty>& f) {
        f.field("m_Id", &IncrementalProperty::m_Id);
        f.field("m_MaxCost", &IncrementalProperty::m_MaxCost);
        f.field("m_MaxValue", &IncrementalProperty::m_MaxValue);
        f.field("m_CostCurve", &IncrementalProperty::m_CostCurve);
        f.field("m_ValueCurve", &IncrementalProperty::m_ValueCurve);
        f.field("m_CurrentValueIndex", &IncrementalProperty::m_CurrentValueIndex);
        f.field("m_Values", &IncrementalProperty::m_Values);
    }
};

}  // namespace Vantorel::IncrementalIdle
