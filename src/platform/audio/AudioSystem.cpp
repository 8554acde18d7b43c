#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"

namespace rt {

namespace {

constexpr int kChannels = 2;
constexpr int kDeviceFrames = 1024;
// A live device plays at the wall clock's pace; a run faster than that (headless) must not
// pile up sound, so older samples are dropped beyond this.
constexpr std::size_t kMaxQueuedFrames = AudioMixer::kOutputRate / 5;
// One frame mixes at most this much, so a stall does not mix seconds at once.
constexpr double kMaxFrameSeconds = 0.5;

bool open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(AudioMixer::kOutputRate, AUDIO_S16SYS, kChannels, kDeviceFrames,
                            nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

AudioSystem::~AudioSystem() {
    close();
}

bool AudioSystem::open() {
    if (open_) return true;
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    // The disk driver records: it must not wait between buffers, or the file would follow
    // the wall clock instead of the game's frames.
    if (asked && std::strcmp(asked, "disk") == 0 && !SDL_getenv("SDL_DISKAUDIODELAY"))
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (!open_device()) {
        const std::string reason = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open_device()) {
            log_error("[Audio] no sound device and no silent one either: " +
                      std::string(SDL_GetError()));
            return false;
        }
        log_info("[Audio] no sound device (" + reason + "); playing silently");
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    recording_ = driver_ == "disk";
    {
        std::lock_guard lock(queue_mutex_);
        closing_ = false;
        queue_.clear();
        queue_head_ = 0;
    }
    open_ = true;
    Mix_HookMusic(&AudioSystem::device_callback, this);
    return true;
}

void AudioSystem::close() {
    if (!open_) return;
    {
        std::unique_lock lock(queue_mutex_);
        closing_ = true;
        queue_changed_.notify_all();
        // A recording keeps every sample: let the driver write what is left. It writes as
        // fast as the disk takes it, so this is short; the bound only guards a stuck driver.
        if (recording_)
            queue_changed_.wait_for(lock, std::chrono::seconds(5),
                                    [this] { return queue_head_ >= queue_.size(); });
    }
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    recording_ = false;
    driver_.clear();
}

int AudioSystem::add_sound_listener(SoundRequest listener) {
    const int id = next_listener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AudioSystem::remove_sound_listener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void AudioSystem::raise_sound_request(const AudioClip& clip, const AudioGroup* group,
                                      float volume, float pitch) {
    auto listeners = listeners_;  // a listener may remove itself
    for (auto& [id, listener] : listeners) listener(clip, group, volume, pitch);
    VoiceStart start;
    start.volume = volume;
    start.pitch = pitch;
    start.group = group;
    if (pitch < 0.0f) start.start_sample = clip.sample_count() - 1;
    mixer_.start(clip, start);
}

void AudioSystem::advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    carry_ += std::min<double>(seconds, kMaxFrameSeconds) * AudioMixer::kOutputRate;
    const int frames = static_cast<int>(std::floor(carry_));
    carry_ -= frames;
    if (frames <= 0) return;
    scratch_.resize(static_cast<std::size_t>(frames));
    mixer_.mix(scratch_.data(), frames);
    frames_mixed_ += static_cast<std::uint64_t>(frames);
    if (!open_) return;

    std::lock_guard lock(queue_mutex_);
    if (queue_head_ > 0 && queue_head_ * 2 >= queue_.size()) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queue_head_));
        queue_head_ = 0;
    }
    for (float s : scratch_)
        queue_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    if (!recording_ && queue_.size() - queue_head_ > kMaxQueuedFrames)
        queue_head_ = queue_.size() - kMaxQueuedFrames;
    queue_changed_.notify_all();
}

void AudioSystem::device_callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<AudioSystem*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(std::int16_t) * kChannels));
}

// Runs on the device's thread.
void AudioSystem::fill(std::int16_t* out, int frames) {
    std::unique_lock lock(queue_mutex_);
    if (recording_ && !closing_)
        queue_changed_.wait(lock, [&] {
            return closing_ || queue_.size() - queue_head_ >= static_cast<std::size_t>(frames);
        });
    const std::size_t have = std::min(queue_.size() - queue_head_, static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < have; ++i) {
        const std::int16_t s = queue_[queue_head_ + i];
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
    std::memset(out + 2 * have, 0, (static_cast<std::size_t>(frames) - have) * 2 * sizeof(std::int16_t));
    queue_head_ += have;
    if (queue_head_ >= queue_.size()) queue_changed_.notify_all();
}

}  // namespace rt
