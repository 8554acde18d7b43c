#pragma once
// Joins the remote upgrade tables with the player's saved levels and sells the next step.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Utilities/SingletonComponent.h"
#include "data/Incremental/IncrementalProperty.h"
#include "data/Local/GameData.h"

namespace Vantorel::IncrementalIdle {

// Listeners add themselves with an id and remove themselves with it.
template <class... Args>
class CallbackList {
public:
    int Add(std::function<void(Args...)> _callback) {
        int id = m_NextId++;
        m_Callbacks[id] = std::move(_callback);
        return id;
    }
    void Remove(int _id) { m_Callbacks.erase(_id); }
    bool HasListeners() const { return !m_Callbacks.empty(); }
    void Invoke(Args... _args) {
        auto callbacks = m_Callbacks;
        for (auto& [id, callback] : callbacks) callback(_args...);
    }

private:
    std::map<int, std::function<void(Args...)>> m_Callbacks;
    int m_NextId = 1;
};

class IncrementalManager : public Core::Utilities::SingletonComponent<IncrementalManager> {
public:
    CallbackList<const std::string&, const IncrementalValue&> onPropertyUpgraded;
    std::string m_CSVFile;

    std::vector<IncrementalProperty>& m_IncrementalProperties();
    std::vector<Data::Local::IncrementalProperty>& m_PlayerPropertyData();

    void Init();
    void UpdatePlayerData();
    IncrementalProperty* GetProperty(const std::string& _propertyId);
    // The same lookup without the error, for callers that already reported the id missing.
    IncrementalProperty* FindProperty(const std::string& _propertyId);
    // The property's value at its current level; empty (a missing id is logged) when unknown.
    std::optional<float> GetCurrentValue(const std::string& _propertyId);
    void IncrementValue(const std::string& _propertyId);

    // The property's value at the current level index (its last step past the table); none
    // without the property, its values or player data.
    const IncrementalValue* LevelValue(const std::string& _propertyId);

    static void Reflect(rt::Fields<IncrementalManager>& f) {
        f.field("m_CSVFile", &IncrementalManager::m_CSVFile);
    }
};

}  // namespace Vantorel::IncrementalIdle
