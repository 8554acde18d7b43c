#pragma once
// Mixes playing voices into one mono stream at the output rate. Plain code with no device:
// the audio system feeds its output to the sound card, tests and benchmarks call mix().
//
// A voice reads its clip from a start sample at pitch × (clip rate ÷ output rate) samples per
// output frame, with linear interpolation; a negative pitch reads backwards. It ends when it
// runs off either end of the clip (a looping voice wraps instead), so whether a voice still
// plays depends only on how many frames have been mixed: game time, never the wall clock.

#include <array>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/base/Ref.h"

namespace rt {

// 0 is no voice.
using VoiceId = std::uint64_t;

struct VoiceStart {
    float volume = 1.0f;
    float pitch = 1.0f;
    std::int32_t start_sample = 0;
    bool loop = false;
    const AudioGroup* group = nullptr;
};

class AudioMixer {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kMaxVoices = 64;

    // 0 when the clip holds no samples, the pitch is 0 or not finite, or every voice plays.
    VoiceId start(const AudioClip& clip, const VoiceStart& settings);
    bool playing(VoiceId id) const;
    void stop(VoiceId id);
    void stop_all();
    void set_volume(VoiceId id, float volume);
    // The clip sample a voice reads next; -1 when it does not play.
    double position(VoiceId id) const;
    int playing_count() const;

    // While muted every voice still runs on, so unmuting resumes where game time is.
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    // Writes `frames` output samples to `out` (overwriting it) and advances every voice.
    void mix(float* out, int frames);

private:
    struct Voice {
        Ref<AudioClip> clip;
        Ref<AudioGroup> group;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        bool loop = false;
        bool on = false;
        std::uint32_t generation = 0;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;

    std::array<Voice, kMaxVoices> voices_{};
    bool muted_ = false;
};

}  // namespace rt
