#pragma once
// Modifiers: the speed, jump and fly motions behind one entry point that takes a dictionary,
// for authored events.

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class Runner;

using ModifierValue = std::variant<float, bool>;
using ModifierParams = std::map<std::string, ModifierValue>;

// The value under the key, or the fallback when it is missing or of the other kind.
float ParamFloat(const ModifierParams& _params, const std::string& _key, float _fallback = 0.0f);
bool ParamBool(const ModifierParams& _params, const std::string& _key, bool _fallback = false);

class BaseModifier : public rt::Component {
public:
    rt::Ref<rt::PathFollower> m_PathFollower;
    rt::Ref<rt::Object> m_MovementContainer;
    rt::Ref<rt::Object> m_RotationContainer;
    rt::Ref<Runner> m_Runner;

    void on_started() override { Setup(); }
    virtual void Setup();
    virtual void StartModify(ModifierParams _params, std::function<void()> _callback);
    virtual rt::Routine DOModify(ModifierParams _params, std::function<void()> _callback) = 0;

    static void Reflect(rt::Fields<BaseModifier>&) {}
};

}  // namespace Vantorel::RunnerGenerator
