/*
 * Tests sound from the mixer up to the output device. The mixer tests call mix by hand and read
 * the buffer, so each position can be worked out from the number of frames asked for. The
 * component and device tests step a whole engine instead, where each game frame of 1/60 s mixes
 * 735 sample frames. The device tests choose an SDL driver through environment variables, which
 * must be set before the device is opened and cleared afterwards so that later tests do not
 * inherit them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A ramp clip: sample i is (i + 1) / count, so the value says where a voice reads.
std::vector<float> Ramp(int count) {
    std::vector<float> s(static_cast<std::size_t>(count));
    // Counting from i + 1 keeps the first sample above zero, so a voice at the start of the clip
    // can be told from silence.
    for (int i = 0; i < count; ++i) s[static_cast<std::size_t>(i)] = float(i + 1) / float(count);
    return s;
}

TEST(AudioMixer, ReadsForwardsOrBackwardsAndEndsAtTheClipsEnd) {
    rt::AudioClip clip;
    // At the output rate and pitch 1, one mixed frame moves a voice by exactly one sample.
    clip.set_samples(Ramp(100), rt::AudioMixer::kOutputRate);
    rt::AudioMixer mixer;

    rt::VoiceStart back;
    back.pitch = -1.0f;
    // A reversed voice has to begin on the last sample; from sample 0 it would have nothing left
    // to read.
    back.start_sample = clip.sample_count() - 1;
    const rt::VoiceId reversed = mixer.start(clip, back);
    ASSERT_NE(reversed, 0u);
    std::vector<float> out(60);
    mixer.mix(out.data(), 3);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // the last sample first
    EXPECT_FLOAT_EQ(out[1], 0.99f);
    // Started at 99 and moved back 3 frames.
    EXPECT_DOUBLE_EQ(mixer.position(reversed), 96.0);

    const rt::VoiceId forward = mixer.start(clip, {});
    mixer.mix(out.data(), 50);
    // The reversed voice reads sample 96, worth 0.97, and the new one sample 0, worth 0.01. The
    // sum also shows that mix overwrites what the buffer held before.
    EXPECT_NEAR(out[0], 0.97f + 0.01f, 1e-5f);  // both voices add up
    mixer.mix(out.data(), 50);
    EXPECT_FALSE(mixer.playing(reversed));  // ran off the front within 97 frames
    EXPECT_FALSE(mixer.playing(forward));   // 100 frames read: done, not one frame late
    EXPECT_EQ(mixer.playing_count(), 0);
}

TEST(AudioMixer, ResamplesByPitchAndRate) {
    rt::AudioClip clip;
    clip.set_samples(std::vector<float>(22050, 0.5f), 22050);  // one second
    rt::AudioMixer mixer;
    rt::VoiceStart fast;
    fast.pitch = 2.0f;
    const rt::VoiceId id = mixer.start(clip, fast);
    std::vector<float> out(rt::AudioMixer::kOutputRate / 2);
    // Stops two frames short of half a second, so the voice must still play. The next four frames
    // carry it past the end.
    mixer.mix(out.data(), static_cast<int>(out.size()) - 2);
    EXPECT_TRUE(mixer.playing(id));
    mixer.mix(out.data(), 4);
    EXPECT_FALSE(mixer.playing(id)) << "pitch 2 plays a one-second clip in half a second";
}

TEST(AudioMixer, RefusesWhatCannotPlayAndSilencesGroupsAndMute) {
    rt::AudioClip empty;
    rt::AudioClip clip;
    clip.set_samples(std::vector<float>(1000, 1.0f), rt::AudioMixer::kOutputRate);
    rt::AudioMixer mixer;
    // Id 0 means that no voice was started.
    EXPECT_EQ(mixer.start(empty, {}), 0u);
    rt::VoiceStart still;
    still.pitch = 0.0f;
    EXPECT_EQ(mixer.start(clip, still), 0u);
    // NaN compares unequal to everything, so a check for pitch 0 alone would let it through.
    still.pitch = std::nanf("");
    EXPECT_EQ(mixer.start(clip, still), 0u);

    rt::AudioGroup group;
    group.volume = 0.25f;
    rt::VoiceStart grouped;
    grouped.volume = 0.5f;
    grouped.group = &group;
    const rt::VoiceId id = mixer.start(clip, grouped);
    std::vector<float> out(4);
    mixer.mix(out.data(), 1);
    // Sample 1.0 times voice volume 0.5 times group volume 0.25.
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    // Changed after the voice started and still heard at the next mix: the voice reads its group
    // live, so the group must outlive it.
    group.muted = true;
    mixer.mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    group.muted = false;
    mixer.set_muted(true);
    mixer.mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Three mixes of one frame each, two of them silent, and the position moved on in all three.
    EXPECT_DOUBLE_EQ(mixer.position(id), 3.0) << "muted voices run on";

    // One voice already plays, so the last start of this loop finds the mixer full and is refused.
    for (int i = 0; i < rt::AudioMixer::kMaxVoices; ++i) mixer.start(clip, {});
    EXPECT_EQ(mixer.playing_count(), rt::AudioMixer::kMaxVoices);
    EXPECT_EQ(mixer.start(clip, {}), 0u);
}

TEST(AudioClipFile, ReadsAWavFileAndRefusesBadOnes) {
    testing_support::TempFolder folder;
    // 4 samples of 16-bit stereo at 22050 Hz: left and right average to the mono sample.
    const std::vector<std::int16_t> frames = {16384, 16384, -32768, 0, 0, 0, 32767, 32767};
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames.size() * 2);
    std::ofstream wav(folder.path() / "tone.wav", std::ios::binary);
    // Writes the bytes as they lie in memory, which matches the little-endian WAV layout only on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
    wav.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file. Here it is 36 for the remaining headers
    // plus 16 of sample data, so 52.
    u32(36 + data_bytes);
    wav.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(22050);
    u32(22050 * 4);
    u16(4);
    u16(16);
    wav.write("data", 4);
    u32(data_bytes);
    wav.write(reinterpret_cast<const char*>(frames.data()), data_bytes);
    // Flushes the file, so that the loader sees all of it.
    wav.close();

    rt::AudioClip clip;
    ASSERT_TRUE(clip.load_wav(folder.path() / "tone.wav"));
    ASSERT_EQ(clip.sample_count(), 4);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_NEAR(clip.length(), 4.0f / 22050.0f, 1e-7f);
    EXPECT_NEAR(clip.samples()[0], 0.5f, 1e-3f);
    // Left -32768 and right 0 average to -16384, which is -0.5 of full scale.
    EXPECT_NEAR(clip.samples()[1], -0.5f, 1e-3f);
    EXPECT_NEAR(clip.samples()[3], 1.0f, 1e-3f);

    testing_support::LogCapture log;
    std::ofstream(folder.path() / "junk.wav") << "not a sound";
    EXPECT_FALSE(clip.load_wav(folder.path() / "junk.wav"));
    // A failed load empties the clip; the four samples read before are not kept.
    EXPECT_EQ(clip.sample_count(), 0);
    EXPECT_FALSE(clip.load_wav(folder.path()));  // a folder
    EXPECT_FALSE(clip.load_wav(folder.path() / "missing.wav"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 3);
}

TEST(AudioSourceComponent, PlaysInGameTimeAndStopsWhenSwitchedOff) {
    TestEngine engine;
    rt::AudioClip clip;
    clip.set_samples(std::vector<float>(22050 / 10, 0.5f), 22050);  // 0.1 s
    rt::Object* holder = rt::Object::create("Speaker");
    auto* source = holder->add_component<rt::AudioSource>();
    source->clip.reset(&clip);
    source->play();
    EXPECT_TRUE(source->is_playing());
    // The clip lasts 6 frames of 1/60 s, so it still plays after 5 and has ended after 7.
    engine.frames(5);  // 0.083 s
    EXPECT_TRUE(source->is_playing());
    engine.frames(2);
    EXPECT_FALSE(source->is_playing());

    source->loop = true;
    source->play();
    engine.frames(30);
    EXPECT_TRUE(source->is_playing()) << "a looping source plays on";
    holder->set_active(false);
    EXPECT_FALSE(source->is_playing());
    // Switching the object off removes the voice from the mixer and does not just silence it.
    EXPECT_EQ(engine.engine().audio().mixer().playing_count(), 0);
}

// The disk driver records the run: the file holds exactly what the frames mixed.
TEST(AudioDevice, TheDiskDriverRecordsEachFramesSamples) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // Clears a delay set in the outer environment, which could change how the disk driver runs.
    unsetenv("SDL_DISKAUDIODELAY");
    {
        TestEngine engine;
        rt::AudioSystem& audio = engine.engine().audio();
        ASSERT_TRUE(audio.open());
        EXPECT_EQ(audio.driver(), "disk");
        EXPECT_TRUE(audio.recording());
        rt::AudioClip clip;
        clip.set_samples(std::vector<float>(2205, 0.5f), 22050);  // 0.1 s
        engine.frames(30);  // 0.5 s of silence
        audio.raise_sound_request(clip, nullptr, 1.0f, 1.0f);
        engine.frames(30);
        audio.close();
        // 60 game frames of 735 sample frames each; the silent half second is mixed and counted as
        // well.
        EXPECT_EQ(audio.frames_mixed(), 60u * 735u);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    // Each sample takes two bytes, and the two channels alternate.
    std::vector<std::int16_t> pcm(std::filesystem::file_size(file) / 2);
    std::ifstream again(file, std::ios::binary);
    again.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    const std::size_t sound_start = 30u * 735u;  // frames, two channels each
    ASSERT_GE(pcm.size(), 2 * 60u * 735u);
    for (std::size_t i = 0; i < 2 * sound_start; ++i) ASSERT_EQ(pcm[i], 0) << "sample " << i;
    // 2205 samples at 22050 Hz become 4410 frames at the output rate. The checks stop at 4400 and
    // start again at 4420, leaving out the edge where the resampled clip ends.
    for (std::size_t f = sound_start; f < sound_start + 4400; ++f) {
        // 0.5 of the 16-bit range is 16384; the tolerance of 2 allows for rounding.
        ASSERT_NEAR(pcm[2 * f], 16384, 2) << "frame " << f;
        ASSERT_EQ(pcm[2 * f], pcm[2 * f + 1]);
    }
    for (std::size_t i = 2 * (sound_start + 4420); i < 2 * 60u * 735u; ++i)
        ASSERT_EQ(pcm[i], 0) << "sample " << i;
}

TEST(AudioDevice, FallsBackToTheDummyDriverWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    {
        TestEngine engine;
        rt::AudioSystem& audio = engine.engine().audio();
        // An unknown driver name does not make open fail, so a game starts without real sound
        // output.
        ASSERT_TRUE(audio.open());
        EXPECT_EQ(audio.driver(), "dummy");
        EXPECT_FALSE(audio.recording());
        engine.frames(3);
    }
    unsetenv("SDL_AUDIODRIVER");
    // The capture is declared outside the engine's scope, so it also covers shutdown. The fallback
    // is worth one info line and neither a warning nor an error.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Info, {"[Audio]"}), 1);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 0);
}

}  // namespace
