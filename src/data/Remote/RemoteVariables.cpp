#include "data/Remote/RemoteVariables.h"

#include "core/Logger.h"
#include "data/Local/GameData.h"

namespace Vantorel::Data::Remote {

namespace {

// A record from remote text; text that holds no record keeps the current one, with the reason
// logged.
template <class T>
void ReplaceFrom(const std::string& _key, const std::string& _text, T& _record) {
    std::string problem;
    if (auto parsed = Local::FromJson<T>(_text, &problem)) {
        _record = std::move(*parsed);
        return;
    }
    Core::Logger::LogError("RemoteVariables", "remote value '" + _key + "' is " + problem +
                                                  "; keeping the authored values");
}

}  // namespace

void RemoteVariables::Initialize() {
    m_IsReady = false;
    if (m_UseRemote) {
        const std::string defaults[] = {Local::ToJson(m_Parameters),
                                        Local::ToJson(m_IncrementalData),
                                        Local::ToJson(m_LevelOrderData)};
        const char* keys[] = {ParametersKey, IncrementalKey, LevelOrderKey};
        rt::RemoteConfig& remote = *rt::Engine::current().services().remote_config;
        for (int i = 0; i < 3; ++i) SetOutput(keys[i], remote.get_string(keys[i], defaults[i]));
        JsonToData();
    }
    m_IsReady = true;
}

void RemoteVariables::SetOutput(const std::string& _key, const std::string& _json) {
    for (auto& slot : m_OutPuts) {
        if (slot.m_Key == _key) {
            slot.m_OutPut = _json;
            return;
        }
    }
}

std::string RemoteVariables::GetOutPut(const std::string& _key) const {
    for (const auto& slot : m_OutPuts)
        if (slot.m_Key == _key) return slot.m_OutPut;
    return {};
}

void RemoteVariables::JsonToData() {
    ReplaceFrom(ParametersKey, GetOutPut(ParametersKey), m_Parameters);
    ReplaceFrom(IncrementalKey, GetOutPut(IncrementalKey), m_IncrementalData);
    ReplaceFrom(LevelOrderKey, GetOutPut(LevelOrderKey), m_LevelOrderData);
}

void RemoteVariables::DataToJson() {
    SetOutput(ParametersKey, Local::ToJson(m_Parameters));
    SetOutput(IncrementalKey, Local::ToJson(m_IncrementalData));
    SetOutput(LevelOrderKey, Local::ToJson(m_LevelOrderData));
}

}  // namespace Vantorel::Data::Remote
