#include "data/Remote/RemoteVariables.h"

#include <string>

#include "core/Logger.h"
#include "data/Local/GameData.h"

namespace Vantorel::Data::Remote {

namespace {

// More levels than a game ships, and names longer than a file name can be (so no scene has
// them); a level order past either is refused whole rather than cut, so the level numbers
// keep their meaning.
constexpr size_t kMaxLevelNames = 4096;
constexpr size_t kMaxLevelNameLength = 255;

// Why a received level order cannot be used; empty when it can.
std::string LevelOrderProblem(const LevelOrderData& _order) {
    const auto& names = _order.m_LevelList;
    if (names.size() > kMaxLevelNames)
        return "a list of " + std::to_string(names.size()) + " names (at most " +
               std::to_string(kMaxLevelNames) + ")";
    for (const auto& name : names)
        if (name.size() > kMaxLevelNameLength)
            return "a name of " + std::to_string(name.size()) + " characters (at most " +
                   std::to_string(kMaxLevelNameLength) + ")";
    return {};
}

// A record from remote text; text that holds no usable record keeps the current one, with
// the reason logged.
template <class T, class Check>
void ReplaceFrom(const std::string& _key, const std::string& _text, T& _record, Check _check) {
    std::string problem;
    if (auto parsed = Local::FromJson<T>(_text, &problem)) {
        problem = _check(*parsed);
        if (problem.empty()) {
            _record = std::move(*parsed);
            return;
        }
    }
    Core::Logger::LogError("RemoteVariables", "remote value '" + _key + "' is " + problem +
                                                  "; keeping the authored values");
}

template <class T>
void ReplaceFrom(const std::string& _key, const std::string& _text, T& _record) {
    ReplaceFrom(_key, _text, _record, [](const T&) { return std::string(); });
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
    ReplaceFrom(LevelOrderKey, GetOutPut(LevelOrderKey), m_LevelOrderData, LevelOrderProblem);
}

void RemoteVariables::DataToJson() {
    SetOutput(ParametersKey, Local::ToJson(m_Parameters));
    SetOutput(IncrementalKey, Local::ToJson(m_IncrementalData));
    SetOutput(LevelOrderKey, Local::ToJson(m_LevelOrderData));
}

}  // namespace Vantorel::Data::Remote
