// Colour gradients read over 0..1.

#include <gtest/gtest.h>

#include "platform/Runtime.h"

namespace {

// At 0.9 the reading is three quarters of the way from the key at 0.6 to the one at 1.0, so green
// is 0.25 and blue 0.75. Alpha blends too, from 1 down to 0.25.
TEST(Gradient, ReadsTheEndKeysOutsideAndBlendsLinearlyBetweenNeighbours) {
    rt::Gradient g({{0.2f, rt::Color{1, 0, 0, 1}}, {0.6f, rt::Color{0, 1, 0, 1}},
                    {1.0f, rt::Color{0, 0, 1, 0}}});
    struct Case {
        float time;
        rt::Color color;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}},      {0.2f, {1, 0, 0, 1}}, {0.4f, {0.5f, 0.5f, 0, 1}},
        {0.6f, {0, 1, 0, 1}},      {0.9f, {0, 0.25f, 0.75f, 0.25f}},
        {1.0f, {0, 0, 1, 0}},      {1.5f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        rt::Color got = g.evaluate(c.time);
        EXPECT_NEAR(got.r, c.color.r, 1e-5f) << c.time;
        EXPECT_NEAR(got.g, c.color.g, 1e-5f) << c.time;
        EXPECT_NEAR(got.b, c.color.b, 1e-5f) << c.time;
        EXPECT_NEAR(got.a, c.color.a, 1e-5f) << c.time;
    }
    // A gradient without keys reads as white.
    EXPECT_EQ(rt::Gradient{}.evaluate(0.5f), rt::Color::white());
}

}  // namespace
