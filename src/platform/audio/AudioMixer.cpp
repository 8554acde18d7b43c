/*
 * Mixes playing voices into one mono float buffer, using a fixed table of slots. start() claims a
 * slot and hands out an id, calls on a single voice resolve that id through find(), and mix()
 * moves each voice through its clip by a fractional step. A slot is freed when its voice is
 * stopped, runs off the end without looping or loses its clip, and its id then stops matching.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The low byte is the slot plus one, so 0 can mean no voice; the generation sits above it. Slot 2
// at generation 5 gives 5 * 256 + 3 = 1283.
VoiceId make_id(int index, std::uint32_t generation) {
    return (static_cast<VoiceId>(generation) << 8) | static_cast<VoiceId>(index + 1);
}

}  // namespace

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->find(id));
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    const int index = static_cast<int>(id & 0xFF) - 1;
    if (index < 0 || index >= kMaxVoices) return nullptr;
    const Voice& v = voices_[static_cast<std::size_t>(index)];
    // The generation check rejects an id whose slot has since been given to another sound.
    if (!v.on || v.generation != static_cast<std::uint32_t>(id >> 8) || !v.clip) return nullptr;
    return &v;
}

VoiceId AudioMixer::start(const AudioClip& clip, const VoiceStart& settings) {
    const std::int32_t count = clip.sample_count();
    // A pitch of zero would never move the position, so the voice would hold its slot until
    // stopped.
    if (count <= 0 || !std::isfinite(settings.pitch) || settings.pitch == 0.0f) return 0;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.on && v.clip) continue;
        v.clip.reset(const_cast<AudioClip*>(&clip));
        v.group.reset(const_cast<AudioGroup*>(settings.group));
        v.position = std::clamp<double>(settings.start_sample, 0, count - 1);
        // Clip samples per output frame: a clip at half the output rate steps 0.5 at pitch 1. A
        // negative pitch reads backwards.
        v.step = static_cast<double>(settings.pitch) * clip.frequency() / kOutputRate;
        v.volume = std::isfinite(settings.volume) ? std::max(0.0f, settings.volume) : 0.0f;
        v.loop = settings.loop;
        v.on = true;
        ++v.generation;
        return make_id(i, v.generation);
    }
    return 0;
}

bool AudioMixer::playing(VoiceId id) const {
    return find(id) != nullptr;
}

void AudioMixer::stop(VoiceId id) {
    if (Voice* v = find(id)) {
        v->on = false;
        v->clip.reset();
    }
}

void AudioMixer::stop_all() {
    for (Voice& v : voices_) {
        v.on = false;
        v.clip.reset();
    }
}

void AudioMixer::set_volume(VoiceId id, float volume) {
    if (Voice* v = find(id)) v->volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
}

double AudioMixer::position(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->position : -1.0;
}

int AudioMixer::playing_count() const {
    int n = 0;
    for (const Voice& v : voices_) n += (v.on && v.clip) ? 1 : 0;
    return n;
}

void AudioMixer::mix(float* out, int frames) {
    std::fill(out, out + std::max(0, frames), 0.0f);
    for (Voice& v : voices_) {
        if (!v.on) continue;
        const AudioClip* clip = v.clip.get();
        if (!clip || clip->sample_count() == 0) {
            v.on = false;  // the clip went away with its asset
            v.clip.reset();
            continue;
        }
        const std::vector<float>& s = clip->samples();
        const double last = static_cast<double>(s.size() - 1);
        const AudioGroup* group = v.group.get();
        float gain = v.volume * (group ? (group->muted ? 0.0f : std::max(0.0f, group->volume)) : 1.0f);
        // Muting only zeroes the gain; the position still advances, so the sound returns further
        // on, not where it was muted.
        if (muted_) gain = 0.0f;
        double pos = v.position;
        for (int f = 0; f < frames; ++f) {
            if (pos < 0.0 || pos > last) {
                if (!v.loop) {
                    v.on = false;
                    break;
                }
                // Wrap by the clip's length, whichever way it reads.
                pos = std::fmod(pos, last + 1.0);
                // fmod keeps the sign of pos, so a negative remainder needs the length added: with
                // 4 samples, 4.5 wraps to 0.5 and -1.5 to 2.5.
                if (pos < 0.0) pos += last + 1.0;
                if (pos > last) pos = 0.0;
            }
            const auto i = static_cast<std::size_t>(pos);
            const double frac = pos - static_cast<double>(i);
            const float a = s[i];
            const float b = i + 1 < s.size() ? s[i + 1] : a;
            out[f] += gain * static_cast<float>(a + (b - a) * frac);
            pos += v.step;
        }
        v.position = pos;
        // Ends a voice that ran out on this block's last frame, so playing() is false at once
        // instead of after the next mix.
        if (!v.loop && (pos < 0.0 || pos > last)) v.on = false;
        if (!v.on) v.clip.reset();
    }
}

}  // namespace rt
