/*
 * Filters what touches a piece and moves it from None to Interacted or Broken, telling subscribers
 * on the way. A trigger entry goes through IsValidInteraction to OnInteraction, both of which
 * derived pieces can override. Damage only passes the bullet's value on, and Break closes the
 * piece.
 */
#include "interactables/Interactable.h"

#include <algorithm>

#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleDropHat.h"
#include "interactables/ModuleMovement.h"
#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

void Interactable::on_enabled() {
    FindModules();
}

void Interactable::on_trigger_enter(rt::Collider& _other) {
    if (IsValidInteraction(_other)) OnInteraction(_other);
}

bool Interactable::IsValidInteraction(const rt::Collider& _collider) const {
    const rt::Object& other = _collider.object();
    const int layer = other.layer();
    // Shifting a 32-bit one by a negative count or by more than 31 is undefined, so such layers
    // are refused first. Layer 3 tests bit value 8.
    if (layer < 0 || layer > 31) return false;
    if ((m_InteractionLayers & (1u << layer)) == 0) return false;
    // The tag must match as well as the layer; an empty tag list lets nothing through.
    return std::find(m_InteractionTags.begin(), m_InteractionTags.end(), other.tag()) !=
           m_InteractionTags.end();
}

void Interactable::OnInteraction(rt::Collider& /*_collider*/) {
    // Only the first interaction gets past this, and a broken piece gets none.
    if (m_State != State::None) return;
    m_State = State::Interacted;
    if (rt::FeedbackPlayer* feedback = m_InteractionFeedback.get()) feedback->play();
    if (m_SingleInteraction) ToggleColliders(false);
    if (OnInteractionAction.HasSubscribers()) OnInteractionAction.Invoke();
}

void Interactable::ToggleColliders(bool _value) {
    for (const rt::Ref<rt::Collider>& collider : m_Colliders)
        if (rt::Collider* c = collider.get()) c->set_enabled(_value);
}

void Interactable::Damage(Bullet& _bullet, rt::Vec3 /*_hitPoint*/) {
    Game::ModuleDamageable* module = m_ModuleDamageable.get();
    if (!module || !module->m_UseModule) return;
    if (OnDamageAction.HasSubscribers()) OnDamageAction.Invoke(_bullet.m_Value);
}

void Interactable::Break() {
    if (m_State == State::Broken) return;
    // The state is set before the subscribers run, so one that calls Break again returns at once.
    m_State = State::Broken;
    ToggleColliders(false);
    if (OnBreakAction.HasSubscribers()) OnBreakAction.Invoke();
}

// Runs on every enable; a module that is not found leaves its reference empty, which Damage
// checks.
void Interactable::FindModules() {
    m_ModuleDropHat.reset(object().get_component_in_children<Game::ModuleDropHat>());
    m_ModuleMovement.reset(object().get_component_in_children<Game::ModuleMovement>());
    m_ModuleDamageable.reset(object().get_component_in_children<Game::ModuleDamageable>());
}

}  // namespace Vantorel::RunnerGenerator
