#pragma once
// Plays a UI particle emitter, or one drawn at random from a list, optionally moved to the
// play's world position first.

#include <vector>

#include "platform/Runtime.h"
#include "platform/feedback/Feedback.h"
#include "platform/ui/UiParticleEmitter.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackUIParticles : public rt::Feedback {
public:
    rt::Ref<rt::UiParticleEmitter> BoundParticleSystem;
    bool MoveToPosition = false;
    std::vector<rt::Ref<rt::UiParticleEmitter>> RandomParticleSystems;

    virtual void PlayParticles(rt::Vec3 _position);
    virtual void StopParticles();

    static void Reflect(rt::Fields<VantorelFeedbackUIParticles>& f) {
        f.include<rt::Feedback>();
        f.field("BoundParticleSystem", &VantorelFeedbackUIParticles::BoundParticleSystem);
        f.field("MoveToPosition", &VantorelFeedbackUIParticles::MoveToPosition);
        f.field("RandomParticleSystems", &VantorelFeedbackUIParticles::RandomParticleSystems);
    }

protected:
    void on_initialise(rt::Object& _owner) override;
    void on_play(rt::Vec3 _position, float _intensity) override;
    void on_stop(rt::Vec3 _position, float _intensity) override;
    void on_reset() override;
};

}  // namespace Vantorel::Feedbacks
