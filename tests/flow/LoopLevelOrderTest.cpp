// Which level scene each level index plays: the built level list, its endless tail, the
// loop count, and level names that are not shipped scenes.

#include <fstream>
#include <functional>
#include <limits>

#include "LoopTestSupport.h"
#include "support/LogCapture.h"
#include "platform/reflect/Json.h"

namespace flow_testing {
namespace {

using Vantorel::LevelLoop::ActionNextLevel;

using LoopLevelOrderTest = LoopFixture;

// A tail of 100 repeats follows the five shipped names, so the size is 5 + 100 × tail length.
// Starting at 3, the tail is levels 3 to 5: size 305, and index 7 gives (7 - 5) % 3 = 2, the third
// tail name, Level_05. Indices beyond the list go on cycling: 305 gives 300 % 3 = 0, so Level_03.
struct OrderCase {
    int start_loop_level;
    size_t size;
    std::vector<std::pair<int, const char*>> picks;  // index -> scene
};

// Runs the full game fixture once per OrderCase; googletest builds a new fixture object for every
// case.
class LoopLevelListTest : public LoopFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LoopLevelListTest, ListRepeatsFromTheStartLoopLevel) {
    const OrderCase c = GetParam();
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelClearStart"));
    // Booting has already built the list from the tuning then in force, so a changed start level
    // shows up in m_Levels after RegisterLevels builds it again.
    Tuning().m_StartLoopLevel = c.start_loop_level;
    Game()->RegisterLevels();
    EXPECT_EQ(Game()->m_Levels.size(), c.size);
    for (const auto& [index, scene] : c.picks)
        EXPECT_EQ(Game()->GetLevel(index), scene) << "index " << index;
}

// The shipped list holds five levels.
INSTANTIATE_TEST_SUITE_P(
    StartLoopLevels, LoopLevelListTest,
    ::testing::Values(OrderCase{3,
                                5 + 100 * 3,
                                {{-1, ""},
                                 {0, "Level_01"},
                                 {4, "Level_05"},
                                 {5, "Level_03"},
                                 {6, "Level_04"},
                                 {7, "Level_05"},
                                 {8, "Level_03"},
                                 {304, "Level_05"},
                                 {305, "Level_03"},
                                 {1001, "Level_03"}}},
                      OrderCase{
                          1,
                          5 + 100 * 5,
                          {{5, "Level_01"}, {8, "Level_04"}, {504, "Level_05"}, {505, "Level_01"}}},
                      OrderCase{5, 5 + 100, {{5, "Level_05"}, {6, "Level_05"}}},
                      OrderCase{6, 5, {{0, "Level_01"}, {4, "Level_05"}}},
                      // No valid restart point: the whole list repeats.
                      OrderCase{0, 5 + 100 * 5, {{5, "Level_01"}, {7, "Level_03"}}}));

// Five names fill 305 entries. Comparing addresses rather than text tells a shared string from an
// equal copy: entry 304 is (304 - 5) % 3 = 2 steps into the tail, which is origin entry 4.
TEST_F(LoopLevelOrderTest, RepeatsShareTheOriginNamesInsteadOfCopyingThem) {
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelClearStart"));
    const auto& levels = Game()->m_Levels;
    ASSERT_EQ(levels.size(), 5u + 100u * 3u);
    EXPECT_EQ(&levels[5], &levels[2]);
    EXPECT_EQ(&levels[304], &levels[4]);
}

TEST(LoopCountTest, CountRisesAtFourSixTenAndFourteen) {
    // Four levels, repeating from the third.
    std::int32_t count = 0;
    // The old count is an input beside the level index, so each result is fed into the next call
    // as it would be from level to level. Calling with a fixed count would give another sequence.
    std::vector<std::int32_t> seen;
    for (std::int32_t index = 1; index <= 15; ++index) {
        count = ActionNextLevel::NextLoopCount(count, index, 4, 3);
        seen.push_back(count);
    }
    // Position 0 holds the result for index 1. The count becomes 1 at index 4, 2 at 6, 3 at 10 and
    // 4 at 14; index 8 is no step, although the tail from the third level is two levels long.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4}));
    EXPECT_EQ(ActionNextLevel::NextLoopCount(0, 0, 0, 3), 0) << "an empty level list never divides";
}

TEST(LoopCountTest, StartLoopLevelBelowOneCountsAsOneAsTheLevelListDoes) {
    // With the whole list of four repeating, the second loop ends at index 8.
    for (std::int32_t start : {1, 0, -7, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(start);
        // With four origin levels and a start of 1, the first pass ends at index 4 and the second
        // at 8, so count 1 becomes 2 there and stays 1 at index 9. Zero, negative and
        // lowest-possible starts must give the same answers.
        EXPECT_EQ(ActionNextLevel::NextLoopCount(1, 8, 4, start), 2);
        EXPECT_EQ(ActionNextLevel::NextLoopCount(1, 9, 4, start), 1);
    }
}

TEST(LoopCountTest, HighestCountStaysWithAWarning) {
    testing_support::LogCapture log;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t index : {0, 4, 12, 2147483646})
        EXPECT_EQ(ActionNextLevel::NextLoopCount(kMax, index, 4, 3), kMax) << index;
    // One below the maximum may still rise; the count stops at the maximum itself instead of
    // overflowing.
    EXPECT_EQ(ActionNextLevel::NextLoopCount(kMax - 1, 0, 4, 3), kMax);
    EXPECT_GE(log.CountContaining(rt::LogLevel::Warning, {"m_LevelLoopCount"}), 1);
}

TEST_F(LoopLevelOrderTest, HighestLevelIndexStaysThereWithAWarning) {
    // The stored index is zero-based and the reports carry index + 1, so 2147483646 is the largest
    // index whose reported level still fits in 32 bits. The file is written before booting so that
    // the game starts from this record.
    testing_support::write_file(DataDir() / "data.json",
                                R"({"m_CurrentLevelIndex":2147483646,"m_LevelLoopCount":3})");
    BootGame();
    // Two completed levels show that the index holds repeatedly, not just on the first attempt to
    // raise it.
    PlayLevel(true);
    PlayLevel(true);
    EXPECT_EQ(Record().m_CurrentLevelIndex, 2147483646);
    EXPECT_EQ(Record().m_LevelLoopCount, 3);
    EXPECT_TRUE(LogContains("m_CurrentLevelIndex", rt::LogLevel::Warning));
    EXPECT_EQ(LoadedSceneNames().size(), 3u) << "the ring still plays a level scene";
    std::ifstream in(DataDir() / "analytics.jsonl");
    // Counts the lines read, so that an empty or absent analytics file cannot pass the loop
    // without a single check.
    int reports = 0;
    for (std::string line; std::getline(in, line); ++reports)
        EXPECT_EQ(rt::parse_json(line)["level"], 2147483647) << line;
    EXPECT_GT(reports, 4);
}

TEST_F(LoopLevelOrderTest, CompletingTheLastOriginLevelStartsTheTailAndTheLoopCount) {
    // Index 4 is the last of the five origin levels. Completing it moves to index 5, the first
    // tail entry, which repeats the third level.
    testing_support::write_file(DataDir() / "data.json", R"({"m_CurrentLevelIndex": 4})");
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd"));
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_05"));
    PlayLevel(true);
    EXPECT_EQ(Record().m_CurrentLevelIndex, 5);
    EXPECT_EQ(Record().m_LevelLoopCount, 1);
    // Announcements are counted from the start of the test, so the second LevelSetupEnd belongs to
    // the level after Level_05.
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_03"));
    EXPECT_FALSE(Engine().scenes().is_loaded("Level_05"));
}

// A level order from the remote configuration names something that is no shipped scene.
struct BadNameCase {
    // Becomes the suffix of the test name, where googletest accepts letters, digits and
    // underscores.
    const char* label;
    // 0: parent folder of the scenes, 1: absolute path, 2: unknown name, 3 and 4: shipped
    // scenes that are not levels (the boot scene, the UI scene)
    int kind;
};

class LoopBadLevelNameTest : public LoopFixture,
                             public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(LoopBadLevelNameTest, RefusedWithAnErrorAndTheLoopGoesOn) {
    // A copy of the content with a decoy scene where a name turned into a path would land.
    const std::filesystem::path assets = DataDir() / "content";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(VANTOREL_ASSETS_DIR "/Scenes", assets / "Scenes",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(VANTOREL_ASSETS_DIR "/Resources", assets / "Resources",
                          std::filesystem::copy_options::recursive);
    // The levels' pieces: a level whose runner is missing is not played.
    std::filesystem::copy(VANTOREL_ASSETS_DIR "/Templates", assets / "Templates",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(VANTOREL_ASSETS_DIR "/ProjectSettings.json",
                          assets / "ProjectSettings.json");
    // A decoy is a loadable scene with one object of a known name, so looking for "Decoy" later
    // reveals whether a path escaped the Scenes folder.
    const std::string decoy = R"({"objects": [{"id": 1, "name": "Decoy"}]})";
    // From the Scenes folder, "../x" plus the scene suffix lands here. The second decoy sits where
    // the absolute path leads, since joining an absolute path to a folder drops the folder.
    testing_support::write_file(assets / "x.scene.json", decoy);
    testing_support::write_file(DataDir() / "outside" / "Evil.scene.json", decoy);

    const int kind = GetParam().kind;
    std::string bad = kind == 0   ? "../x"
                      : kind == 1 ? (DataDir() / "outside" / "Evil").string()
                      : kind == 2 ? "NoSuchLevel"
                      : kind == 3 ? "LoaderScene"
                                  : "UIScene";
    ASSERT_LE(bad.size(), 255u) << "a name longer than any file name is refused before this test";
    rt::Json order = rt::Json::object();
    // The bad name comes first, so the game meets it at level index 0, with a playable level right
    // behind it.
    order["LevelOrder"]["m_LevelList"] = rt::Json::array({bad, "Level_02", "Level_03"});
    testing_support::write_file(DataDir() / "remote-config.json", rt::dump_json(order));

    // The new engine gets the same data directory, where the configuration was just written. The
    // old one is reset first because assigning directly would construct the second engine while
    // the first still exists. The event sink and log listener from SetUp are not installed again,
    // so the test relies on them outlasting the swap.
    const std::filesystem::path data = DataDir();
    m_Engine.reset();
    m_Engine = std::make_unique<testing_support::TestEngine>("game", assets, data);
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(Game()->GetCurrentLevel(), bad);
    EXPECT_TRUE(LogContains(bad, rt::LogLevel::Error)) << "the refused name is logged as an error";
    // The exact list matters for the boot and UI scenes: their names are loaded already, and a
    // second copy would show up here.
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));
    EXPECT_EQ(Engine().find("Decoy"), nullptr);

    // The refused level is still completed through the buttons, which moves the index to 1 and so
    // to Level_02.
    PlayLevel(true);
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_02"}));
    EXPECT_EQ(Engine().find("Decoy"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, LoopBadLevelNameTest,
                         ::testing::Values(BadNameCase{"ParentFolder", 0},
                                           BadNameCase{"AbsolutePath", 1},
                                           BadNameCase{"Unknown", 2}, BadNameCase{"BootScene", 3},
                                           BadNameCase{"UIScene", 4}),
                         [](const auto& info) { return std::string(info.param.label); });

// A level whose track cannot be followed (fewer than two distinct points, or no list at all)
// would load and never end; it is refused as an unknown name is, and the loop goes on.
struct TrackCase {
    // Suffix of the test name, as in BadNameCase.
    const char* label;
    const char* points;  // the track's m_Points as JSON; null: the member is left out
};

// Each case damages the track of a copied Level_02 in its own way and expects the same refusal.
class LoopUnplayableLevelTest : public LoopFixture,
                                public ::testing::WithParamInterface<TrackCase> {};

TEST_P(LoopUnplayableLevelTest, IsRefusedAndTheLoopGoesOn) {
    const std::filesystem::path assets = DataDir() / "content";
    std::filesystem::create_directories(assets);
    for (const char* part : {"Scenes", "Resources", "Templates"})
        std::filesystem::copy(std::filesystem::path(VANTOREL_ASSETS_DIR) / part, assets / part,
                              std::filesystem::copy_options::recursive);
    std::filesystem::copy(VANTOREL_ASSETS_DIR "/ProjectSettings.json",
                          assets / "ProjectSettings.json");
    const std::filesystem::path level = assets / "Scenes" / "Level_02.scene.json";
    rt::Json scene = rt::parse_json(*rt::read_text_file(level));
    int tracks = 0;
    // Held in a std::function so that the lambda can call itself for child objects; the track may
    // sit at any depth of the scene.
    std::function<void(rt::Json&)> trim = [&](rt::Json& _object) {
        for (rt::Json& c : _object["components"])
            if (c["type"] == "SplinePath") {
                ++tracks;
                if (GetParam().points)
                    c["fields"]["m_Points"] = rt::parse_json(GetParam().points);
                else
                    c["fields"].erase("m_Points");
            }
        if (_object.contains("children"))
            for (rt::Json& child : _object["children"]) trim(child);
    };
    for (rt::Json& object : scene["objects"]) trim(object);
    // Guards the edit itself: with no track found, the level would stay playable and the test
    // would examine nothing.
    ASSERT_EQ(tracks, 1);
    testing_support::write_file(level, rt::dump_json(scene));
    rt::Json order = rt::Json::object();
    order["LevelOrder"]["m_LevelList"] = rt::Json::array({"Level_02", "Level_03"});
    testing_support::write_file(DataDir() / "remote-config.json", rt::dump_json(order));

    const std::filesystem::path data = DataDir();
    // Same swap as in the bad-name test: the old engine goes before the new one starts on the
    // edited assets.
    m_Engine.reset();
    m_Engine = std::make_unique<testing_support::TestEngine>("game", assets, data);
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    EXPECT_TRUE(LogContains("'Level_02' cannot be played", rt::LogLevel::Error));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));

    // Completing the refused first entry brings up index 1, which is Level_03 in this two-level
    // order.
    PlayLevel(true);
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_03"}));
}

INSTANTIATE_TEST_SUITE_P(Tracks, LoopUnplayableLevelTest,
                         ::testing::Values(TrackCase{"OnePoint", "[[0, 0, 5]]"},
                                           TrackCase{"TwoPointsInOnePlace", "[[0, 0, 5], [0, 0, 5]]"},
                                           TrackCase{"NoPoints", "[]"},
                                           TrackCase{"NoList", nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace flow_testing
