/*
 * Checks the sound feedback by its play method, the looping music, and the haptic feedback. Sound
 * tests pick a method before initialise(), since that call builds the pool or the cached source,
 * then play through the player and look at the mixer or at TempAudioSource, the source last used.
 * Clip lengths are set so that they come out as whole frames at 60 per second. The sound and
 * haptic switches live in the shared player settings, so tests that turn one off turn it on again
 * at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameTypes.h"
#include "data/Local/PlayerData.h"
#include "feedbacks/GameMusic.h"
#include "feedbacks/VantorelFeedbackHaptics.h"
#include "feedbacks/VantorelFeedbackSound.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Feedbacks::VantorelFeedbackHaptics;
using Vantorel::Feedbacks::VantorelFeedbackSound;
using PlayMethods = VantorelFeedbackSound::PlayMethods;

// Returns a reference to the live settings, not a copy, so an assignment through it is what the
// feedbacks read next. Both pointers are followed unchecked, so the player data must exist by
// then.
Vantorel::Data::Local::SettingsData& Settings() {
    return Vantorel::Data::Local::PlayerData::Instance()->m_Data->m_Settings;
}

// A player on "Fx" whose list is one sound feedback; its clip lasts 0.5 s (30 frames).
class SoundFeedback : public ::testing::Test {
protected:
    SoundFeedback() {
        Vantorel::RegisterGameTypes();
        m_Engine.frames(1);
        // 11025 samples at 22050 per second are 0.5 s.
        m_Clip.set_samples(std::vector<float>(11025, 0.25f), 22050);
        rt::Object* fx = rt::Object::create("Fx");
        m_Player = fx->add_component<rt::FeedbackPlayer>();
        m_Sound = fx->add_component<VantorelFeedbackSound>();
        m_Sound->Sfx.reset(&m_Clip);
    }
    rt::AudioMixer& Mixer() { return m_Engine.engine().audio().mixer(); }

    testing_support::TestEngine m_Engine;
    rt::AudioClip m_Clip;
    rt::FeedbackPlayer* m_Player = nullptr;
    VantorelFeedbackSound* m_Sound = nullptr;
};

// Ten plays two frames apart take 20 frames, less than the clip's 30, so no source is free for the
// eleventh. After 11 more frames the first source has had 31 and can be used again.
TEST_F(SoundFeedback, APoolOfTenDropsTheEleventhPlayWithinOneClip) {
    m_Sound->PlayMethod = PlayMethods::Pool;
    m_Player->initialise();
    ASSERT_EQ(m_Sound->Pool.size(), 10u);
    EXPECT_EQ(m_Sound->Pool[3]->object().name(), "PooledAudioSource3");
    EXPECT_EQ(m_Sound->Pool[3]->object().parent(), &m_Player->object());
    for (int i = 0; i < 10; ++i) {
        m_Player->play();
        m_Engine.frames(2);
    }
    EXPECT_EQ(Mixer().playing_count(), 10);
    // Cleared so that the check below can tell a dropped play, which leaves it empty, from one
    // that took a source.
    m_Sound->TempAudioSource.reset();
    m_Player->play();  // 20 frames after the first: all ten still busy
    EXPECT_EQ(m_Sound->TempAudioSource.get(), nullptr);
    EXPECT_EQ(Mixer().playing_count(), 10);
    m_Engine.frames(11);  // the first source is free again
    m_Player->play();
    EXPECT_EQ(m_Sound->TempAudioSource.get(), m_Sound->Pool[0].get());
}

// The bounds within which the volumes drawn at intensity 0.5 must lie.
struct VolumeCase {
    bool constant;
    float low, high;
};

class SoundVolumes : public SoundFeedback, public ::testing::WithParamInterface<VolumeCase> {};

// Volumes are drawn between 0.5 and 1.0. Intensity 0.5 turns that into 0.25 to 0.5, while constant
// intensity leaves it as drawn.
TEST_P(SoundVolumes, IntensityScalesTheDrawnVolumeUnlessConstant) {
    const VolumeCase& c = GetParam();
    m_Sound->PlayMethod = PlayMethods::Cached;
    m_Sound->MinVolume = 0.5f;
    m_Sound->MaxVolume = 1.0f;
    m_Sound->constant_intensity = c.constant;
    m_Player->initialise();
    ASSERT_TRUE(m_Sound->CachedAudioSource);
    EXPECT_EQ(m_Sound->CachedAudioSource->object().name(), "CachedFeedbackAudioSource");
    // Both start outside the possible range, so the first draw replaces them.
    float lowest = 2.0f, highest = 0.0f;
    // The checks below need a draw within 0.05 of both ends. In the wider range that is a tenth of
    // the width, so for an even draw the chance of 200 misses is 0.9^200, below one in a billion.
    for (int i = 0; i < 200; ++i) {
        m_Player->play({}, 0.5f);
        const float v = m_Sound->CachedAudioSource->volume;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    EXPECT_LT(lowest, c.low + 0.05f) << "the whole range is drawn";
    EXPECT_GT(highest, c.high - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Intensity, SoundVolumes,
                         ::testing::Values(VolumeCase{false, 0.25f, 0.5f},
                                           VolumeCase{true, 0.5f, 1.0f}));

TEST_F(SoundFeedback, BackwardsStartsAtTheLastSampleWithNegativePitch) {
    for (PlayMethods method : {PlayMethods::Cached, PlayMethods::OnDemand, PlayMethods::Pool}) {
        SCOPED_TRACE(static_cast<int>(method));
        m_Sound->PlayMethod = method;
        m_Player->set_direction(rt::FeedbackDirection::Backwards);
        m_Player->initialise();
        m_Player->play();
        rt::AudioSource* source = m_Sound->TempAudioSource.get();
        ASSERT_NE(source, nullptr);
        // Reading backwards from sample 0 would end at once, so playback has to begin at the last
        // valid index, 11025 - 1 = 11024.
        EXPECT_EQ(source->time_samples, m_Clip.sample_count() - 1);
        EXPECT_FLOAT_EQ(source->pitch, -1.0f);
        EXPECT_DOUBLE_EQ(source->playing_position(), m_Clip.sample_count() - 1.0);
        m_Engine.frames(1);
        // One frame covers 22050 / 60 = 367.5 samples, which brings the position to about 10656,
        // below the limit of 10725.
        EXPECT_LT(source->playing_position(), m_Clip.sample_count() - 300.0) << "reads back";
        m_Player->stop();
        EXPECT_FALSE(source->is_playing());
    }
}

TEST_F(SoundFeedback, OnDemandSourcesLiveForOneClipLength) {
    m_Sound->PlayMethod = PlayMethods::OnDemand;
    m_Player->initialise();
    m_Player->play({4.0f, 0.0f, 2.0f});
    // This reference does not keep the source alive: it turns false once the object is destroyed,
    // which the end of the test relies on.
    rt::Ref<rt::AudioSource> source = m_Sound->TempAudioSource;
    ASSERT_TRUE(source);
    EXPECT_EQ(source->object().name(), "TempAudio");
    EXPECT_FLOAT_EQ(source->object().transform().position().x, 4.0f);
    // Frame 29 is one short of the clip's 30; three more go safely past it.
    m_Engine.frames(29);
    EXPECT_TRUE(source);
    m_Engine.frames(3);
    EXPECT_FALSE(source) << "destroyed after the clip's length";
}

TEST_F(SoundFeedback, TheEventMethodPlaysThroughTheSoundRequest) {
    int heard = 0;
    m_Engine.engine().audio().add_sound_listener(
        [&](const rt::AudioClip& clip, const rt::AudioGroup*, float, float) {
            EXPECT_EQ(&clip, &m_Clip);
            ++heard;
        });
    // PlayMethod is left at its default here, so this also fixes which method a new feedback uses.
    m_Player->initialise();
    m_Player->play();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Mixer().playing_count(), 1);
}

TEST_F(SoundFeedback, RandomClipsAndMissingClips) {
    rt::AudioClip other;
    other.set_samples(std::vector<float>(22050, 0.1f), 22050);
    // The single clip is removed so that the random list decides both the duration and what is
    // played.
    m_Sound->Sfx.reset();
    m_Sound->RandomSfx = {rt::Ref<rt::AudioClip>(&m_Clip), rt::Ref<rt::AudioClip>(&other), {}};
    EXPECT_FLOAT_EQ(m_Sound->duration(), 1.0f) << "the longest clip";
    m_Sound->PlayMethod = PlayMethods::Cached;
    m_Player->initialise();
    int first = 0, second = 0, none = 0;
    for (int i = 0; i < 60; ++i) {
        // Stopped first, or a clip still sounding from the last pass would be counted when an
        // unset entry is drawn.
        m_Sound->CachedAudioSource->stop();
        m_Player->play();
        const bool playing = m_Sound->CachedAudioSource->is_playing();
        if (!playing) ++none;
        else if (m_Sound->CachedAudioSource->clip.get() == &m_Clip) ++first;
        else ++second;
    }
    // With three entries about 20 of the 60 plays should fall on each, so more than 5 leaves a
    // wide margin for chance.
    EXPECT_GT(first, 5);
    EXPECT_GT(second, 5);
    EXPECT_GT(none, 5) << "an unset entry plays nothing";
    m_Sound->RandomSfx.clear();
    EXPECT_FLOAT_EQ(m_Sound->duration(), 0.0f);
}

TEST_F(SoundFeedback, SoundOffPlaysNothingAndAStopDoesNothing) {
    for (PlayMethods method :
         {PlayMethods::Event, PlayMethods::Cached, PlayMethods::OnDemand, PlayMethods::Pool}) {
        SCOPED_TRACE(static_cast<int>(method));
        // The previous pass left the sound off, and this pass needs one sound running before it
        // switches it off again.
        Settings().m_IsSoundOn = true;
        m_Sound->PlayMethod = method;
        m_Player->initialise();
        m_Player->play();
        ASSERT_EQ(Mixer().playing_count(), 1);
        Settings().m_IsSoundOn = false;
        m_Player->stop();
        EXPECT_EQ(Mixer().playing_count(), 1) << "a stop with sound off leaves the sound";
        // The ignored stop has left a sound playing, so the mixer is emptied directly; otherwise
        // the zero below, and the count of one in the next pass, would be wrong.
        Mixer().stop_all();
        m_Player->play();
        EXPECT_EQ(Mixer().playing_count(), 0);
    }
    Settings().m_IsSoundOn = true;
}

TEST_F(SoundFeedback, TheMusicLoopsThroughPlayAndTheSoundSwitchSilencesEverything) {
    rt::Object* music = rt::Object::create("Music");
    auto* loop = music->add_component<Vantorel::Feedbacks::GameMusic>();
    loop->m_Music.reset(&m_Clip);
    loop->OnPlayStart(nullptr);
    // 90 frames are 1.5 s against a clip of 0.5 s, so a source that did not loop would have fallen
    // silent.
    m_Engine.frames(90);  // three clip lengths
    EXPECT_TRUE(loop->IsPlaying());
    Settings().m_IsSoundOn = false;
    // The switch takes effect on the next frame, not at the assignment, so a frame must run before
    // muted() is read.
    m_Engine.frames(1);
    EXPECT_TRUE(m_Engine.engine().audio().muted());
    Settings().m_IsSoundOn = true;
    m_Engine.frames(1);
    EXPECT_FALSE(m_Engine.engine().audio().muted());
    loop->OnPlayEnd(nullptr);
    EXPECT_FALSE(loop->IsPlaying());
}

// Stands in for the device and keeps the requested patterns in order.
class RecordingHaptics : public rt::Haptics {
public:
    void play(rt::HapticPattern _pattern) override { m_Played.push_back(_pattern); }
    std::vector<rt::HapticPattern> m_Played;
};

TEST(HapticsFeedback, EachTypeTriggersItsPatternAndOthersTheSelection) {
    Vantorel::RegisterGameTypes();
    testing_support::TestEngine engine;
    auto recorder = std::make_unique<RecordingHaptics>();
    // Taken before the recorder is moved into the engine's services, which then own it; the
    // pointer holds for as long as that service is not replaced.
    RecordingHaptics* haptics = recorder.get();
    engine.engine().services().haptics = std::move(recorder);
    rt::Object* fx = rt::Object::create("Fx");
    auto* feedback = fx->add_component<VantorelFeedbackHaptics>();
    // The feedback is initialised and played directly, without a player in between.
    feedback->initialise(*fx);
    using T = VantorelFeedbackHaptics::HapticTypes;
    using P = rt::HapticPattern;
    // The last two rows cast numbers that are not among the named types, as content could hold
    // them; they must fall back to the selection pattern.
    const std::pair<T, P> cases[] = {
        {T::Warning, P::Warning},      {T::Success, P::Success},
        {T::Fail, P::Failure},         {T::Light, P::LightImpact},
        {T::Medium, P::MediumImpact},  {T::Heavy, P::HeavyImpact},
        {T::Selection, P::Selection},  {static_cast<T>(42), P::Selection},
        {static_cast<T>(-1), P::Selection},
    };
    for (const auto& [type, pattern] : cases) {
        feedback->HapticType = type;
        haptics->m_Played.clear();
        feedback->play({});
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(haptics->m_Played.size(), 1u);
        EXPECT_EQ(haptics->m_Played[0], pattern) << static_cast<int>(type);
    }
    Settings().m_IsHapticOn = false;
    haptics->m_Played.clear();
    feedback->play({});
    EXPECT_TRUE(haptics->m_Played.empty()) << "haptics off";
    Settings().m_IsHapticOn = true;
}

}  // namespace
