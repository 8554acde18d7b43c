#pragma once
// The nine actions of the level-loop ring. Most set the game state and then wait, checking
// once per frame (first check at once), until a screen or gameplay changes it.

#include <string>

#include "core/LevelLoop/State.h"
#include "core/LevelLoop/StateAction.h"

namespace Vantorel::LevelLoop {

using Core::LevelLoop::StateAction;

class ActionLevelClear : public StateAction {
public:
    rt::Routine Action() override;
    rt::Routine DoUnloadScene(std::string _sceneName);
};

class ActionLevelSetup : public StateAction {
public:
    rt::Routine Action() override;
    rt::Routine DoLoadScene(std::string _sceneName);
    // Why a loaded level scene cannot be played to its end (no live level manager, runner or
    // followable path); empty when it can.
    static std::string UnplayableBecause(const rt::Scene& _scene);
};

class ActionWaitTapToPlay : public StateAction {
public:
    bool m_IsActiveEveryLoop = false;
    bool m_IsTapToPlayPassed = false;

    rt::Routine Action() override;
    void Reset() override;

    static void Reflect(rt::Fields<ActionWaitTapToPlay>& f) {
        f.field("m_IsActiveEveryLoop", &ActionWaitTapToPlay::m_IsActiveEveryLoop);
    }
};

class ActionWaitPlayerAct : public StateAction {
public:
    bool m_IsActive = false;

    rt::Routine Action() override;

    static void Reflect(rt::Fields<ActionWaitPlayerAct>& f) {
        f.field("m_IsActive", &ActionWaitPlayerAct::m_IsActive);
    }
};

class ActionPlay : public StateAction {
public:
    rt::Routine Action() override;
};

class ActionLevelFinish : public StateAction {
public:
    rt::Ref<Core::LevelLoop::State> m_CompleteState;
    rt::Ref<Core::LevelLoop::State> m_FailState;

    rt::Routine Action() override;
    void Reset() override;

    static void Reflect(rt::Fields<ActionLevelFinish>& f) {
        f.field("m_CompleteState", &ActionLevelFinish::m_CompleteState);
        f.field("m_FailState", &ActionLevelFinish::m_FailState);
    }
};

class ActionLevelComplete : public StateAction {
public:
    rt::Routine Action() override;
};

class ActionLevelFail : public StateAction {
public:
    rt::Routine Action() override;
};

class ActionNextLevel : public StateAction {
public:
    rt::Routine Action() override;
    // The loop count after reaching level index _index (count rule of the level list).
    static std::int32_t NextLoopCount(std::int32_t _loopCount, std::int32_t _index,
                                      std::int32_t _levelCount, std::int32_t _startLoopLevel);
};

}  // namespace Vantorel::LevelLoop
