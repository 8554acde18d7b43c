/*
 * Moves a piece's transform from routines, one for each entry of m_ActionList. StartActions
 * launches them on enabling or on damage, as m_StartType says, and StopActions cancels them
 * through the handles kept in m_Actions. m_isActive guards both, so further hits do not start a
 * second set on the same piece.
 */
#include "interactables/ModuleMovement.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Events.h"

namespace Vantorel::Game {

using Managers::EventManager;
using Managers::EventParams;
using Managers::Listener;
using RunnerGenerator::Interactable;

namespace {
// Starting and stopping both build their listener here, so the one handed to StopListening names
// the same object and method as the one registered.
Listener FinishListener(ModuleMovement* _module) {
    return Listener(_module, &ModuleMovement::OnFinish);
}
}  // namespace

rt::Routine ModuleMovement::ActionProperty::IE_StartAction(
    rt::Ref<Interactable> _interactable) const {
    // The list that holds this record may change while the routine runs.
    const ActionProperty action = *this;
    Interactable* piece = _interactable.get();
    if (!piece) co_return;
    const rt::Vec3 start = piece->transform().position();
    // The same choice StartActions records for whoever predicts the swing.
    const float dir = SwingDirection(start.x);
    while (true) {
        // Fetched again after each wait, since the reference may have gone null while the routine
        // was suspended.
        piece = _interactable.get();
        if (!piece) co_return;
        rt::Transform& t = piece->transform();
        const float dt = rt::Time::delta_time();
        if (action.m_Action == Action::MoveVertical) {
            const float targetX = SwingTarget(action, rt::Time::time(), dir);
            rt::Vec3 p = t.position();
            // A 0.02 s frame closes 0.06 of the gap; the clamp keeps frames longer than a third of
            // a second from overshooting.
            p.x += (targetX - p.x) * std::clamp(dt * kFollow, 0.0f, 1.0f);
            t.set_position(p);
        } else if (t.position().z - start.z < action.m_MaxForwardPos) {
            // The limit is tested before the step, so the piece can end past it by up to one
            // frame's travel.
            t.translate(rt::Vec3{0.0f, 0.0f, dt * action.m_ForwardSpeed});
        }
        if (piece->m_State != Interactable::State::None) co_return;
        co_await rt::NextFrame{};
    }
}

float ModuleMovement::SwingTarget(const ActionProperty& _action, float _time, float _direction) {
    // Sine is odd, so a direction of -1 mirrors the path: with the default settings, time 0.5
    // gives about 3.49 one way and -3.49 the other. Game time, not time since the start, keeps
    // separate pieces in phase.
    const float s = std::sin(_time * _action.m_VerticalSpeed * _direction);
    return std::clamp(_action.m_MaxVerticalPos * s, -_action.m_MaxVerticalPos,
                      _action.m_MaxVerticalPos);
}

void ModuleMovement::on_enabled() {
    BaseInteractableModule::on_enabled();
    EventManager::StartListening(Events::OnFinish, FinishListener(this));
    if (m_StartType == StartType::Enable) StartActions();
}

void ModuleMovement::on_disabled() {
    BaseInteractableModule::on_disabled();
    EventManager::StopListening(Events::OnFinish, FinishListener(this));
}

void ModuleMovement::StartActions() {
    if (!m_UseModule || m_isActive) return;
    m_isActive = true;
    if (const Interactable* piece = interactable.get())
        m_SwingDirection = SwingDirection(piece->transform().position().x);
    for (const ActionProperty& action : m_ActionList)
        m_Actions.push_back(start_routine(action.IE_StartAction(interactable), "IE_StartAction"));
}

void ModuleMovement::StopActions() {
    if (!m_UseModule || !m_isActive) return;
    m_isActive = false;
    for (const rt::RoutineHandle& handle : m_Actions) stop_routine(handle);
    m_Actions.clear();
}

void ModuleMovement::OnFinish(const EventParams* /*_params*/) {
    StopActions();
}

}  // namespace Vantorel::Game
