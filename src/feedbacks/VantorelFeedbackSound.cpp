/*
 * Turns a play into one sounding clip. on_play() settles which clip to use, PlaySound() draws
 * volume and pitch and picks the output by PlayMethod, and PlayAudioSource() loads the settings
 * into a source and starts it. Cached and pooled sources must exist before the first play, so
 * on_initialise() builds them. TempAudioSource holds the source that on_stop() will silence, while
 * the test methods use a source of their own in EditorAudioSource.
 */
#include "feedbacks/VantorelFeedbackSound.h"

#include <algorithm>

#include "core/Logger.h"
#include "feedbacks/FeedbackSettings.h"

namespace Vantorel::Feedbacks {

void VantorelFeedbackSound::Reflect(rt::Fields<VantorelFeedbackSound>& f) {
    f.include<rt::Feedback>();
    f.field("Sfx", &VantorelFeedbackSound::Sfx);
    f.field("RandomSfx", &VantorelFeedbackSound::RandomSfx);
    f.field("TestButton", &VantorelFeedbackSound::TestButton);
    f.field("TestStopButton", &VantorelFeedbackSound::TestStopButton);
    f.field("PlayMethod", &VantorelFeedbackSound::PlayMethod);
    f.field("PoolSize", &VantorelFeedbackSound::PoolSize);
    f.field("MinVolume", &VantorelFeedbackSound::MinVolume);
    f.field("MaxVolume", &VantorelFeedbackSound::MaxVolume);
    f.field("MinPitch", &VantorelFeedbackSound::MinPitch);
    f.field("MaxPitch", &VantorelFeedbackSound::MaxPitch);
    f.field("SfxAudioMixerGroup", &VantorelFeedbackSound::SfxAudioMixerGroup);
    f.method("TestPlaySound", &VantorelFeedbackSound::TestPlaySound);
    f.method("TestStopSound", &VantorelFeedbackSound::TestStopSound);
}

void VantorelFeedbackSound::on_initialise(rt::Object& _owner) {
    if (PlayMethod == PlayMethods::Cached) {
        CachedAudioSource.reset(CreateAudioSource(_owner, "CachedFeedbackAudioSource"));
    } else if (PlayMethod == PlayMethods::Pool) {
        Pool.clear();
        // A PoolSize of 3 creates PooledAudioSource0 to PooledAudioSource2. Zero or less creates
        // none, so pool plays find no source.
        for (std::int32_t i = 0; i < PoolSize; ++i)
            Pool.emplace_back(CreateAudioSource(_owner, "PooledAudioSource" + std::to_string(i)));
    }
}

rt::AudioSource* VantorelFeedbackSound::CreateAudioSource(rt::Object& _owner,
                                                          const std::string& _name) {
    rt::Object* holder = rt::Object::create(_name, _owner);
    holder->transform().set_position(_owner.transform().position());
    rt::AudioSource* source = holder->add_component<rt::AudioSource>();
    source->play_on_start = false;
    // Cached plays do not set TempAudioSource themselves, so this assignment is what lets
    // on_stop() reach the cached source.
    TempAudioSource.reset(source);
    return source;
}

// Without Sfx the clip is not drawn until the play, so the longest candidate is reported: clips of
// 1.2 and 3 seconds give 3. Empty entries are skipped, and no clips at all give 0.
float VantorelFeedbackSound::GetDuration() const {
    if (const rt::AudioClip* clip = Sfx.get()) return clip->length();
    float longest = 0.0f;
    for (const auto& clip : RandomSfx)
        if (clip) longest = std::max(longest, clip->length());
    return longest;
}

void VantorelFeedbackSound::on_play(rt::Vec3 _position, float _intensity) {
    if (!IsSoundOn() || !active) return;
    rt::AudioClip* clip = Sfx.get();
    if (!clip) {
        if (RandomSfx.empty()) return;
        // The index relies on the integer range leaving out its upper bound: three clips give 0, 1
        // or 2.
        const int k = rt::Engine::current().random().range(0, static_cast<int>(RandomSfx.size()));
        RandomClip = RandomSfx[static_cast<std::size_t>(k)];
        clip = RandomClip.get();
        if (!clip) return;
    }
    Duration = clip->length();
    PlaySound(clip, _position, constant_intensity ? 1.0f : _intensity);
}

void VantorelFeedbackSound::PlaySound(rt::AudioClip* _clip, rt::Vec3 _position, float _intensity) {
    rt::Random& random = rt::Engine::current().random();
    float volume = random.range(MinVolume, MaxVolume);
    float pitch = random.range(MinPitch, MaxPitch);
    std::int32_t timeSamples = 0;
    // A negative pitch reads towards sample 0, so a backwards play has to start at the far end. A
    // clip of 44100 samples starts at 44099, the last valid index.
    if (!playing_forwards()) {
        timeSamples = _clip->sample_count() - 1;
        pitch = -pitch;
    }
    if (!constant_intensity) volume *= _intensity;

    switch (PlayMethod) {
        case PlayMethods::Event:
            rt::Engine::current().audio().raise_sound_request(*_clip, SfxAudioMixerGroup.get(),
                                                              volume, pitch);
            break;
        case PlayMethods::Cached:
            PlayAudioSource(CachedAudioSource.get(), _clip, volume, pitch, timeSamples,
                            SfxAudioMixerGroup.get());
            break;
        case PlayMethods::OnDemand: {
            rt::Object* holder = rt::Object::create("TempAudio");
            holder->transform().set_position(_position);
            rt::AudioSource* source = holder->add_component<rt::AudioSource>();
            TempAudioSource.reset(source);
            PlayAudioSource(source, _clip, volume, pitch, timeSamples, SfxAudioMixerGroup.get());
            // The delayed destroy removes the one-off holder after the clip's length, so nothing
            // here has to keep track of it.
            rt::Engine::current().destroy(holder, _clip->length());
            break;
        }
        case PlayMethods::Pool:
            // When no source is free this clears TempAudioSource, so a following on_stop() has
            // nothing to stop.
            TempAudioSource.reset(GetAudioSourceFromPool());
            if (TempAudioSource)
                PlayAudioSource(TempAudioSource.get(), _clip, volume, pitch, timeSamples,
                                SfxAudioMixerGroup.get());
            break;
    }
}

void VantorelFeedbackSound::PlayAudioSource(rt::AudioSource* _audioSource, rt::AudioClip* _sfx,
                                            float _volume, float _pitch,
                                            std::int32_t _timeSamples,
                                            rt::AudioGroup* _audioMixerGroup) {
    if (!_audioSource) return;
    // Cached and pooled sources still carry the settings of their last play, so these are all
    // written again before play(). Looping is turned off so that the source ends by itself and can
    // be found free in the pool. Without a group, the source keeps the one it has.
    _audioSource->clip.reset(_sfx);
    _audioSource->time_samples = _timeSamples;
    _audioSource->volume = _volume;
    _audioSource->pitch = _pitch;
    _audioSource->loop = false;
    if (_audioMixerGroup) _audioSource->group.reset(_audioMixerGroup);
    _audioSource->play();
}

rt::AudioSource* VantorelFeedbackSound::GetAudioSourceFromPool() {
    // PoolSize can change after the pool was built, so both bounds are checked. Raising it from 10
    // to 20 still searches the 10 existing sources, and lowering it to 5 uses the first 5.
    for (std::int32_t i = 0; i < PoolSize && i < static_cast<std::int32_t>(Pool.size()); ++i) {
        rt::AudioSource* source = Pool[static_cast<std::size_t>(i)].get();
        if (source && !source->is_playing()) return source;
    }
    return nullptr;
}

void VantorelFeedbackSound::on_stop(rt::Vec3, float) {
    if (!IsSoundOn() || !active) return;
    if (rt::AudioSource* source = TempAudioSource.get()) source->stop();
}

void VantorelFeedbackSound::TestPlaySound() {
    rt::AudioClip* clip = Sfx.get();
    // A filled random list takes precedence over Sfx here, the reverse of on_play().
    if (!RandomSfx.empty()) {
        const int k = rt::Engine::current().random().range(0, static_cast<int>(RandomSfx.size()));
        clip = RandomSfx[static_cast<std::size_t>(k)].get();
    }
    if (!clip) {
        Core::Logger::LogError("VantorelFeedbackSound",
                               label + " on " + owner().name() +
                                   " can't play in editor mode, you haven't set its Sfx.");
        return;
    }
    rt::Random& random = rt::Engine::current().random();
    const float volume = random.range(MinVolume, MaxVolume);
    const float pitch = random.range(MinPitch, MaxPitch);
    rt::Object* holder = rt::Object::create("EditorTestAS_WillAutoDestroy");
    holder->transform().set_position(object().transform().position());
    rt::AudioSource* source = holder->add_component<rt::AudioSource>();
    EditorAudioSource.reset(source);
    PlayAudioSource(source, clip, volume, pitch, 0, nullptr);
    // Cuts the length to whole milliseconds: 1.2345 seconds becomes 1234 and then 1.234.
    const float seconds = static_cast<float>(static_cast<int>(clip->length() * 1000.0f)) / 1000.0f;
    start_routine(IE_TestPlay(rt::Ref<rt::Object>(holder), seconds));
}

// Waits in real time, so a slowed or paused game does not delay the cleanup. The holder is looked
// up again after the wait because it may have been destroyed by then.
rt::Routine VantorelFeedbackSound::IE_TestPlay(rt::Ref<rt::Object> _holder, float _seconds) {
    co_await rt::WaitSecondsRealtime{_seconds};
    if (rt::Object* holder = _holder.get()) rt::Engine::current().destroy_now(holder);
}

void VantorelFeedbackSound::TestStopSound() {
    if (rt::AudioSource* source = EditorAudioSource.get()) source->stop();
}

}  // namespace Vantorel::Feedbacks
