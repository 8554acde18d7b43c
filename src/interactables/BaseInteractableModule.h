#pragma once
// The base of the optional behaviours of a track piece: when live it hears the piece's
// interaction, damage and break callbacks. Hearing does not depend on m_UseModule; each
// module tests that flag itself.

#include "interactables/Interactable.h"
#include "platform/Runtime.h"

namespace Vantorel::Game {

class BaseInteractableModule : public rt::Component {
public:
    bool m_UseModule = true;
    // The piece on this object or the nearest one above, found when live.
    rt::Ref<RunnerGenerator::Interactable> interactable;

    void on_enabled() override;
    void on_disabled() override;

    virtual void OnInteractionAction() {}
    virtual void OnDamageAction(float /*_damage*/) {}
    virtual void OnBreakAction() {}

    static void Reflect(rt::Fields<BaseInteractableModule>& f) {
        f.field("m_UseModule", &BaseInteractableModule::m_UseModule);
    }

private:
    // Who we subscribed to, so leaving unsubscribes from the same piece.
    rt::Ref<RunnerGenerator::Interactable> m_Subscribed;
    int m_InteractionId = 0;
    int m_DamageId = 0;
    int m_BreakId = 0;
};

}  // namespace Vantorel::Game
