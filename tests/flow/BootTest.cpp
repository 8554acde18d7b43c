// The boot routine (save, remote values, level list, UI scene) and the level scene
// swap done by the level-clear and level-setup states.

#include <algorithm>

#include "LoopTestSupport.h"
#include "flow/LevelManager.h"

namespace flow_testing {
namespace {

using BootTest = LoopFixture;

// With no UI or level scene open beforehand, boot has only the UI scene to add and records no
// debug scene.
TEST_F(BootTest, BootSceneAloneLoadsTheUISceneAndUnloadsNothing) {
    BootGame();
    // A Ref tests false once its object is destroyed, so the checks after the level-clear tell a
    // surviving object from a new one of the same name.
    rt::Ref<rt::Object> boot_object(Engine().find("GameManager"));
    ASSERT_TRUE(boot_object);
    ASSERT_TRUE(StepUntilEvent("LevelClearStart"));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));
    EXPECT_TRUE(Game()->m_DebugSceneName.empty());
    EXPECT_EQ(Game()->m_Levels.size(), 5u + 100u * 3u);

    // The first level-clear finds nothing to take away.
    rt::Ref<rt::Object> screen(Engine().find("AdsScreen"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(StepUntilEvent("LevelClearEnd"));
    EXPECT_TRUE(screen);
    EXPECT_TRUE(boot_object);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));
}

// Both scenes are loaded after BootGame but before the first step, so the boot routine finds them
// already open.
TEST_F(BootTest, LevelSceneOpenAtBootBecomesTheDebugSceneAndIsUnloaded) {
    BootGame();
    ASSERT_NE(Engine().scenes().load("UIScene"), nullptr);
    ASSERT_NE(Engine().scenes().load("Level_03"), nullptr);
    rt::Ref<rt::Object> first_screen(Engine().find("AdsScreen"));
    rt::Ref<Vantorel::Managers::LevelManager> level(Vantorel::Managers::LevelManager::Instance());
    ASSERT_TRUE(first_screen);
    ASSERT_TRUE(level);

    ASSERT_TRUE(StepUntilEvent("LevelClearStart"));
    EXPECT_EQ(Game()->m_DebugSceneName, "Level_03");
    EXPECT_FALSE(first_screen) << "the UI scene open at boot is unloaded";
    EXPECT_FALSE(level) << "the level open at boot is unloaded";
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));
    // The old reference is empty by now, so what is found by name is a new screen from the second
    // load.
    EXPECT_NE(Engine().find("AdsScreen"), nullptr) << "and the UI scene is loaded again";

    // Without the debug switch the ring plays the saved level, not the debug scene.
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd"));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_01"}));
}

// The debug scene replaces the choice of level but not the progress: after one completed level the
// index is 1, yet Level_03 is loaded again and not Level_02.
TEST_F(BootTest, DebugSwitchReplaysTheDebugSceneEveryLevel) {
    BootGame();
    ASSERT_NE(Engine().scenes().load("UIScene"), nullptr);
    ASSERT_NE(Engine().scenes().load("Level_03"), nullptr);
    Tuning().m_IsDebug = true;  // no remote file: the value in memory stays
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd"));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_03"}));
    PlayLevel(true);
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_03"}));
    EXPECT_EQ(Record().m_CurrentLevelIndex, 1);
}

TEST_F(BootTest, LevelSetupLoadsTheCurrentLevelAdditivelyAsTheActiveScene) {
    // Written before BootGame so that boot reads it as the save. The index counts from 0 and the
    // scene names from 1, so index 1 is Level_02.
    testing_support::write_file(DataDir() / "data.json", R"({"m_CurrentLevelIndex": 1})");
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelSetupStart"));
    ASSERT_EQ(Game()->GetCurrentLevel(), "Level_02");
    std::vector<float> progress;
    // Steps single frames to sample the bar in each one. The limit of 600 keeps a load that never
    // finishes from hanging the test; the scene list below then fails instead.
    while (Count("LevelSetupEnd") == 0 && progress.size() < 600) {
        Frames(1);
        progress.push_back(Game()->m_LevelLoadProgression);
    }
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_02"}));
    EXPECT_EQ(Engine().scenes().active_scene()->name(), "Level_02");
    // The largest sample is enough for both checks: the bar moved in at least one frame and went
    // past 1 in none.
    EXPECT_GT(*std::max_element(progress.begin(), progress.end()), 0.0f)
        << "the splash bar moves while loading";
    EXPECT_LE(*std::max_element(progress.begin(), progress.end()), 1.0f);

    // The next level-clear takes the level away and sets the bar back.
    PlayLevel(true);
    EXPECT_EQ(Game()->m_LevelLoadProgression, 0.0f);
    ASSERT_TRUE(StepUntilEvent("LevelClearEnd", 2));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene"}));
    // The completed level moved the index from 1 to 2, so the second setup has to bring Level_03.
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_EQ(Engine().scenes().active_scene()->name(), "Level_03");
}

}  // namespace
}  // namespace flow_testing
