/*
 * Runs a state's action to its end; a state without one logs an error and still lasts until the
 * next frame.
 */
#include "core/LevelLoop/State.h"

#include "core/Logger.h"

namespace Vantorel::Core::LevelLoop {

rt::Routine State::DoAction() {
    StateAction* action = m_Action.get();
    if (!action) {
        Logger::LogError(name(), "Action Can Not Be Null");
        co_await rt::NextFrame{};
        co_return;
    }
    co_await action->Action();
}

void State::Reset() {
    if (StateAction* action = m_Action.get()) action->Reset();
}

}  // namespace Vantorel::Core::LevelLoop
