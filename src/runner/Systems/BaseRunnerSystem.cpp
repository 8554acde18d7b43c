#include "runner/Systems/BaseRunnerSystem.h"

#include "core/Logger.h"
#include "runner/Runner.h"

namespace Vantorel::RunnerGenerator {

void BaseRunnerSystem::Setup() {
    Runner* runner = object().get_component_in_parent<Runner>();
    m_Runner.reset(runner);
    if (!runner) {
        Core::Logger::LogWarning(object().name(), "no Runner on this object or above it");
        return;
    }
    m_PathFollower = runner->m_PathFollower;
    m_MovementContainer = runner->m_MovementContainer;
    m_RotationContainer = runner->m_RotationContainer;
}

}  // namespace Vantorel::RunnerGenerator
