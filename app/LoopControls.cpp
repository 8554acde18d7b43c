/*
 * Acts on the level loop through singletons looked up at each call, by raising a flag or calling
 * the game manager, and does nothing when the singleton is absent.
 */
#include "LoopControls.h"

#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"

namespace Vantorel::App::LoopControls {

using Managers::GameManager;

void TapToPlay() {
    auto* db = LevelLoop::LevelLoopStateDB::Instance();
    auto* state = db ? db->GetItem("WaitTapToPlay") : nullptr;
    // A missing database, state or action, or an action of another type, gives null here, so
    // neither the flag nor the event follows.
    if (auto* action = state ? dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(state->m_Action.get())
                             : nullptr) {
        action->m_IsTapToPlayPassed = true;
        Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
        // Without player data the event reports level 1.
        rt::analytics().design_event("btn_taptoplay_tapped",
                                     player ? player->m_Data->LevelNumber() : 1);
    }
}

void PlayerAct() {
    // Only raises a flag, unlike the manager calls below.
    if (auto* game = GameManager::Instance()) game->m_IsPlayerAct = true;
}

void DebugComplete() {
    if (auto* game = GameManager::Instance()) game->CompleteLevel();
}

void DebugFail() {
    if (auto* game = GameManager::Instance()) game->FailLevel();
}

void Next() {
    if (auto* game = GameManager::Instance()) game->NextLevel();
}

void Restart() {
    if (auto* game = GameManager::Instance()) game->RestartLevel();
}

}  // namespace Vantorel::App::LoopControls
