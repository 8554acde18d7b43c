/*
 * Steps a bare engine three frames and expects the frame counter to read exactly 3.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

TEST(EngineSmoke, StepsFramesWithNoContent) {
    testing_support::TestEngine t;
    t.frames(3);
    EXPECT_EQ(rt::Time::frame_count(), 3u);
}
