/*
 * Initialize writes the current records to JSON as fallbacks, asks remote config for each key,
 * stores the replies in m_OutPuts and parses them back into the records.
 */
#pragma once
// Tuning values that a server may replace at boot: parameters, upgrade tables, level order.

#include <string>
#include <vector>

#include "core/Utilities/SingletonDataAsset.h"
#include "data/Remote/Parameters.h"

namespace Vantorel::Data::Remote {

class RemoteVariables : public Core::Utilities::SingletonDataAsset<RemoteVariables> {
public:
    static constexpr const char* ParametersKey = "Parameters";
    static constexpr const char* IncrementalKey = "Incremental";
    static constexpr const char* LevelOrderKey = "LevelOrder";

    // Turns true at the end of Initialize even with remote off or text refused, so it does not
    // prove that remote values arrived.
    bool m_IsReady = false;
    bool m_UseRemote = true;
    Parameters m_Parameters;
    IncrementalData m_IncrementalData;
    LevelOrderData m_LevelOrderData;
    // Needs an entry per key beforehand: SetOutput overwrites a matching slot and silently drops
    // text for an unknown key.
    std::vector<Core::Data::RemoteOutPut> m_OutPuts;

    void Initialize();
    void SetOutput(const std::string& _key, const std::string& _json);
    std::string GetOutPut(const std::string& _key) const;
    void JsonToData();
    void DataToJson();

    static void Reflect(rt::Fields<RemoteVariables>& f) {
        f.field("m_UseRemote", &RemoteVariables::m_UseRemote);
        f.field("m_Parameters", &RemoteVariables::m_Parameters);
        f.field("m_IncrementalData", &RemoteVariables::m_IncrementalData);
        f.field("m_LevelOrderData", &RemoteVariables::m_LevelOrderData);
        f.field("m_OutPuts", &RemoteVariables::m_OutPuts);
    }
};

}  // namespace Vantorel::Data::Remote
