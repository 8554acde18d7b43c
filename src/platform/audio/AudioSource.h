#pragma once
// Plays one clip at a time on a voice of the engine's mixer. The settings are read when
// play() starts the voice; switching the source off or destroying it stops the voice.

#include <cstdint>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace rt {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    // Negative reads the clip backwards from the start sample.
    float pitch = 1.0f;
    // The clip sample play() starts from.
    std::int32_t time_samples = 0;
    bool loop = false;
    bool play_on_start = false;
    Ref<AudioGroup> group;

    void play();
    void stop();
    bool is_playing() const;
    // The clip sample the voice reads next, or -1.
    double playing_position() const;

    void on_started() override;
    void on_disabled() override;

    static void Reflect(Fields<AudioSource>& f);

private:
    VoiceId voice_ = 0;
};

}  // namespace rt
