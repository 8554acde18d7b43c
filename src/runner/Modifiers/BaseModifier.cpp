/*
 * Supplies what modifiers share: typed reads from a parameter map, link lookup on start, and
 * running the derived class's DOModify as a routine.
 */
#include "runner/Modifiers/BaseModifier.h"

#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

float ParamFloat(const ModifierParams& _params, const std::string& _key, float _fallback) {
    auto it = _params.find(_key);
    if (it == _params.end()) return _fallback;
    // get_if gives null for the other kind, so a mismatch yields the fallback instead of throwing.
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : _fallback;
}

bool ParamBool(const ModifierParams& _params, const std::string& _key, bool _fallback) {
    auto it = _params.find(_key);
    if (it == _params.end()) return _fallback;
    const bool* value = std::get_if<bool>(&it->second);
    return value ? *value : _fallback;
}

void BaseModifier::Setup() {
    FindRunnerLinks(object(), {m_Runner, m_PathFollower, m_MovementContainer, m_RotationContainer});
}

void BaseModifier::StartModify(ModifierParams _params, std::function<void()> _callback) {
    // Both arguments are held by value and moved on.
    start_routine(DOModify(std::move(_params), std::move(_callback)), "DOModify");
}

}  // namespace Vantorel::RunnerGenerator
