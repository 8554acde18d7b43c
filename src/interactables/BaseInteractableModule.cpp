/*
 * Ties a module to the piece at or above it while enabled: enabling registers three callbacks that
 * forward to the virtual handlers, and disabling removes them by the stored ids.
 */
#include "interactables/BaseInteractableModule.h"

namespace Vantorel::Game {

void BaseInteractableModule::on_enabled() {
    interactable.reset(object().get_component_in_parent<RunnerGenerator::Interactable>());
    RunnerGenerator::Interactable* piece = interactable.get();
    // Without a piece m_Subscribed stays empty, so disabling has nothing to remove.
    if (!piece) return;
    m_Subscribed = interactable;
    m_InteractionId = piece->OnInteractionAction.Add([this] { OnInteractionAction(); });
    m_DamageId = piece->OnDamageAction.Add([this](float _damage) { OnDamageAction(_damage); });
    m_BreakId = piece->OnBreakAction.Add([this] { OnBreakAction(); });
}

void BaseInteractableModule::on_disabled() {
    if (RunnerGenerator::Interactable* piece = m_Subscribed.get()) {
        piece->OnInteractionAction.Remove(m_InteractionId);
        piece->OnDamageAction.Remove(m_DamageId);
        piece->OnBreakAction.Remove(m_BreakId);
    }
    m_Subscribed.reset();
}

}  // namespace Vantorel::Game
