#pragma once
// Plays a clip (or one drawn from a list) with a random volume and pitch, through the
// sound-effect request, one cached source, a source made for the play, or a pool of sources
// where a play finding every source busy is dropped. Playing backwards reads the clip
// reversed from its last sample. Silent while sound is off in the player's settings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/feedback/Feedback.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackSound : public rt::Feedback {
public:
    static constexpr std::string_view kMenuPath = "Vantorel/Audio/Sound";

    enum class PlayMethods : std::int32_t { Event = 0, Cached = 1, OnDemand = 2, Pool = 3 };

    rt::Ref<rt::AudioClip> Sfx;
    std::vector<rt::Ref<rt::AudioClip>> RandomSfx;
    bool TestButton = false;
    bool TestStopButton = false;
    PlayMethods PlayMethod = PlayMethods::Event;
    std::int32_t PoolSize = 10;
    float MinVolume = 1.0f;
    float MaxVolume = 1.0f;
    float MinPitch = 1.0f;
    float MaxPitch = 1.0f;
    rt::Ref<rt::AudioGroup> SfxAudioMixerGroup;

    // Working state.
    rt::Ref<rt::AudioClip> RandomClip;
    rt::Ref<rt::AudioSource> CachedAudioSource;
    std::vector<rt::Ref<rt::AudioSource>> Pool;
    float Duration = 0.0f;
    rt::Ref<rt::AudioSource> TempAudioSource;
    rt::Ref<rt::AudioSource> EditorAudioSource;

    // The clip's own length: not scaled by the player's duration multiplier.
    float duration() const override { return GetDuration(); }
    std::string_view menu_path() const override { return kMenuPath; }

    virtual rt::AudioSource* CreateAudioSource(rt::Object& _owner, const std::string& _name);
    virtual float GetDuration() const;
    virtual void PlaySound(rt::AudioClip* _clip, rt::Vec3 _position, float _intensity);
    virtual void PlayAudioSource(rt::AudioSource* _audioSource, rt::AudioClip* _sfx, float _volume,
                                 float _pitch, std::int32_t _timeSamples,
                                 rt::AudioGroup* _audioMixerGroup);
    virtual rt::AudioSource* GetAudioSourceFromPool();
    virtual void TestPlaySound();
    virtual void TestStopSound();

    static void Reflect(rt::Fields<VantorelFeedbackSound>& f);

protected:
    void on_initialise(rt::Object& _owner) override;
    void on_play(rt::Vec3 _position, float _intensity) override;
    void on_stop(rt::Vec3 _position, float _intensity) override;

private:
    rt::Routine IE_TestPlay(rt::Ref<rt::Object> _holder, float _seconds);
};

}  // namespace Vantorel::Feedbacks
