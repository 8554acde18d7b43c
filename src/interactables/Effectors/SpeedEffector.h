#pragma once
// Changes the runner's speed on entry and again on exit. A side marked continuous keeps its
// speed for good; otherwise the speed comes back to the runner speed after the duration.

#include <cstdint>

#include "interactables/Effectors/BaseEffector.h"

namespace Vantorel::RunnerGenerator {

class SpeedEffector : public BaseEffector {
public:
    enum class Operator : std::int32_t {
        Add = 0,
        Subtract = 1,
        Multiply = 2,
        Divide = 3,
        Equality = 4,
        Original = 5,
    };

    float m_SpeedEnter = 0.0f;
    bool m_ContinuousEnter = false;
    Operator m_OperatorEnter = Operator::Add;
    float m_SpeedExit = 0.0f;
    bool m_ContinuousExit = false;
    Operator m_OperatorExit = Operator::Original;

    void OnInteraction(rt::Collider& _collider) override;
    void OnExitInteraction(rt::Collider& _collider) override;
    virtual float GetEnterSpeed(const Runner& _runner) const;
    virtual float GetExitSpeed(const Runner& _runner) const;

    // v the runner's current speed, s the side's speed; the speed system clamps the result.
    static float Apply(Operator _operator, float _current, float _speed);

    static void Reflect(rt::Fields<SpeedEffector>& f) {
        f.include<BaseEffector>();
        f.field("m_SpeedEnter", &SpeedEffector::m_SpeedEnter);
        f.field("m_ContinuousEnter", &SpeedEffector::m_ContinuousEnter);
        f.field("m_OperatorEnter", &SpeedEffector::m_OperatorEnter);
        f.field("m_SpeedExit", &SpeedEffector::m_SpeedExit);
        f.field("m_ContinuousExit", &SpeedEffector::m_ContinuousExit);
        f.field("m_OperatorExit", &SpeedEffector::m_OperatorExit);
    }
};

}  // namespace Vantorel::RunnerGenerator
