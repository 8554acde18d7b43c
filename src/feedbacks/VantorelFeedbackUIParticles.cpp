/*
 * Passes the feedback's play, stop and reset calls on to UI particle emitters, starting from a
 * stopped state; a filled random list takes precedence over the bound emitter, and stopping covers
 * both.
 */
#include "feedbacks/VantorelFeedbackUIParticles.h"

namespace Vantorel::Feedbacks {

void VantorelFeedbackUIParticles::on_initialise(rt::Object&) {
    StopParticles();
}

void VantorelFeedbackUIParticles::on_play(rt::Vec3 _position, float) {
    if (active) PlayParticles(_position);
}

void VantorelFeedbackUIParticles::on_stop(rt::Vec3, float) {
    if (active) StopParticles();
}

void VantorelFeedbackUIParticles::on_reset() {
    if (!in_cooldown()) StopParticles();
}

void VantorelFeedbackUIParticles::PlayParticles(rt::Vec3 _position) {
    // Every candidate is moved before the draw, so the chosen emitter is already in place when it
    // plays.
    if (MoveToPosition) {
        if (rt::UiParticleEmitter* bound = BoundParticleSystem.get()) bound->move_to(_position);
        for (auto& emitter : RandomParticleSystems)
            if (emitter) emitter->move_to(_position);
    }
    if (!RandomParticleSystems.empty()) {
        // The upper bound has to be exclusive: two emitters give index 0 or 1. Drawing an empty
        // entry plays nothing.
        const int k = rt::Engine::current().random().range(
            0, static_cast<int>(RandomParticleSystems.size()));
        if (rt::UiParticleEmitter* chosen = RandomParticleSystems[static_cast<std::size_t>(k)].get())
            chosen->play();
    } else if (rt::UiParticleEmitter* bound = BoundParticleSystem.get()) {
        bound->play();
    }
}

void VantorelFeedbackUIParticles::StopParticles() {
    for (auto& emitter : RandomParticleSystems)
        if (emitter) emitter->stop();
    if (rt::UiParticleEmitter* bound = BoundParticleSystem.get()) bound->stop();
}

}  // namespace Vantorel::Feedbacks
