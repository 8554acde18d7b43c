/*
 * Ties a component's play state to a voice id handed out by the engine's mixer. play() trades the
 * old id for a new one, stop() gives it up, and the queries pass it back to the mixer, because the
 * id stays set after a clip runs out by itself. Without a current engine, nothing starts and the
 * queries report no voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace rt {

namespace {

AudioMixer* mixer() {
    Engine* engine = Engine::current_or_null();
    return engine ? &engine->audio().mixer() : nullptr;
}

}  // namespace

void AudioSource::play() {
    AudioMixer* m = mixer();
    if (!m) return;
    // The old voice goes before the clip is checked, so play() with no clip still silences the
    // source.
    if (voice_) m->stop(voice_);
    voice_ = 0;
    const AudioClip* c = clip.get();
    if (!c) return;
    VoiceStart start;
    start.volume = volume;
    start.pitch = pitch;
    start.start_sample = time_samples;
    start.loop = loop;
    start.group = group.get();
    voice_ = m->start(*c, start);
}

void AudioSource::stop() {
    if (AudioMixer* m = mixer(); m && voice_) m->stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const {
    const AudioMixer* m = mixer();
    return m && voice_ && m->playing(voice_);
}

double AudioSource::playing_position() const {
    const AudioMixer* m = mixer();
    return m && voice_ ? m->position(voice_) : -1.0;
}

void AudioSource::on_started() {
    if (play_on_start) play();
}

void AudioSource::on_disabled() {
    stop();
}

void AudioSource::Reflect(Fields<AudioSource>& f) {
    f.field("m_Clip", &AudioSource::clip);
    f.field("m_Volume", &AudioSource::volume);
    f.field("m_Pitch", &AudioSource::pitch);
    f.field("m_TimeSamples", &AudioSource::time_samples);
    f.field("m_Loop", &AudioSource::loop);
    f.field("m_PlayOnStart", &AudioSource::play_on_start);
    f.field("m_Group", &AudioSource::group);
}

}  // namespace rt
