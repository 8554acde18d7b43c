/*
 * Looks up the gun among its parents once at start and forwards shot calls, ignoring them without
 * a gun.
 */
#include "shooting/AnimTrigger.h"

#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

void AnimTrigger::on_started() {
    runnerShooterController.reset(object().get_component_in_parent<RunnerShooterController>());
}

void AnimTrigger::Shoot() {
    if (RunnerShooterController* gun = runnerShooterController.get()) gun->Shoot();
}

}  // namespace Vantorel::RunnerGenerator
