#pragma once
// A sound: mono samples at their own rate, read from a WAV file under the assets folder
// (`m_File`, e.g. "Sounds/SfxCoin.wav") when the asset is loaded, or made by code.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/reflect/Fields.h"

namespace rt {

class AudioClip : public DataAsset {
public:
    std::string file;

    // Seconds at pitch 1.
    float length() const;
    std::int32_t sample_count() const { return static_cast<std::int32_t>(samples_.size()); }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }

    // Samples in [-1, 1]; a rate of 0 or less is taken as 22050.
    void set_samples(std::vector<float> samples, int frequency);
    // Any WAV SDL reads (PCM of 8 to 32 bits, float, any channel count, mixed down to mono).
    // False, with the reason logged, when it cannot be used; the clip is then silent.
    bool load_wav(const std::filesystem::path& path);

    void on_loaded() override;

    static void Reflect(Fields<AudioClip>& f) { f.field("m_File", &AudioClip::file); }

private:
    std::vector<float> samples_;
    int frequency_ = 22050;
};

// An output group: every voice sent to it is scaled by its volume, silent while muted.
class AudioGroup : public DataAsset {
public:
    float volume = 1.0f;
    bool muted = false;

    static void Reflect(Fields<AudioGroup>& f) {
        f.field("m_Volume", &AudioGroup::volume);
        f.field("m_Muted", &AudioGroup::muted);
    }
};

}  // namespace rt
