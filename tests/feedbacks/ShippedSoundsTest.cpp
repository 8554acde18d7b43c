// The shipped sound clips load from the game's assets and stay inside them.

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "platform/Runtime.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

TEST(AudioClipFile, ShippedSoundsLoadAndStayInTheAssets) {
    Vantorel::RegisterGameTypes();
    TestEngine engine;
    // A name that loads as another asset type casts to null just as a missing one does, so the
    // null check in the loop covers both.
    auto find = [&](const char* name) {
        return dynamic_cast<rt::AudioClip*>(engine.engine().assets().find_or_load(name));
    };
    for (const char* name : {"SfxCoin", "SfxGateWhoosh", "SfxUiClick", "MusicLoop", "SfxLevelComplete"}) {
        auto* clip = find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->sample_count(), 100) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
    }
    // Used without a null check, because the loop above has already asserted this same name.
    auto* music = find("MusicLoop");
    EXPECT_GT(music->length(), 2.0f);
    EXPECT_LT(music->length(), 8.0f);

    testing_support::LogCapture log;
    auto* outside = engine.engine().assets().create<rt::AudioClip>("Outside");
    // The path climbs out of the assets folder: the clip must stay empty and log exactly one
    // error.
    outside->file = "../../etc/passwd";
    outside->on_loaded();
    EXPECT_EQ(outside->sample_count(), 0);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
}

}  // namespace
