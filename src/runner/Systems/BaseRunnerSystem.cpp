/*
 * Fills a system's links to the runner, its follower and its containers when the system is set up.
 */
#include "runner/Systems/BaseRunnerSystem.h"

#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void BaseRunnerSystem::Setup() {
    FindRunnerLinks(object(), {m_Runner, m_PathFollower, m_MovementContainer, m_RotationContainer});
}

}  // namespace Vantorel::RunnerGenerator
