/*
 * Tests the shared helpers: short number texts such as "1.5K" and their split into value and
 * suffix, cutting floats to 64-bit integers, seeded shuffling, random picks with exclusions, and
 * calls and moves spread over game time. The number tests run from tables and need no engine. The
 * random and timing tests start one, because the random sequence and the clock belong to it. The
 * timing tests count frames on both sides of the moment at which a callback is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/Data/PrettyValue.h"
#include "core/Utilities/Utilities.h"
#include "support/CommaLocale.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Core::Data::PrettyValue;
using Vantorel::Core::Utilities::Utilities;

struct WholeCase {
    std::int64_t number;
    const char* text;
};

// GoogleTest finds this through the argument's namespace and uses it to show a case in its output,
// instead of dumping the struct's bytes.
void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.number;
}

class PrettyWholeNumber : public ::testing::TestWithParam<WholeCase> {};

TEST_P(PrettyWholeNumber, Formats) {
    EXPECT_EQ(Utilities::GetPrettyValue(GetParam().number), GetParam().text) << GetParam().number;
}

// From 1000 on the number is divided by the largest unit that fits and rounded to one decimal,
// with a trailing zero dropped: 1249 is 1.249 and gives "1.2K", 1250 gives "1.3K". The unit is
// chosen before rounding, so 999950 becomes "1000K" and not "1M". Negative numbers are not
// shortened.
INSTANTIATE_TEST_SUITE_P(
    Table, PrettyWholeNumber,
    ::testing::Values(WholeCase{0, "0"}, WholeCase{999, "999"}, WholeCase{1000, "1K"},
                      WholeCase{1500, "1.5K"}, WholeCase{1249, "1.2K"}, WholeCase{1250, "1.3K"},
                      WholeCase{999949, "999.9K"}, WholeCase{999950, "1000K"},
                      WholeCase{1000000, "1M"}, WholeCase{2500000, "2.5M"},
                      WholeCase{1000000000, "1B"}, WholeCase{1000000000000, "1T"},
                      WholeCase{7000000000000000, "7Q"}, WholeCase{-5000, "-5000"},
                      // Read as the float's seven digits (1.05f is 1.0499999...).
                      WholeCase{1050, "1.1K"}, WholeCase{1550, "1.6K"}, WholeCase{9950, "10K"},
                      WholeCase{99950, "100K"}, WholeCase{1050000, "1.1M"},
                      WholeCase{999999, "1000K"}, WholeCase{1049999, "1M"}));

struct FloatCase {
    float number;
    const char* text;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.number;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PrettyFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(PrettyFloat, Formats) {
    EXPECT_EQ(Utilities::GetPrettyValue(GetParam().number), GetParam().text) << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Table, PrettyFloat,
                         ::testing::Values(FloatCase{0.0f, ""}, FloatCase{0.4f, ""},
                                           FloatCase{12.6f, "13"}, FloatCase{999.0f, "999"},
                                           FloatCase{1500.0f, "1.5K"}, FloatCase{1050.0f, "1.1K"},
                                           FloatCase{0.95f, "1"},
                                           // Outside the table: shown, never undefined.
                                           FloatCase{kInfinity, "Infinity"},
                                           FloatCase{-kInfinity, "-Infinity"},
                                           FloatCase{std::nanf(""), "NaN"},
                                           FloatCase{3.4e38f, "340000000000000000000000Q"}));

struct PrettyValueCase {
    std::int64_t number;
    // The number in front of the suffix, already rounded as in the text: 999999 gives 1000 with
    // "K", not 999.999.
    float value;
    const char* prefix;
};

void PrintTo(const PrettyValueCase& c, std::ostream* os) {
    *os << c.number;
}

class PrettyValueParts : public ::testing::TestWithParam<PrettyValueCase> {};

TEST_P(PrettyValueParts, SplitsNumberAndSuffix) {
    PrettyValue v(GetParam().number);
    EXPECT_FLOAT_EQ(v.m_Value(), GetParam().value);
    EXPECT_EQ(v.m_Prefix(), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrettyValueParts,
    ::testing::Values(PrettyValueCase{1500, 1.5f, "K"}, PrettyValueCase{2500000, 2.5f, "M"},
                      PrettyValueCase{999950, 1000.0f, "K"}, PrettyValueCase{999, 999.0f, ""},
                      PrettyValueCase{0, 0.0f, ""}, PrettyValueCase{-5000, -5000.0f, ""},
                      // Both thresholds, exactly.
                      PrettyValueCase{1000, 1.0f, "K"}, PrettyValueCase{999999, 1000.0f, "K"},
                      PrettyValueCase{1000000, 1.0f, "M"}));

// The numeric part is read back from the text, which is never written with a comma.
TEST(PrettyValueText, IgnoresTheProcessLocale) {
    testing_support::CommaDecimalLocale comma;
    // If the comma locale could not be set, the checks below would pass without having tested
    // anything.
    ASSERT_TRUE(comma.active());
    // A reader that follows the locale would stop at the point in "1.5" and give 1.
    EXPECT_EQ(PrettyValue(1500).m_Value(), 1.5f);
    EXPECT_EQ(PrettyValue(2500000).m_Value(), 2.5f);
}

// Counts read from float tables: whole units toward zero, the ends held, NaN as nothing.
TEST(UtilitiesTruncate, CutsTowardZeroInsideSixtyFourBits) {
    // Floats just below 2^63 are 2^39 apart, so this is 2^63 - 2^39. Converting a float of 2^63 or
    // more to a 64-bit integer is undefined in C++, so larger inputs are held here.
    constexpr std::int64_t kTop = 9223371487098961920;  // the largest float below 2^63
    EXPECT_EQ(Utilities::Truncate(2.9f), 2);
    EXPECT_EQ(Utilities::Truncate(-2.9f), -2);
    EXPECT_EQ(Utilities::Truncate(std::nanf("")), 0);
    EXPECT_EQ(Utilities::Truncate(std::numeric_limits<float>::infinity()), kTop);
    // The lower end is held at the mirror image of the upper one, not at the smallest 64-bit
    // integer.
    EXPECT_EQ(Utilities::Truncate(-1e30f), -kTop);
}

// Starts from 0 to n-1 in order, so sorting the result is enough to show whether an item was lost
// or doubled. The order depends on the engine that is alive during the call.
std::vector<int> ShuffledRange(int n) {
    std::vector<int> items(static_cast<size_t>(n));
    std::iota(items.begin(), items.end(), 0);
    Utilities::Shuffle(items);
    return items;
}

TEST(UtilitiesShuffle, IsASeededPermutation) {
    std::vector<int> first;
    {
        // This engine ends before the next one starts, so the second shuffle begins from the seed
        // again and not from where the first stopped.
        testing_support::TestEngine engine("first");
        first = ShuffledRange(20);
    }
    testing_support::TestEngine engine("second");
    std::vector<int> again = ShuffledRange(20);

    EXPECT_EQ(first, again) << "same seed, same order";
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    // Catches a shuffle that does nothing. The seed is fixed, so this does not depend on luck.
    EXPECT_NE(first, identity);
}

TEST(UtilitiesShuffle, EmptyAndSingleListsStayAsTheyAre) {
    testing_support::TestEngine engine;
    EXPECT_TRUE(ShuffledRange(0).empty());
    EXPECT_EQ(ShuffledRange(1), std::vector<int>{0});
}

// Arrays are any contiguous sequence; lists are vectors. Both follow one rule.
TEST(UtilitiesRandomItem, DrawsOnlyItemsThatAreNotExcluded) {
    testing_support::TestEngine engine;
    const std::array<int, 4> array{10, 20, 30, 40};
    const std::vector<int> list(array.begin(), array.end());
    const int plain[] = {10, 20, 30, 40};
    // Sets keep just the distinct values that came up, so each can be compared with the exact set
    // of items allowed.
    std::set<int> any, notTwenty, onlyForty, listNotTen, plainAny;
    // With even draws, one of four items stays out of 200 draws with a chance of 0.75^200, about
    // 1e-25.
    for (int i = 0; i < 200; ++i) {
        any.insert(Utilities::GetRandomItemFromArray(array));
        notTwenty.insert(Utilities::GetRandomItemFromArray(array, 20));
        onlyForty.insert(Utilities::GetRandomItemFromArray(array, std::array<int, 3>{10, 20, 30}));
        listNotTen.insert(Utilities::GetRandomItemFromList(list, std::vector<int>{10}));
        plainAny.insert(Utilities::GetRandomItemFromArray(plain));
    }
    EXPECT_EQ(any, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(notTwenty, (std::set<int>{10, 30, 40}));
    EXPECT_EQ(onlyForty, (std::set<int>{40}));
    EXPECT_EQ(listNotTen, (std::set<int>{20, 30, 40}));
    EXPECT_EQ(plainAny, any);

    // Items that are themselves sequences: one excluded item is not read as a list of them.
    const std::vector<std::string> names{"Gate", "Coin"};
    // Two names with one excluded leave a single possible answer, so one draw is enough.
    EXPECT_EQ(Utilities::GetRandomItemFromArray(names, std::string("Gate")), "Coin");
    EXPECT_EQ(Utilities::GetRandomItemFromArray(names, std::vector<std::string>{"Coin"}), "Gate");
}

// Nothing left to draw would loop forever: it is logged and gives a default item instead.
TEST(UtilitiesRandomItem, NothingToDrawIsLoggedNotAHang) {
    testing_support::TestEngine engine;
    testing_support::LogCapture log;
    const std::array<int, 2> array{1, 2};
    // Excluding every item leaves nothing whatever the order of the exclusions. The default 0 is
    // not in the array, so it cannot be mistaken for a drawn item.
    EXPECT_EQ(Utilities::GetRandomItemFromArray(array, std::vector<int>{2, 1}), 0);
    EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<int>{}), 0);
    EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<int>{7}, 7), 0);
    // One error for each of the three calls: all items excluded, an empty list, and a single item
    // excluded by value.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"[Utilities]", "no item"}), 3);
}

class DelayedCallTest : public ::testing::Test {
protected:
    testing_support::TestEngine m_Engine;
};

TEST_F(DelayedCallTest, CallsBackOnceAfterOneSecondOfGameTime) {
    rt::Scene* scene = m_Engine.engine().scenes().active_scene_or_default();
    // Counted before the call, so an object that the delay adds to the scene and fails to remove
    // would show in the last check.
    const size_t roots = scene->roots().size();
    int calls = 0;
    Utilities::DelayedCall(1.0f, [&] { ++calls; });
    // One second is about 60 frames here. Checking at 58 and at 62 leaves room for rounding in the
    // summed frame times.
    m_Engine.frames(58);
    EXPECT_EQ(calls, 0);
    m_Engine.frames(4);
    EXPECT_EQ(calls, 1);
    m_Engine.frames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->roots().size(), roots) << "nothing is left behind";
}

TEST_F(DelayedCallTest, FollowsScaledTime) {
    int calls = 0;
    // At half speed a second of game time takes about 120 frames, so nothing has happened after
    // 100 and the call has come by 125.
    rt::Time::set_time_scale(0.5f);
    Utilities::DelayedCall(1.0f, [&] { ++calls; });
    m_Engine.frames(100);
    EXPECT_EQ(calls, 0);
    m_Engine.frames(25);
    EXPECT_EQ(calls, 1);
    // The scale is set through a static call, so it is put back to normal for whatever runs next.
    rt::Time::set_time_scale(1.0f);
}

TEST_F(DelayedCallTest, UnloadingTheSceneItStartedInCancelsIt) {
    rt::SceneManager& scenes = m_Engine.engine().scenes();
    scenes.create_scene("Boot");
    int bootCalls = 0;
    Utilities::DelayedCall(1.0f, [&] { ++bootCalls; });

    rt::Scene* level = scenes.create_scene("Level_Test");
    ASSERT_TRUE(scenes.set_active_scene(level));
    int levelCalls = 0;
    // Belongs to the level because that is the active scene when the call is made; the first call
    // was made before the level existed.
    Utilities::DelayedCall(1.0f, [&] { ++levelCalls; });

    // Unloading starts before either delay has run out. The 120 frames that follow are about twice
    // the delay, so a call that survived would have fired.
    ASSERT_NE(scenes.unload_async("Level_Test"), nullptr);
    m_Engine.frames(120);
    EXPECT_EQ(levelCalls, 0);
    EXPECT_EQ(bootCalls, 1);
}

TEST_F(DelayedCallTest, LocalMoveInterpolatesAndCompletesWithoutSnapping) {
    rt::Object* target = rt::Object::create("Card");
    const rt::Vec3 to{6.0f, 0.0f, -3.0f};
    int completions = 0;
    Utilities::DOLocalMove(*target, to, 0.5f, [&] { ++completions; });

    // 15 frames are about half of the 0.5 seconds, so x should be near 3 of 6; the bounds of 2 and
    // 4 allow for a frame more or less.
    m_Engine.frames(15);
    rt::Vec3 mid = target->transform().local_position();
    EXPECT_GT(mid.x, 2.0f);
    EXPECT_LT(mid.x, 4.0f);
    // The target has z = -3 at x = 6, so on the straight line from the origin z is -x/2 at every
    // point.
    EXPECT_NEAR(mid.z, -mid.x / 2.0f, 1e-4f) << "moves along the straight line";
    EXPECT_EQ(completions, 0);

    // 35 frames in all, a little past the 30 or so that the move takes.
    m_Engine.frames(20);
    EXPECT_EQ(completions, 1);
    rt::Vec3 end = target->transform().local_position();
    EXPECT_GT(end.x, 5.5f);
    // The object stops slightly short of the target, so a caller that needs the exact position has
    // to set it when the move completes.
    EXPECT_LT(end.x, to.x) << "the last step is not replaced by the target";
    m_Engine.frames(30);
    EXPECT_EQ(completions, 1);
    // After completion the move must not touch the object again, and the callback must not repeat.
    EXPECT_EQ(target->transform().local_position().x, end.x);
}

}  // namespace
