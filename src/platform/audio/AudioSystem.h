#pragma once
// The engine's sound: one mixer, stepped by the frame loop, and the sound device it feeds.
//
// Voices advance with the frame's real (unscaled) time, so a run at a fixed step sounds the
// same and ends its sounds on the same frames whatever the machine. open() reaches the sound
// card through the mixing library; with none it falls back to the dummy driver with one log
// line. With SDL_AUDIODRIVER=disk (SDL_DISKAUDIOFILE names the file) the device records: the
// driver writes exactly the samples the frames mixed, sample for sample, so a test can find a
// frame's sound at frame time × 44100 (stereo 16-bit, both channels alike).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace rt {

class AudioSystem {
public:
    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // False only when not even the dummy driver opens (logged); the mixer runs regardless.
    bool open();
    // Hands the device what is left of the recording, then closes it.
    void close();
    bool is_open() const { return open_; }
    // The driver in use ("pulseaudio", "alsa", "dummy", "disk", …); empty when closed.
    const std::string& driver() const { return driver_; }
    bool recording() const { return recording_; }

    AudioMixer& mixer() { return mixer_; }
    // Everything the game plays goes silent (voices still run on).
    void set_muted(bool muted) { mixer_.set_muted(muted); }
    bool muted() const { return mixer_.muted(); }

    // A sound with no source of its own: the feedbacks' global sound-effect request. Code may
    // add listeners; the audio system's own plays the clip on a free voice.
    using SoundRequest = std::function<void(const AudioClip&, const AudioGroup*, float volume,
                                            float pitch)>;
    int add_sound_listener(SoundRequest listener);
    void remove_sound_listener(int id);
    void raise_sound_request(const AudioClip& clip, const AudioGroup* group, float volume,
                             float pitch);

    // Called by the frame loop once a frame with its real length.
    void advance(float seconds);
    // Output frames mixed since the engine started.
    std::uint64_t frames_mixed() const { return frames_mixed_; }

private:
    static void device_callback(void* self, std::uint8_t* stream, int bytes);
    void fill(std::int16_t* out, int frames);

    AudioMixer mixer_;
    std::vector<float> scratch_;
    double carry_ = 0.0;
    std::uint64_t frames_mixed_ = 0;
    std::vector<std::pair<int, SoundRequest>> listeners_;
    int next_listener_ = 1;

    bool open_ = false;
    bool recording_ = false;
    std::string driver_;

    // Shared with the device's thread: mixed samples waiting to be played.
    std::mutex queue_mutex_;
    std::condition_variable queue_changed_;
    std::vector<std::int16_t> queue_;  // mono
    std::size_t queue_head_ = 0;
    bool closing_ = false;
};

}  // namespace rt
