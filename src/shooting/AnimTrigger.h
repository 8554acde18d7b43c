#pragma once
// Sits on the animated weapon model and passes the firing animation's "Shoot" event on to the
// gun.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class RunnerShooterController;

class AnimTrigger : public rt::Component {
public:
    rt::Ref<RunnerShooterController> runnerShooterController;

    void on_started() override;
    void Shoot();

    static void Reflect(rt::Fields<AnimTrigger>& f) { f.method("Shoot", &AnimTrigger::Shoot); }
};

}  // namespace Vantorel::RunnerGenerator
