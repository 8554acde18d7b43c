#include "data/Incremental/IncrementalManager.h"

#include <limits>
#include <string_view>
#include <unordered_map>

#include "core/Utilities/Bounds.h"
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
    for (auto& p : remote) byId.try_emplace(p.m_Id, &p);
    // A level past the table is kept (it reads as the last step, and a longer table later
    // honours it); one below 0 could never buy, and the highest one has no level number.
    for (const auto& entry : saved)
        if (auto it = byId.find(entry.m_Id); it != byId.end())
            it->second->m_CurrentValueIndex = Core::Utilities::Bounded(
                "IncrementalManager", entry.m_Id + " saved level", entry.m_LevelIndex, 0,
                std::numeric_limits<std::int32_t>::max() - 1);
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

IncrementalProperty* IncrementalManager::FindProperty(const std::string& _propertyId) {
    for (auto& p : m_IncrementalProperties())
        if (p.m_Id == _propertyId) return &p;
    return nullptr;
}

IncrementalProperty* IncrementalManager::GetProperty(const std::string& _propertyId) {
    if (IncrementalProperty* property = FindProperty(_propertyId)) return property;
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
    if (next->m_Cost < 0) {
        // A price below 0 would pay the player for the upgrade.
        Core::Logger::LogError(object().name(), "price " + std::to_string(next->m_Cost) +
                                                    " of " + _propertyId +
                                                    " is below 0; not sold");
        return;
    }
    if (next->m_Cost > balance) {
        rt::log_info("Insufficient Coin (" + _propertyId + ")");
        return;
    }
    player->DecreaseCoin(next->m_Cost, "incremental_" + _propertyId + "_payout");
    property->IncrementValue();
    UpdatePlayerData();
    // A bought upgrade is paid progress; it is kept at once, not at the next periodic save.
    if (player->IsLoaded()) player->SaveData();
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
