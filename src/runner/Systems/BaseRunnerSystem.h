#pragma once
// Base of the runner's speed, jump and fly systems: caches the runner and its parts.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class Runner;

class BaseRunnerSystem : public rt::Component {
public:
    rt::Ref<rt::PathFollower> m_PathFollower;
    rt::Ref<Runner> m_Runner;
    rt::Ref<rt::Object> m_MovementContainer;
    rt::Ref<rt::Object> m_RotationContainer;

    // Finds the Runner on this object or its nearest ancestor and copies its parts.
    virtual void Setup();

    void on_started() override { Setup(); }

    static void Reflect(rt::Fields<BaseRunnerSystem>&) {}
};

}  // namespace Vantorel::RunnerGenerator
