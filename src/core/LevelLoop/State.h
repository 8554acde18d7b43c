#pragma once
// One state of the level-loop ring: an action, the state after it, and two delays.

#include "core/LevelLoop/StateAction.h"

namespace Vantorel::Core::LevelLoop {

class State : public rt::DataAsset {
public:
    rt::Ref<StateAction> m_Action;
    rt::Ref<State> m_NextState;
    float m_StartDelay = 0.0f;
    float m_EndDelay = 0.0f;

    rt::Routine DoAction();
    void Reset();
    static bool MustBeNotNull(const rt::DataAsset* _asset) { return _asset != nullptr; }

    static void Reflect(rt::Fields<State>& f) {
        f.field("m_Action", &State::m_Action);
        f.field("m_NextState", &State::m_NextState);
        f.field("m_StartDelay", &State::m_StartDelay);
        f.field("m_EndDelay", &State::m_EndDelay);
    }
};

}  // namespace Vantorel::Core::LevelLoop
