#include "flow/LevelEndWatcher.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"

namespace Vantorel::Managers {

rt::PathFollower* LevelEndWatcher::Follower() {
    if (rt::PathFollower* follower = m_PathFollower.get()) return follower;
    LevelManager* level = LevelManager::Instance();
    rt::Object* runner = level ? level->m_Runner.get() : nullptr;
    if (!runner) return nullptr;
    m_PathFollower.reset(runner->get_component<rt::PathFollower>());
    return m_PathFollower.get();
}

void LevelEndWatcher::on_frame() {
    if (m_HasCompleted) return;
    GameManager* game = GameManager::Instance();
    if (!game || game->m_State != GameManager::State::Playing) return;
    rt::PathFollower* follower = Follower();
    // Only an arrival at the far end counts (a runner knocked back to the start is no finish),
    // and only on a usable path.
    if (!follower || !follower->at_end() || follower->fraction() < 0.999f) return;
    if (!follower->path() || !follower->path()->valid()) return;
    m_HasCompleted = true;
    game->FinishLevel();
    game->CompleteLevel();
}

}  // namespace Vantorel::Managers
