/*
 * Runs the steps of a round as coroutines that meet in the GameManager: an action writes m_State
 * or a flag there and yields frames until a screen or gameplay changes it. Clearing unloads the
 * previous level, setup loads and checks the next one, and the waiting and playing steps follow.
 * The finish step then picks the branch to completion or failure, and the next-level step advances
 * and saves the progress. Two actions also steer the ring itself by rewriting m_NextState of a
 * state.
 */
#include "flow/LevelLoopActions.h"

#include <cstdint>
#include <limits>

#include "core/Logger.h"
#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/LevelManager.h"

namespace Vantorel::LevelLoop {

using Data::Local::PlayerData;
using Data::Remote::RemoteVariables;
using Managers::GameManager;
using GameState = Managers::GameManager::State;

namespace {

// Needs a live game manager, since the instance is dereferenced as it is.
GameManager& Game() {
    return *GameManager::Instance();
}

// Null when there is no state database.
Core::LevelLoop::State* StateNamed(const char* _name) {
    LevelLoopStateDB* db = LevelLoopStateDB::Instance();
    return db ? db->GetItem(_name) : nullptr;
}

rt::Analytics& Analytics() {
    return rt::analytics();
}

int LevelNumber() {
    return PlayerData::Instance()->m_Data->LevelNumber();
}

}  // namespace

rt::Routine ActionLevelClear::Action() {
    Game().m_State = GameState::ClearingLevel;
    Game().m_LevelLoadProgression = 0.0f;
    rt::SceneManager& scenes = rt::Engine::current().scenes();
    // The level is looked up as the third scene (index 2), so with fewer than three there is
    // nothing to unload. The action still takes one frame.
    if (scenes.scene_count() < 3) {
        co_await rt::NextFrame{};
        co_return;
    }
    // Must choose as ActionLevelSetup does: in debug a non-empty m_DebugSceneName replaces the
    // level, so that is the scene to unload.
    std::string name = (Game().m_IsDebug() && !Game().m_DebugSceneName.empty())
                           ? Game().m_DebugSceneName
                           : scenes.scene_at(2)->name();
    co_await DoUnloadScene(name);
    co_await rt::NextFrame{};
}

// The name is taken by value because the coroutine outlives the call expression; a reference could
// dangle once it has been suspended.
rt::Routine ActionLevelClear::DoUnloadScene(std::string _sceneName) {
    rt::SceneManager& scenes = rt::Engine::current().scenes();
    if (!scenes.is_loaded(_sceneName)) co_return;
    auto op = scenes.unload_async(_sceneName);
    while (op && !op->is_done()) co_await rt::NextFrame{};
}

rt::Routine ActionLevelSetup::Action() {
    Game().m_State = GameState::LevelSetingUp;
    std::string name = Game().GetCurrentLevel();
    if (Game().m_IsDebug() && !Game().m_DebugSceneName.empty()) name = Game().m_DebugSceneName;
    rt::SceneManager& scenes = rt::Engine::current().scenes();
    // Only shipped scenes are judged here. An unknown name passes this test and is refused by the
    // load below, after which find gives null and the action ends.
    if (scenes.ships(name) && !Game().IsLevelScene(name)) {
        // Loading the boot or UI scene again would start a second game inside this one.
        Core::Logger::LogError("ActionLevelSetup", "'" + name +
                                                       "' is a scene of the game but not a level "
                                                       "(it holds no LevelManager); not loaded");
        co_return;
    }
    co_await DoLoadScene(name);
    rt::Scene* scene = scenes.find(name);
    if (!scene) co_return;
    if (std::string problem = UnplayableBecause(*scene); !problem.empty()) {
        // A level its runner cannot run to the end of would never end; it is refused as an
        // unknown name is, and the ring goes on.
        Core::Logger::LogError("ActionLevelSetup",
                               "'" + name + "' cannot be played (" + problem + "); not loaded");
        // The scene is already loaded at this point, so it has to be unloaded again, and the
        // action waits for that before the ring moves on.
        auto op = scenes.unload_async(name);
        while (op && !op->is_done()) co_await rt::NextFrame{};
        co_return;
    }
    scenes.set_active_scene(scene);
}

// The tests run from manager to runner to follower to path, as each needs the one before it. The
// scene must already be loaded, because the live LevelManager instance is what gets inspected.
std::string ActionLevelSetup::UnplayableBecause(const rt::Scene& _scene) {
    Managers::LevelManager* level = Managers::LevelManager::Instance();
    // An instance living in another scene does not count for this one.
    if (!level || level->object().scene() != &_scene) return "it holds no live LevelManager";
    rt::Object* runner = level->m_Runner.get();
    if (!runner) return "its LevelManager names no runner";
    rt::PathFollower* follower = runner->get_component<rt::PathFollower>();
    if (!follower) return "its runner has no path follower";
    const rt::SplinePath* path = follower->path();
    if (!path || !path->valid())
        return "its runner's path has fewer than two distinct points";
    return {};
}

rt::Routine ActionLevelSetup::DoLoadScene(std::string _sceneName) {
    // A name outside the shipped catalogue is refused (and logged) by the scene manager;
    // the ring then goes on without a level scene rather than stalling.
    auto op = rt::Engine::current().scenes().load_async(_sceneName);
    // A null operation skips the loop. Otherwise the progress is published each frame for others
    // to read, starting from the 0 that ActionLevelClear stored.
    while (op && !op->is_done()) {
        Game().m_LevelLoadProgression = op->progress();
        co_await rt::NextFrame{};
    }
}

rt::Routine ActionWaitTapToPlay::Action() {
    Game().m_State = GameState::WaitingTapToPlay;
    while (!m_IsTapToPlayPassed) co_await rt::NextFrame{};
    // When the tap is wanted every round, the flag is cleared for the next wait. Otherwise
    // LevelSetup is linked straight to WaitPlayerAct, so later rounds bypass this state until
    // Reset restores the link.
    if (m_IsActiveEveryLoop) {
        Reset();
    } else if (auto* setup = StateNamed("LevelSetup")) {
        setup->m_NextState.reset(StateNamed("WaitPlayerAct"));
    }
}

void ActionWaitTapToPlay::Reset() {
    m_IsTapToPlayPassed = false;
    if (auto* setup = StateNamed("LevelSetup"))
        setup->m_NextState.reset(StateNamed("WaitTapToPlay"));
}

rt::Routine ActionWaitPlayerAct::Action() {
    if (!m_IsActive) co_return;
    Game().m_State = GameState::WaitingPlayerAct;
    while (!Game().m_IsPlayerAct) co_await rt::NextFrame{};
    // The act is used up here; left true, it would let the next round's wait pass at once.
    Game().m_IsPlayerAct = false;
}

rt::Routine ActionPlay::Action() {
    // Both calls come before Playing is set, so they are done when gameplay starts to act.
    PlayerData::Instance()->CreateInGameCurrencies();
    Analytics().level_started(LevelNumber());
    Game().m_State = GameState::Playing;
    while (Game().m_State == GameState::Playing) co_await rt::NextFrame{};
}

// LevelEndWatcher sets Finishing and Completed within one frame, so the wait may end at its first
// check. Any state other than Completed leads to m_FailState.
rt::Routine ActionLevelFinish::Action() {
    while (Game().m_State == GameState::Finishing) co_await rt::NextFrame{};
    // The state running this action, whatever it is named.
    if (Core::LevelLoop::State* current = Game().m_CurrentLevelState.get())
        current->m_NextState =
            Game().m_State == GameState::Completed ? m_CompleteState : m_FailState;
    co_await rt::NextFrame{};
}

void ActionLevelFinish::Reset() {
    if (auto* finish = StateNamed("Finish")) finish->m_NextState.reset();
}

rt::Routine ActionLevelComplete::Action() {
    Game().m_State = GameState::Completed;
    while (Game().m_State == GameState::Completed) co_await rt::NextFrame{};
}

rt::Routine ActionLevelFail::Action() {
    Game().m_State = GameState::Failed;
    Analytics().level_failed(LevelNumber());
    while (Game().m_State == GameState::Failed) co_await rt::NextFrame{};
}

// L is the current count, i the index just reached, N the list size and S the restart level. From
// 0 the count rises when i is a multiple of N; later the divisor is D. With N = 10 and S = 4,
// index 10 turns 0 into 1; then D = 2 * 10 - 4 + 1 = 17, so index 17 turns 1 into 2.
std::int32_t ActionNextLevel::NextLoopCount(std::int32_t L, std::int32_t i, std::int32_t N,
                                            std::int32_t S) {
    if (L == std::numeric_limits<std::int32_t>::max()) {
        Core::Logger::LogWarning("ActionNextLevel",
                                 "m_LevelLoopCount is at its highest value; it stays there");
        return L;
    }
    if (L == 0) return (N != 0 && i % N == 0) ? L + 1 : L;
    // 64-bit: (L + 1) * N - S + 1 does not fit 32 bits for large counts or lists.
    const std::int64_t D =
        (static_cast<std::int64_t>(L) + 1) * N - GameManager::EffectiveStartLoopLevel(S) + 1;
    // D is 0 for an empty list with restart level 1, and the test keeps that from dividing by
    // zero.
    return (D != 0 && i % D == 0) ? L + 1 : L;
}

rt::Routine ActionNextLevel::Action() {
    // Reported before the index moves, while the finished level is still the current one.
    Analytics().level_completed(LevelNumber());
    PlayerData* player = PlayerData::Instance();
    const std::int32_t index = GameManager::m_CurrentLevelIndex();
    if (index >= Data::Local::GameData::kLastLevelIndex) {
        // No level index is reached, so the loop count does not move either.
        Core::Logger::LogWarning("ActionNextLevel",
                                 "m_CurrentLevelIndex is at the last level index; it stays there");
        // Writing the limit back also pulls down an index that was above it.
        GameManager::Set_m_CurrentLevelIndex(Data::Local::GameData::kLastLevelIndex);
    } else {
        // The index is below the limit here, so adding 1 cannot overflow. The loop count is then
        // worked out from the new index, not the old one.
        GameManager::Set_m_CurrentLevelIndex(index + 1);
        RemoteVariables* remote = RemoteVariables::Instance();
        player->m_Data->m_LevelLoopCount =
            NextLoopCount(player->m_Data->m_LevelLoopCount, index + 1,
                          static_cast<std::int32_t>(remote->m_LevelOrderData.m_LevelList.size()),
                          remote->m_Parameters.m_StartLoopLevel);
    }
    co_await rt::NextFrame{};
    PlayerData::Instance()->SaveInGameCurrencies();
    // The level and its reward are the player's now; a system that ends the game without
    // warning must not take them back.
    PlayerData::Instance()->SaveData();
}

}  // namespace Vantorel::LevelLoop
