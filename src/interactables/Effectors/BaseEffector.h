#pragma once
// A track piece that changes the runner's motion while it passes through: interacted from
// the runner's entry until its exit, then ready for the next runner.

#include "interactables/Interactable.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::RunnerGenerator {

class Runner;

class BaseEffector : public Interactable {
public:
    float m_EffectDuration = 0.0f;
    rt::Ref<rt::FeedbackPlayer> m_InteractionExitFeedback;

    void on_trigger_exit(rt::Collider& _other) override;
    virtual void OnExitInteraction(rt::Collider& _collider);

    static void Reflect(rt::Fields<BaseEffector>& f) {
        f.include<Interactable>();
        f.field("m_EffectDuration", &BaseEffector::m_EffectDuration);
        f.field("m_InteractionExitFeedback", &BaseEffector::m_InteractionExitFeedback);
    }

protected:
    // The runner the collider belongs to (its object or an ancestor); none for anything else.
    static Runner* FindRunner(const rt::Collider& _collider);
};

}  // namespace Vantorel::RunnerGenerator
