/*
 * Two event listeners, held from enable to disable, start and stop one looping source, while a
 * per-frame check copies the sound switch onto the engine's global mute. Muting leaves the source
 * running, so the loop is still in progress when sound comes back on.
 */
#include "feedbacks/GameMusic.h"

#include "core/Events.h"
#include "feedbacks/FeedbackSettings.h"

namespace Vantorel::Feedbacks {

using Managers::EventManager;

void GameMusic::on_enabled() {
    EventManager::StartListening(Events::PlayStart, Managers::Listener(this, &GameMusic::OnPlayStart));
    EventManager::StartListening(Events::PlayEnd, Managers::Listener(this, &GameMusic::OnPlayEnd));
    // Applied here as well, so the mute is already right before the first on_frame.
    rt::Engine::current().audio().set_muted(!IsSoundOn());
}

void GameMusic::on_disabled() {
    EventManager::StopListening(Events::PlayStart, Managers::Listener(this, &GameMusic::OnPlayStart));
    EventManager::StopListening(Events::PlayEnd, Managers::Listener(this, &GameMusic::OnPlayEnd));
    if (rt::AudioSource* source = m_Source.get()) source->stop();
}

void GameMusic::on_frame() {
    rt::Engine::current().audio().set_muted(!IsSoundOn());
}

void GameMusic::OnPlayStart(const Managers::EventParams*) {
    if (!m_Music) return;
    rt::AudioSource* source = m_Source.get();
    // The source is made on the first start and then reused, so a repeated PlayStart rewinds the
    // same loop instead of layering a second one.
    if (!source) {
        source = object().add_component<rt::AudioSource>();
        m_Source.reset(source);
    }
    source->clip = m_Music;
    source->volume = m_Volume;
    source->pitch = 1.0f;
    source->time_samples = 0;
    source->loop = true;
    source->group = m_Group;
    source->play();
}

void GameMusic::OnPlayEnd(const Managers::EventParams*) {
    if (rt::AudioSource* source = m_Source.get()) source->stop();
}

bool GameMusic::IsPlaying() const {
    const rt::AudioSource* source = m_Source.get();
    return source && source->is_playing();
}

}  // namespace Vantorel::Feedbacks
