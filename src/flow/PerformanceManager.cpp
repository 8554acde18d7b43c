/*
 * Applies the remote debug switch, turns sound and haptics off when memory runs low, and restarts
 * at a chosen level through the saved player data.
 */
#include "flow/PerformanceManager.h"

#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"

namespace Vantorel::Managers {

using Data::Local::PlayerData;

void PerformanceManager::Setup() {
    bool debug = Data::Remote::RemoteVariables::Instance()->m_Parameters.m_DebugConsole;
    if (rt::Object* counter = m_FPSCounter.get()) counter->set_active(debug);
    if (debug) rt::Engine::current().services().debug_panel->initialize();
}

void PerformanceManager::OnLowMemory() {
    auto& settings = PlayerData::Instance()->m_Data->m_Settings;
    settings.m_IsHapticOn = false;
    settings.m_IsSoundOn = false;
    // Memory is freed as objects go; there is no collector to ask.
}

void PerformanceManager::LoadLevel(int _level) {
    PlayerData* player = PlayerData::Instance();
    // The stored index counts from 0, so level 3 is saved as 2; it is written and saved before the
    // loader scene replaces this one.
    player->m_Data->m_CurrentLevelIndex = _level - 1;
    player->SaveData();
    rt::Engine::current().scenes().load_async("LoaderScene", rt::LoadMode::Single);
}

}  // namespace Vantorel::Managers
