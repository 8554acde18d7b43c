#pragma once
// Moves an untouched piece: forward up to a distance, or a side-to-side swing that pieces on
// the two sides of the road make in mirror image. Each action is a routine that stops once
// the piece is touched or broken; the finish line stops them all.

#include <cstdint>
#include <vector>

#include "core/EventParams.h"
#include "interactables/BaseInteractableModule.h"

namespace Vantorel::Game {

class ModuleMovement : public BaseInteractableModule {
public:
    enum class StartType : std::int32_t { Enable = 0, Damage = 1 };

    struct ActionProperty {
        enum class Action : std::int32_t { MoveForward = 0, MoveVertical = 1 };

        Action m_Action = Action::MoveForward;
        float m_ForwardSpeed = 3.0f;
        float m_MaxForwardPos = 3.0f;
        float m_VerticalSpeed = 3.0f;
        float m_MaxVerticalPos = 3.5f;

        rt::Routine IE_StartAction(rt::Ref<RunnerGenerator::Interactable> _interactable) const;

        static void Reflect(rt::Fields<ActionProperty>& f) {
            f.field("m_Action", &ActionProperty::m_Action);
            f.field("m_ForwardSpeed", &ActionProperty::m_ForwardSpeed);
            f.field("m_MaxForwardPos", &ActionProperty::m_MaxForwardPos);
            f.field("m_VerticalSpeed", &ActionProperty::m_VerticalSpeed);
            f.field("m_MaxVerticalPos", &ActionProperty::m_MaxVerticalPos);
        }
    };

    // The swing's easing: the share of the gap to its target it closes per second.
    static constexpr float kFollow = 3.0f;
    // The way a swing that starts at world `_x` turns: right of the middle +1, else -1.
    static float SwingDirection(float _x) { return _x > 0.0f ? 1.0f : -1.0f; }
    // Where a swing turning `_direction` heads at game time `_time`.
    static float SwingTarget(const ActionProperty& _action, float _time, float _direction);

    StartType m_StartType = StartType::Enable;
    std::vector<ActionProperty> m_ActionList;
    bool m_isActive = false;
    float m_SwingDirection = -1.0f;  // set from the piece's place each time the actions start
    std::vector<rt::RoutineHandle> m_Actions;

    void on_enabled() override;
    void on_disabled() override;
    void OnDamageAction(float /*_damage*/) override {
        if (m_StartType == StartType::Damage) StartActions();
    }

    void StartActions();
    void StopActions();
    void OnFinish(const Managers::EventParams* _params);

    static void Reflect(rt::Fields<ModuleMovement>& f) {
        f.include<BaseInteractableModule>();
        f.field("m_StartType", &ModuleMovement::m_StartType);
        f.field("m_ActionList", &ModuleMovement::m_ActionList);
    }
};

}  // namespace Vantorel::Game
