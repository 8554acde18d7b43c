#include "flow/LevelLoopActions.h"

#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopStateDB.h"

namespace Vantorel::LevelLoop {

using Data::Local::PlayerData;
using Data::Remote::RemoteVariables;
using Managers::GameManager;
using GameState = Managers::GameManager::State;

namespace {

GameManager& Game() {
    return *GameManager::Instance();
}

Core::LevelLoop::State* StateNamed(const char* _name) {
    LevelLoopStateDB* db = LevelLoopStateDB::Instance();
    return db ? db->GetItem(_name) : nullptr;
}

rt::Analytics& Analytics() {
    return *rt::Engine::current().services().analytics;
}

int LevelNumber() {
    return GameManager::m_CurrentLevelIndex() + 1;
}

}  // namespace

rt::Routine ActionLevelClear::Action() {
    Game().m_State = GameState::ClearingLevel;
    Game().m_LevelLoadProgression = 0.0f;
    rt::SceneManager& scenes = rt::Engine::current().scenes();
    if (scenes.scene_count() < 3) {
        co_await rt::NextFrame{};
        co_return;
    }
    std::string name = (Game().m_IsDebug() && !Game().m_DebugSceneName.empty())
                           ? Game().m_DebugSceneName
                           : scenes.scene_at(2)->name();
    co_await DoUnloadScene(name);
    co_await rt::NextFrame{};
}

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
    co_await DoLoadScene(name);
    rt::SceneManager& scenes = rt::Engine::current().scenes();
    if (rt::Scene* scene = scenes.find(name)) scenes.set_active_scene(scene);
}

rt::Routine ActionLevelSetup::DoLoadScene(std::string _sceneName) {
    // A name outside the shipped catalogue is refused (and logged) by the scene manager;
    // the ring then goes on without a level scene rather than stalling.
    auto op = rt::Engine::current().scenes().load_async(_sceneName);
    while (op && !op->is_done()) {
        Game().m_LevelLoadProgression = op->progress();
        co_await rt::NextFrame{};
    }
}

rt::Routine ActionWaitTapToPlay::Action() {
    Game().m_State = GameState::WaitingTapToPlay;
    while (!m_IsTapToPlayPassed) co_await rt::NextFrame{};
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
    Game().m_IsPlayerAct = false;
}

rt::Routine ActionPlay::Action() {
    PlayerData::Instance()->CreateInGameCurrencies();
    Analytics().level_started(LevelNumber());
    Game().m_State = GameState::Playing;
    while (Game().m_State == GameState::Playing) co_await rt::NextFrame{};
}

rt::Routine ActionLevelFinish::Action() {
    while (Game().m_State == GameState::Finishing) co_await rt::NextFrame{};
    if (auto* finish = StateNamed("Finish"))
        finish->m_NextState =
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

std::int32_t ActionNextLevel::NextLoopCount(std::int32_t L, std::int32_t i, std::int32_t N,
                                            std::int32_t S) {
    if (L == 0) return (N != 0 && i % N == 0) ? L + 1 : L;
    std::int32_t D = (L + 1) * N - S + 1;
    return (D != 0 && i % D == 0) ? L + 1 : L;
}

rt::Routine ActionNextLevel::Action() {
    Analytics().level_completed(LevelNumber());
    PlayerData* player = PlayerData::Instance();
    std::int32_t index = GameManager::m_CurrentLevelIndex() + 1;
    GameManager::Set_m_CurrentLevelIndex(index);
    RemoteVariables* remote = RemoteVariables::Instance();
    player->m_Data->m_LevelLoopCount =
        NextLoopCount(player->m_Data->m_LevelLoopCount, index,
                      static_cast<std::int32_t>(remote->m_LevelOrderData.m_LevelList.size()),
                      remote->m_Parameters.m_StartLoopLevel);
    co_await rt::NextFrame{};
    PlayerData::Instance()->SaveInGameCurrencies();
}

}  // namespace Vantorel::LevelLoop
