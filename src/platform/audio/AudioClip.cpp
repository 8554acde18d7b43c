/*
 * Turns a WAV file into mono float samples. Loading an asset resolves its file name under the
 * assets folder, reads the file into memory, lets SDL decode and convert it, and stores the result
 * through set_samples(), which code can also call directly with samples of its own.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace rt {

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(frequency_);
}

void AudioClip::set_samples(std::vector<float> samples, int frequency) {
    samples_ = std::move(samples);
    // Keeps the rate above zero, because length() divides by it.
    frequency_ = frequency > 0 ? frequency : 22050;
}

bool AudioClip::load_wav(const std::filesystem::path& path) {
    // Cleared first, so each failure return below leaves the clip silent rather than with its
    // earlier sound.
    samples_.clear();
    std::string why;
    const std::optional<std::string> text = read_text_file(path, &why);
    if (!text) {
        log_error("[Audio] cannot read sound '" + path.string() + "': " + why);
        return false;
    }
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    // The 1 makes SDL close the stream itself, also when loading fails.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &wav, &buffer, &bytes)) {
        log_error("[Audio] cannot read sound '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    // Let SDL turn whatever the file holds into float mono at the file's own rate.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1,
                          wav.freq) < 0) {
        log_error("[Audio] cannot convert sound '" + path.string() + "': " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input: 1000 bytes of 8-bit mono become 4000 as floats.
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        log_error("[Audio] cannot convert sound '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    // len_cvt is only set by a conversion; data already in float mono keeps its original length.
    const int out_bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::vector<float> samples(static_cast<std::size_t>(out_bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    set_samples(std::move(samples), wav.freq);
    return true;
}

void AudioClip::on_loaded() {
    // A clip without a file keeps whatever samples code gave it.
    if (file.empty()) return;
    // Sounds are named relative to the assets folder and never leave it.
    const std::filesystem::path relative(file);
    if (relative.is_absolute() || file.find("..") != std::string::npos) {
        log_error("[Audio] sound '" + name() + "' names a file outside the assets: " + file);
        return;
    }
    Engine* engine = Engine::current_or_null();
    if (!engine) return;
    load_wav(engine->config().assets_root / relative);
}

}  // namespace rt
