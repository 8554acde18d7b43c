#pragma once
// The base of every track piece that reacts to the runner or to bullets: a trigger entered by
// an allowed collider runs OnInteraction once, a bullet's hit goes to the health module, and
// Break marks the piece broken and switches its colliders off. Modules (damageable, drop hat,
// movement) on the piece or below hook the three callbacks instead of subclassing.
//
// Subclasses that override OnInteraction call the base when the interaction takes effect (it
// moves the state, plays the feedback, switches colliders off and tells the modules); an
// override of Damage decides the bullet's fate (the base never puts it away); an override of
// Break calls the base.

#include <cstdint>
#include <string>
#include <vector>

#include "interactables/Callbacks.h"
#include "interactables/IDamageable.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider.h"

namespace Vantorel::Game {
class ModuleDropHat;
class ModuleMovement;
class ModuleDamageable;
}  // namespace Vantorel::Game

namespace Vantorel::RunnerGenerator {

class Interactable : public rt::Component, public IDamageable {
public:
    enum class State : std::int32_t { None = 0, Interacted = 1, Broken = 2 };

    Callbacks<> OnInteractionAction;
    Callbacks<float> OnDamageAction;
    Callbacks<> OnBreakAction;

    std::uint32_t m_InteractionLayers = 0;
    std::vector<std::string> m_InteractionTags;
    bool m_SingleInteraction = true;
    std::vector<rt::Ref<rt::Collider>> m_Colliders;
    rt::Ref<rt::Object> m_Container;
    rt::Ref<rt::FeedbackPlayer> m_InteractionFeedback;
    State m_State = State::None;

    // Found by FindModules, never authored.
    rt::Ref<Game::ModuleDropHat> m_ModuleDropHat;
    rt::Ref<Game::ModuleMovement> m_ModuleMovement;
    rt::Ref<Game::ModuleDamageable> m_ModuleDamageable;

    // The other hooks do nothing here; a piece that needs no per-frame work costs none.
    void on_enabled() override;
    void on_trigger_enter(rt::Collider& _other) override;

    virtual void OnInteraction(rt::Collider& _collider);
    // The layer first, then the tag (exact match).
    virtual bool IsValidInteraction(const rt::Collider& _collider) const;
    virtual void ToggleColliders(bool _value);
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;
    virtual void Break();

    // The first module of each kind on this object or, depth first, its active descendants.
    void FindModules();

    static void Reflect(rt::Fields<Interactable>& f) {
        f.field("m_InteractionLayers", &Interactable::m_InteractionLayers);
        f.field("m_InteractionTags", &Interactable::m_InteractionTags);
        f.field("m_SingleInteraction", &Interactable::m_SingleInteraction);
        f.field("m_Colliders", &Interactable::m_Colliders);
        f.field("m_Container", &Interactable::m_Container);
        f.field("m_InteractionFeedback", &Interactable::m_InteractionFeedback);
        f.field("m_State", &Interactable::m_State);
    }
};

}  // namespace Vantorel::RunnerGenerator
