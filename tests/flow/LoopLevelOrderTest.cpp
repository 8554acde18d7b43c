// Which level scene each level index plays: the built level list, its endless tail, the
// loop count, and level names that are not shipped scenes.

#include "LoopTestSupport.h"

namespace flow_testing {
namespace {

using Vantorel::LevelLoop::ActionNextLevel;

using LoopLevelOrderTest = LoopFixture;

struct OrderCase {
    int start_loop_level;
    size_t size;
    std::vector<std::pair<int, const char*>> picks;  // index -> scene
};

class LoopLevelListTest : public LoopFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LoopLevelListTest, ListRepeatsFromTheStartLoopLevel) {
    const OrderCase c = GetParam();
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelClearStart"));
    Tuning().m_StartLoopLevel = c.start_loop_level;
    Game()->RegisterLevels();
    EXPECT_EQ(Game()->m_Levels.size(), c.size);
    for (const auto& [index, scene] : c.picks)
        EXPECT_EQ(Game()->GetLevel(index), scene) << "index " << index;
}

INSTANTIATE_TEST_SUITE_P(
    StartLoopLevels, LoopLevelListTest,
    ::testing::Values(OrderCase{3,
                                4 + 100 * 2,
                                {{-1, ""},
                                 {0, "Level_01"},
                                 {3, "Level_04"},
                                 {4, "Level_03"},
                                 {5, "Level_04"},
                                 {6, "Level_03"},
                                 {203, "Level_04"},
                                 {204, "Level_03"},
                                 {1001, "Level_04"}}},
                      OrderCase{
                          1,
                          4 + 100 * 4,
                          {{4, "Level_01"}, {7, "Level_04"}, {403, "Level_04"}, {404, "Level_01"}}},
                      OrderCase{4, 4 + 100, {{4, "Level_04"}, {5, "Level_04"}}},
                      OrderCase{5, 4, {{0, "Level_01"}, {3, "Level_04"}}},
                      // No valid restart point: the whole list repeats.
                      OrderCase{0, 4 + 100 * 4, {{4, "Level_01"}, {6, "Level_03"}}}));

TEST(LoopCountTest, CountRisesAtFourSixTenAndFourteen) {
    // Four levels, repeating from the third.
    std::int32_t count = 0;
    std::vector<std::int32_t> seen;
    for (std::int32_t index = 1; index <= 15; ++index) {
        count = ActionNextLevel::NextLoopCount(count, index, 4, 3);
        seen.push_back(count);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4}));
    EXPECT_EQ(ActionNextLevel::NextLoopCount(0, 0, 0, 3), 0) << "an empty level list never divides";
}

TEST_F(LoopLevelOrderTest, CompletingTheLastOriginLevelStartsTheTailAndTheLoopCount) {
    testing_support::write_file(DataDir() / "data.json", R"({"m_CurrentLevelIndex": 3})");
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd"));
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_04"));
    PlayLevel(true);
    EXPECT_EQ(Record().m_CurrentLevelIndex, 4);
    EXPECT_EQ(Record().m_LevelLoopCount, 1);
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_03"));
    EXPECT_FALSE(Engine().scenes().is_loaded("Level_04"));
}

// A level order from the remote configuration names something that is no shipped scene.
struct BadNameCase {
    const char* label;
    int kind;  // 0: parent folder of the scenes, 1: absolute path, 2: unknown name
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
    std::filesystem::copy(VANTOREL_ASSETS_DIR "/ProjectSettings.json",
                          assets / "ProjectSettings.json");
    const std::string decoy = R"({"objects": [{"id": 1, "name": "Decoy"}]})";
    testing_support::write_file(assets / "x.scene.json", decoy);
    testing_support::write_file(DataDir() / "outside" / "Evil.scene.json", decoy);

    std::string bad = GetParam().kind == 0   ? "../x"
                      : GetParam().kind == 1 ? (DataDir() / "outside" / "Evil").string()
                                             : "NoSuchLevel";
    rt::Json order = rt::Json::object();
    order["LevelOrder"]["m_LevelList"] = rt::Json::array({bad, "Level_02", "Level_03"});
    testing_support::write_file(DataDir() / "remote-config.json", rt::dump_json(order));

    const std::filesystem::path data = DataDir();
    m_Engine.reset();
    m_Engine = std::make_unique<testing_support::TestEngine>("game", assets, data);
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(Game()->GetCurrentLevel(), bad);
    EXPECT_TRUE(LogContains(bad, rt::LogLevel::Error)) << "the refused name is logged as an error";
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));
    EXPECT_EQ(Engine().find("Decoy"), nullptr);

    PlayLevel(true);
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_02"}));
    EXPECT_EQ(Engine().find("Decoy"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, LoopBadLevelNameTest,
                         ::testing::Values(BadNameCase{"ParentFolder", 0},
                                           BadNameCase{"AbsolutePath", 1},
                                           BadNameCase{"Unknown", 2}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace flow_testing
