/*
 * Fills the tuning parameters, upgrade tables and level order from remote config or from the
 * authored values. On the remote path, Initialize offers the current values as defaults, stores
 * the returned texts in m_OutPuts by key, and JsonToData decodes them into the typed members. Text
 * that does not decode, or a level order that fails its check, leaves the current member in place.
 * Both paths then bring parameters and tables into range before m_IsReady turns true. DataToJson
 * goes the other way, from the members to the stored texts.
 */
#include "data/Remote/RemoteVariables.h"

#include <string>

#include "core/Logger.h"
#include "core/Utilities/Bounds.h"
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
    // The limit itself is allowed: 4096 names pass and 4097 are refused. The first problem found
    // is the one reported.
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
    // Decodes into a separate object and moves it over only after the check passes, so refused
    // text never leaves the record half changed. The reason logged comes from the decoder or, if
    // decoding worked, from the check.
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

constexpr const char* kTag = "RemoteVariables";

// Tuning the game can run on. A runner that stands still or a save period of years would
// never end a level or never save; out-of-range numbers also overflow casts further on.
void KeepInRange(Parameters& _p) {
    using Core::Utilities::Bounded;
    // A default-built record supplies the fallback for the float settings; the integer ones are
    // given only their limits.
    const Parameters d;
    _p.m_TargetFrame = Bounded(kTag, "m_TargetFrame", _p.m_TargetFrame, 10, 240);
    _p.m_SavePeriod = Bounded(kTag, "m_SavePeriod", _p.m_SavePeriod, 1.0f, 3600.0f, d.m_SavePeriod);
    _p.m_GateMultiplyValue = Bounded(kTag, "m_GateMultiplyValue", _p.m_GateMultiplyValue, 0.0f,
                                     1000.0f, d.m_GateMultiplyValue);
    _p.m_BtnCollectShowDelay = Bounded(kTag, "m_BtnCollectShowDelay", _p.m_BtnCollectShowDelay,
                                       0.0f, 60.0f, d.m_BtnCollectShowDelay);
    _p.m_ChanceMeterIndicatorSpeed =
        Bounded(kTag, "m_ChanceMeterIndicatorSpeed", _p.m_ChanceMeterIndicatorSpeed, 0.05f, 50.0f,
                d.m_ChanceMeterIndicatorSpeed);
    _p.m_InterstitialCooldown = Bounded(kTag, "m_InterstitialCooldown", _p.m_InterstitialCooldown,
                                        0.0f, 3600.0f, d.m_InterstitialCooldown);
    // Shares its upper limit with the saved level index, so the start level stays one the player's
    // record can hold.
    _p.m_InterstitialStartLevel =
        Bounded(kTag, "m_InterstitialStartLevel", _p.m_InterstitialStartLevel, 0,
                Local::GameData::kLastLevelIndex);
    _p.m_RateUsCooldown =
        Bounded(kTag, "m_RateUsCooldown", _p.m_RateUsCooldown, 0.0f, 3600.0f, d.m_RateUsCooldown);
    _p.m_RunnerSpeed =
        Bounded(kTag, "m_RunnerSpeed", _p.m_RunnerSpeed, 1.0f, 60.0f, d.m_RunnerSpeed);
    _p.m_RunnerHorizontalMoveSpeed =
        Bounded(kTag, "m_RunnerHorizontalMoveSpeed", _p.m_RunnerHorizontalMoveSpeed, 0.0f, 100.0f,
                d.m_RunnerHorizontalMoveSpeed);
    _p.m_RunnerHorizontalSmoothing =
        Bounded(kTag, "m_RunnerHorizontalSmoothing", _p.m_RunnerHorizontalSmoothing, 0.0f, 1.0f,
                d.m_RunnerHorizontalSmoothing);
    // The left limit stays at or below 0 and the right one at or above it, so the two cannot cross
    // and the centre is always reachable.
    _p.m_RunnerHorizontalLimits.x =
        Bounded(kTag, "m_RunnerHorizontalLimits.x", _p.m_RunnerHorizontalLimits.x, -100.0f, 0.0f,
                d.m_RunnerHorizontalLimits.x);
    _p.m_RunnerHorizontalLimits.y =
        Bounded(kTag, "m_RunnerHorizontalLimits.y", _p.m_RunnerHorizontalLimits.y, 0.0f, 100.0f,
                d.m_RunnerHorizontalLimits.y);
    _p.m_RunnerRotateSpeed = Bounded(kTag, "m_RunnerRotateSpeed", _p.m_RunnerRotateSpeed, 0.0f,
                                     100.0f, d.m_RunnerRotateSpeed);
    _p.m_RunnerRotateAngle = Bounded(kTag, "m_RunnerRotateAngle", _p.m_RunnerRotateAngle, -90.0f,
                                     90.0f, d.m_RunnerRotateAngle);
}

// Upgrade tables a purchase can walk: every property has a step, no price is negative (a
// negative one would pay the player), every value is a number the gun can use. A step that
// does not fit takes the authored step of the same property, else a plain one.
void KeepTablesInRange(IncrementalData& _tables, const IncrementalData& _authored) {
    using IncrementalIdle::IncrementalProperty;
    // Returns a pointer into the authored list, or null for an unknown id; with duplicate ids the
    // first wins.
    auto authoredOf = [&](const std::string& _id) -> const IncrementalProperty* {
        for (const auto& p : _authored.m_List)
            if (p.m_Id == _id) return &p;
        return nullptr;
    };
    // Survivors go into a second list that replaces the first only at the end. Initialize may pass
    // one object as both arguments, so erasing from m_List during the loop could invalidate the
    // authored pointers.
    std::vector<IncrementalProperty> kept;
    kept.reserve(_tables.m_List.size());
    for (IncrementalProperty& p : _tables.m_List) {
        const IncrementalProperty* authored = authoredOf(p.m_Id);
        if (p.m_Values.empty()) {
            if (authored && !authored->m_Values.empty()) {
                Core::Logger::LogWarning(kTag, "upgrade '" + p.m_Id +
                                                   "' has no steps; using its authored table");
                p.m_Values = authored->m_Values;
            } else {
                Core::Logger::LogWarning(kTag, "upgrade '" + p.m_Id +
                                                   "' has no steps and no authored table; "
                                                   "it is left out");
                // Dropping the property here means whatever gets past this point has at least one
                // step, which the index range below depends on.
                continue;
            }
        }
        for (size_t i = 0; i < p.m_Values.size(); ++i) {
            auto& step = p.m_Values[i];
            // Steps are matched by position. If the received table has five steps and the authored
            // one three, the last two have no fallback.
            const IncrementalIdle::IncrementalValue* fallback =
                authored && i < authored->m_Values.size() ? &authored->m_Values[i] : nullptr;
            const std::string key = p.m_Id + ".m_Values[" + std::to_string(i) + "]";
            if (step.m_Cost < 0) {
                // An authored cost is used only if it is not negative itself. A cost of -50
                // becomes 120 when the authored step says 120, and 0 when there is none.
                const std::int64_t used =
                    fallback && fallback->m_Cost >= 0 ? fallback->m_Cost : std::int64_t{0};
                Core::Logger::LogWarning(kTag, key + ".m_Cost " + std::to_string(step.m_Cost) +
                                                   " is below 0; using " + std::to_string(used));
                step.m_Cost = used;
            }
            step.m_Value = Core::Utilities::Bounded(kTag, key + ".m_Value", step.m_Value, -1e9f,
                                                    1e9f, fallback ? fallback->m_Value : 0.0f);
        }
        // The last valid index is one below the step count, so a table of four steps allows 0 to
        // 3.
        p.m_CurrentValueIndex =
            Core::Utilities::Bounded(kTag, p.m_Id + ".m_CurrentValueIndex", p.m_CurrentValueIndex,
                                     0, static_cast<std::int32_t>(p.m_Values.size()) - 1);
        kept.push_back(std::move(p));
    }
    _tables.m_List = std::move(kept);
}

}  // namespace

void RemoteVariables::Initialize() {
    // Cleared first, so a repeated call does not read as ready while the values are being
    // replaced.
    m_IsReady = false;
    if (m_UseRemote) {
        // Defaults and keys are paired by position, so both arrays must keep the same order.
        const std::string defaults[] = {Local::ToJson(m_Parameters),
                                        Local::ToJson(m_IncrementalData),
                                        Local::ToJson(m_LevelOrderData)};
        const char* keys[] = {ParametersKey, IncrementalKey, LevelOrderKey};
        rt::RemoteConfig& remote = *rt::Engine::current().services().remote_config;
        for (int i = 0; i < 3; ++i) SetOutput(keys[i], remote.get_string(keys[i], defaults[i]));
        JsonToData();
    } else {
        KeepInRange(m_Parameters);
        // The tables act as their own fallback here, so a negative authored cost becomes 0.
        KeepTablesInRange(m_IncrementalData, m_IncrementalData);
    }
    m_IsReady = true;
}

// Fills existing slots only. A key without a slot in m_OutPuts is ignored, and GetOutPut then
// returns empty text for it.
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
    // Copied before the replacement below overwrites the tables, because the range check still
    // needs the earlier steps as fallbacks.
    const IncrementalData authoredTables = m_IncrementalData;
    ReplaceFrom(ParametersKey, GetOutPut(ParametersKey), m_Parameters);
    ReplaceFrom(IncrementalKey, GetOutPut(IncrementalKey), m_IncrementalData);
    ReplaceFrom(LevelOrderKey, GetOutPut(LevelOrderKey), m_LevelOrderData, LevelOrderProblem);
    // Runs even when the remote text was refused, so values that stayed in place are checked too.
    KeepInRange(m_Parameters);
    KeepTablesInRange(m_IncrementalData, authoredTables);
}

// Refreshes the stored texts from the members; as with SetOutput, a key needs its slot to be there
// already.
void RemoteVariables::DataToJson() {
    SetOutput(ParametersKey, Local::ToJson(m_Parameters));
    SetOutput(IncrementalKey, Local::ToJson(m_IncrementalData));
    SetOutput(LevelOrderKey, Local::ToJson(m_LevelOrderData));
}

}  // namespace Vantorel::Data::Remote
