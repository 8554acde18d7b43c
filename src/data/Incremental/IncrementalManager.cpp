/*
 * Keeps the reached step of each upgrade in two places, the remote tables and the player's saved
 * list, and sells the next step for coins. Init carries saved levels into the tables. After that
 * the tables lead, and UpdatePlayerData copies their levels back. Init therefore has to run first,
 * or the saved levels would be overwritten by those in the tables. Purchases change only memory;
 * PlayerData::SaveData writes them to disk.
 */
#include "data/Incremental/IncrementalManager.h"

#include <string_view>
#include <unordered_map>

#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"

namespace Vantorel::IncrementalIdle {

using Data::Local::PlayerData;
using Data::Remote::RemoteVariables;

std::vector<IncrementalProperty>& IncrementalManager::m_IncrementalProperties() {
    return RemoteVariables::Instance()->m_IncrementalData.m_List;
}

// Refers into the current save record. PlayerData swaps that record on load, save and reset, so
// fetch the list again rather than keep the reference.
std::vector<Data::Local::IncrementalProperty>& IncrementalManager::m_PlayerPropertyData() {
    return PlayerData::Instance()->m_Data->m_IncrementalData.m_Data;
}

void IncrementalManager::Init() {
    auto& remote = m_IncrementalProperties();
    auto& saved = m_PlayerPropertyData();
    // Without saved levels, every property starts at index 0.
    if (saved.empty()) {
        for (const auto& p : remote) {
            Data::Local::IncrementalProperty entry;
            entry.m_Id = p.m_Id;
            entry.m_LevelIndex = 0;
            saved.push_back(entry);
        }
    }
    // Each id to its first property, built once: a search of the list per saved entry makes
    // boot quadratic in the number of properties.
    std::unordered_map<std::string_view, IncrementalProperty*> byId;
    byId.reserve(remote.size());
    // The keys view the ids inside the remote list, which must not change while the map is in use.
    // For a duplicate id the first property wins, as in GetProperty.
    for (auto& p : remote) byId.try_emplace(p.m_Id, &p);
    // A saved id without a property is skipped, and a property without a saved entry keeps the
    // index it has.
    for (const auto& entry : saved)
        if (auto it = byId.find(entry.m_Id); it != byId.end())
            it->second->m_CurrentValueIndex = entry.m_LevelIndex;
}

void IncrementalManager::UpdatePlayerData() {
    auto& saved = m_PlayerPropertyData();
    // Rebuilt from the tables, so entries whose id has no property are dropped.
    saved.clear();
    for (const auto& p : m_IncrementalProperties()) {
        Data::Local::IncrementalProperty entry;
        entry.m_Id = p.m_Id;
        entry.m_LevelIndex = p.m_CurrentValueIndex;
        saved.push_back(entry);
    }
}

// The pointer leads into the remote list and holds only until that list changes.
IncrementalProperty* IncrementalManager::GetProperty(const std::string& _propertyId) {
    for (auto& p : m_IncrementalProperties())
        if (p.m_Id == _propertyId) return &p;
    Core::Logger::LogError(object().name(), "Property Not Found (" + _propertyId + ")");
    return nullptr;
}

std::optional<float> IncrementalManager::GetCurrentValue(const std::string& _propertyId) {
    IncrementalProperty* property = GetProperty(_propertyId);
    const IncrementalValue* value = property ? property->GetCurrentValue() : nullptr;
    if (!value) return std::nullopt;
    return value->m_Value;
}

void IncrementalManager::IncrementValue(const std::string& _propertyId) {
    IncrementalProperty* property = GetProperty(_propertyId);
    if (!property) return;
    PlayerData* player = PlayerData::Instance();
    std::int64_t balance = player->m_Data->m_Currencies.m_Coin.m_Value;
    const IncrementalValue* next = property->GetNextValue();
    if (!next) {
        rt::log_info("Max Level (" + _propertyId + ")");
        return;
    }
    // A cost equal to the balance is accepted: 100 coins buy a step costing 100 and leave 0.
    if (next->m_Cost > balance) {
        rt::log_info("Insufficient Coin (" + _propertyId + ")");
        return;
    }
    player->DecreaseCoin(next->m_Cost, "incremental_" + _propertyId + "_payout");
    property->IncrementValue();
    UpdatePlayerData();
    // Listeners run last, so they find the coins, the level and the saved list already updated.
    if (onPropertyUpgraded.HasListeners()) {
        if (const IncrementalValue* current = property->GetCurrentValue())
            onPropertyUpgraded.Invoke(_propertyId, *current);
    }
}

const IncrementalValue* IncrementalManager::LevelValue(const std::string& _propertyId) {
    IncrementalProperty* property = GetProperty(_propertyId);
    PlayerData* player = PlayerData::Instance();
    if (!property || !player) return nullptr;
    // Indexed by the player's game level, not the upgrade's own step: with 5 steps, level index 7
    // reads step 4.
    return property->GetValue(player->m_Data->m_CurrentLevelIndex);
}

}  // namespace Vantorel::IncrementalIdle
