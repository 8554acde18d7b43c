/*
 * Takes the game from startup into the level loop. Initialization() starts a routine that loads
 * player data, waits for the remote settings, builds the level list, replaces the additional
 * scenes with the UI scene and calls Setup(). DoLevelLoop() then follows m_NextState from state to
 * state, awaiting each action and announcing its start and end as events. Meanwhile on_frame()
 * saves player data and updates the economy chart on separate timers. Settings and the level index
 * live in the remote and player data singletons, which the accessors read and write directly.
 */
#include "flow/GameManager.h"

#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "data/Remote/RemoteVariables.h"
#include "data/Shop/ShopData.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/PerformanceManager.h"
#include "platform/reflect/Json.h"

namespace Vantorel::Managers {

using Data::Local::PlayerData;
using Data::Remote::RemoteVariables;
using LevelLoop::LevelLoopStateDB;

namespace {
constexpr const char* kUIScene = "UIScene";
constexpr const char* kLevelManagerType = "LevelManager";
constexpr int kLevelRepeats = 100;
}  // namespace

void GameManager::Reflect(rt::Fields<GameManager>& f) {
    f.field("m_LevelLoopStates", &GameManager::m_LevelLoopStates);
    f.field("LocalVariables", &GameManager::LocalVariables);
    f.field("m_RemoteVariables", &GameManager::m_RemoteVariables);
    f.field("m_PlayerData", &GameManager::m_PlayerData);
    f.field("m_MainCam", &GameManager::m_MainCam);
    f.field("m_UICamera", &GameManager::m_UICamera);
    f.field("m_DebugSceneName", &GameManager::m_DebugSceneName);
    f.field("m_IsGameReady", &GameManager::m_IsGameReady);
}

bool GameManager::m_IsDebug() const {
    return RemoteVariables::Instance()->m_Parameters.m_IsDebug;
}
bool GameManager::m_IsRemoteReady() const {
    return RemoteVariables::Instance()->m_IsReady;
}
std::vector<std::string>& GameManager::m_OriginLevels() {
    return RemoteVariables::Instance()->m_LevelOrderData.m_LevelList;
}
std::int32_t GameManager::m_CurrentLevelIndex() {
    return PlayerData::Instance()->m_Data->m_CurrentLevelIndex;
}
void GameManager::Set_m_CurrentLevelIndex(std::int32_t _index) {
    PlayerData::Instance()->m_Data->m_CurrentLevelIndex = _index;
}
float GameManager::m_SavePeriod() const {
    return RemoteVariables::Instance()->m_Parameters.m_SavePeriod;
}
void GameManager::Set_m_SavePeriod(float _seconds) {
    RemoteVariables::Instance()->m_Parameters.m_SavePeriod = _seconds;
}

// Negative indexes are caught before the cast, which would turn -1 into the largest size_t value.
std::string GameManager::GetLevel(int _index) const {
    if (_index < 0) return {};
    return m_Levels.At(static_cast<size_t>(_index));
}

namespace {

// Searches an object written in the scene file and its children (not template instances).
bool HoldsLevelManager(const rt::Json& _object) {
    if (!_object.is_object()) return false;
    if (auto components = _object.find("components");
        components != _object.end() && components->is_array())
        for (const rt::Json& c : *components)
            if (c.is_object() && c.value("type", std::string()) == kLevelManagerType) return true;
    if (auto children = _object.find("children"); children != _object.end() && children->is_array())
        for (const rt::Json& child : *children)
            if (HoldsLevelManager(child)) return true;
    return false;
}

}  // namespace

// Decides from the scene's content, without loading the scene, by looking for a level manager
// component. Both answers are cached by name, including false for a scene without content, so
// later changes to the content are not noticed.
bool GameManager::IsLevelScene(const std::string& _sceneName) {
    if (auto known = m_IsLevelScene.find(_sceneName); known != m_IsLevelScene.end())
        return known->second;
    bool level = false;
    // A name outside the catalogue is logged as such by the scene manager.
    if (auto content = rt::Engine::current().scenes().content(_sceneName))
        for (const rt::Json& object : (*content)["objects"])
            if (HoldsLevelManager(object)) {
                level = true;
                break;
            }
    m_IsLevelScene.emplace(_sceneName, level);
    return level;
}

void GameManager::Initialization() {
    start_routine(DoInitialize(), "DoInitialize");
    if (auto* locals = Data::LocalVariables::Instance()) locals->InitEconomyChart();
}

// The order matters: the shop reads the player data loaded just before it, and RegisterLevels()
// needs the level list and loop start that DoLoadRemote() waits for. The level loop starts last,
// once the UI scene is in place.
rt::Routine GameManager::DoInitialize() {
    m_State = State::Initializing;
    while (!PlayerData::Instance()) co_await rt::NextFrame{};
    PlayerData::Instance()->LoadData();
    if (auto* shop = Data::ShopData::Instance()) shop->ApplySaved(*PlayerData::Instance()->m_Data);
    LevelLoopStateDB* states = LevelLoopStateDB::Instance();
    if (states) {
        if (auto* s = states->GetItem("WaitTapToPlay")) s->Reset();
        if (auto* s = states->GetItem("Finish")) s->Reset();
    }
    co_await DoLoadRemote();
    RegisterLevels();
    co_await rt::NextFrame{};
    co_await DoLoadUI();
    Setup();
}

rt::Routine GameManager::DoLoadRemote() {
    RemoteVariables::Instance()->Initialize();
    while (!m_IsRemoteReady()) co_await rt::NextFrame{};
    // Runs after the wait so that the remote settings are ready when performance is set up.
    if (PerformanceManager* performance = PerformanceManager::Instance()) performance->Setup();
}

void GameManager::RegisterLevels() {
    const std::int32_t s = RemoteVariables::Instance()->m_Parameters.m_StartLoopLevel;
    if (s < 1)
        Core::Logger::LogWarning("GameManager",
                                 "m_StartLoopLevel below 1; the whole level list repeats");
    // Level numbers count from 1 and list positions from 0, so an effective start level of 3 is
    // passed as 2.
    m_Levels.Build(m_OriginLevels(), static_cast<size_t>(EffectiveStartLoopLevel(s) - 1),
                   kLevelRepeats);
}

rt::Routine GameManager::DoLoadUI() {
    rt::SceneManager& scenes = rt::Engine::current().scenes();
    // Has to be read before the unloading below, which removes the third scene.
    m_DebugSceneName = scenes.scene_count() >= 3 ? scenes.scene_at(2)->name() : std::string();
    if (scenes.scene_count() >= 2) {
        std::vector<std::string> names;
        // Names are collected first because unloading shifts the positions: once scene 1 is gone,
        // the former scene 2 sits at 1. The scene at position 0 is kept.
        for (int i = 0; i < scenes.scene_count(); ++i) names.push_back(scenes.scene_at(i)->name());
        for (size_t i = 1; i < names.size(); ++i) {
            auto op = scenes.unload_async(names[i]);
            while (op && !op->is_done()) co_await rt::NextFrame{};
        }
    }
    co_await rt::EndOfFrame{};
    if (scenes.is_loaded(kUIScene)) {
        co_await rt::NextFrame{};
        co_return;
    }
    auto op = scenes.load_async(kUIScene);
    while (op && !op->is_done()) co_await rt::NextFrame{};
    co_await rt::NextFrame{};
}

void GameManager::Setup() {
    if (auto* incremental = IncrementalIdle::IncrementalManager::Instance()) incremental->Init();
    LevelLoopStateDB* states = LevelLoopStateDB::Instance();
    // The first item is the ring's entry point. With no items the state is null, and DoLevelLoop()
    // logs an error and ends.
    m_CurrentLevelState.reset(states && !states->m_Items.empty() ? states->m_Items.front().get()
                                                                 : nullptr);
    start_routine(DoLevelLoop(), "DoLevelLoop");
}

void GameManager::Announce(const std::string& _eventName) {
    EventParams params;
    // The index is read when the event fires, so if an action advances the level, the state's end
    // event carries the new index.
    params.Set(Events::Keys::LevelIndex, m_CurrentLevelIndex());
    EventManager::TriggerEvent(_eventName, params);
}

rt::Routine GameManager::DoLevelLoop() {
    // The flag is checked between states, so clearing it lets the current state finish, end event
    // included, before the loop stops.
    while (m_IsGameReady) {
        Core::LevelLoop::State* state = m_CurrentLevelState.get();
        if (!state) {
            // A ring with a missing link: start over rather than stall the game.
            Core::Logger::LogError(
                "GameManager",
                "the level loop reached a state with no next state; restarting the ring");
            LevelLoopStateDB* states = LevelLoopStateDB::Instance();
            if (!states || states->m_Items.empty()) co_return;
            m_CurrentLevelState = states->m_Items.front();
            // Waiting a frame keeps the loop from spinning within a single frame if the first item
            // is itself null.
            co_await rt::NextFrame{};
            continue;
        }
        if (state->m_StartDelay > 0.0f) co_await rt::WaitSeconds{state->m_StartDelay};
        Announce(state->name() + Events::StartSuffix);
        co_await state->DoAction();
        if (state->m_EndDelay > 0.0f) co_await rt::WaitSeconds{state->m_EndDelay};
        Announce(state->name() + Events::EndSuffix);
        // The link is read after the action and end delay, so a change the action makes to
        // m_NextState takes effect at once.
        m_CurrentLevelState = state->m_NextState;
    }
}

void GameManager::on_frame() {
    float dt = rt::Time::delta_time();
    m_SaveTime += dt;
    m_CurrentTime += dt;
    m_EconomyChartUpdateTime += dt;
    if (m_SaveTime >= m_SavePeriod()) {
        // Restarting from 0 drops any overshoot: with a period of 5, a save at 5.02 puts the next
        // one at least 5 seconds later.
        m_SaveTime = 0.0f;
        PlayerData::Instance()->SaveData();
    }
    Data::LocalVariables* locals = Data::LocalVariables::Instance();
    if (locals && m_EconomyChartUpdateTime >= locals->m_EconomyChartUpdateFrequency) {
        // m_CurrentTime is not reset with the other timers, so the chart receives a running total
        // of game time.
        locals->UpdateEconomyChart(m_CurrentTime);
        m_EconomyChartUpdateTime = 0.0f;
    }
}

void GameManager::on_quit() {
    PlayerData* player = PlayerData::Instance();
    // Quitting before the player data has loaded writes nothing, so an unloaded state cannot
    // replace an existing save.
    if (player && player->IsLoaded()) player->SaveData();
}

}  // namespace Vantorel::Managers
