// The managers around the loop: player saves, camera switching, the low-memory response,
// the debug restart and the rate-us timer.

#include <cmath>

#include "LoopTestSupport.h"
#include "flow/AdsManager.h"
#include "flow/LevelManager.h"
#include "flow/PerformanceManager.h"
#include "platform/reflect/Json.h"

namespace flow_testing {
namespace {

using Vantorel::Managers::AdsManager;
using Vantorel::Managers::LevelManager;
using Vantorel::Managers::PerformanceManager;

using ManagersTest = LoopFixture;

// Reads the file afresh on each call, so a test sees what is on disk at that moment and not the
// record in memory. An unreadable file, such as one not written yet, gives nullopt, which keeps
// "never saved" apart from "saved with other values".
std::optional<rt::Json> SavedRecord(const std::filesystem::path& dir) {
    auto text = rt::read_text_file(dir / "data.json");
    if (!text) return std::nullopt;
    return rt::parse_json(*text);
}

// The parameter is the save period in seconds.
class ManagersSaveTest : public LoopFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ManagersSaveTest, PlayerIsSavedOncePerSavePeriod) {
    const float period = GetParam();
    // Set before the boot, so the period is already in place when the game starts.
    Tuning().m_SavePeriod = period;
    BootGame();
    std::vector<std::uint64_t> save_frames;
    // Two and a half periods at 60 frames a second: 9000 frames for 60 s, 750 for 5 s. Two saves
    // fit in, and the run stops half a period before a third is due.
    const int frames = static_cast<int>(std::lround(period * 60.0f * 2.5f));
    for (int i = 1; i <= frames; ++i) {
        // A new balance every frame tells which frame wrote the file.
        Record().m_Currencies.m_Coin.m_Value = i;
        Frames(1);
        auto saved = SavedRecord(DataDir());
        // The file holds i only in the frame that wrote it. One frame later i has moved on, so an
        // old file no longer matches and each save is counted once.
        if (saved && (*saved)["m_Currencies"]["m_Coin"]["m_Value"] == i)
            save_frames.push_back(rt::Time::frame_count());
    }
    // Must be an ASSERT: the lines below index both entries.
    ASSERT_EQ(save_frames.size(), 2u);
    const double per_period = period * 60.0;
    // The first save is measured on the engine's own frame counter, not on i, so frames spent
    // booting count too. For 5 s the save must fall on frame 300, give or take two.
    EXPECT_NEAR(static_cast<double>(save_frames[0]), per_period, 2.0);
    EXPECT_NEAR(static_cast<double>(save_frames[1] - save_frames[0]), per_period, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Periods, ManagersSaveTest, ::testing::Values(60.0f, 5.0f));

TEST_F(ManagersTest, QuitSavesThePlayerAndTheNextProcessReadsIt) {
    BootGame();
    PlayLevel(true);
    auto banked = SavedRecord(DataDir());
    ASSERT_TRUE(banked) << "the completed level is saved at once";
    EXPECT_EQ((*banked)["m_CurrentLevelIndex"], 1);
    // Changed in memory only. The file still holds the old balance until something saves, which is
    // what makes the shutdown below the one that must write 4242.
    Record().m_Currencies.m_Coin.m_Value = 4242;
    EXPECT_NE((*SavedRecord(DataDir()))["m_Currencies"]["m_Coin"]["m_Value"], 4242)
        << "nothing else is saved before the first period";
    Engine().shutdown();
    auto saved = SavedRecord(DataDir());
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["m_CurrentLevelIndex"], 1);
    EXPECT_EQ((*saved)["m_Currencies"]["m_Coin"]["m_Value"], 4242);

    // The balance read after this boot can only come from the file. Saved index 1 means the second
    // level, since the index counts from zero: hence Level_02.
    Restart();
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));
    EXPECT_EQ(Record().m_Currencies.m_Coin.m_Value, 4242);
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_02"));
}

// Starts each test in a level that is fully set up, with the first camera selected. A failed
// ASSERT in SetUp keeps the test body from running, so the tests use m_Level without checking it.
class ManagersCameraTest : public LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        BootGame();
        ASSERT_TRUE(StepUntilEvent("LevelSetupEnd"));
        Frames(1);  // the level's components have started
        m_Level = LevelManager::Instance();
        ASSERT_NE(m_Level, nullptr);
        // The runner's four cameras, then the ending prop's.
        ASSERT_EQ(m_Level->m_VCamList.size(), 5u);
    }

    // Gives the priorities in list order. An empty entry shows up as -1, so it fails the
    // comparison instead of being dereferenced.
    std::vector<int> Priorities() const {
        std::vector<int> out;
        for (const auto& c : m_Level->m_VCamList) out.push_back(c.get() ? c->priority() : -1);
        return out;
    }

    LevelManager* m_Level = nullptr;
};

TEST_F(ManagersCameraTest, SelectedCameraTakesPriorityInTheNextFrame) {
    ASSERT_EQ(Priorities(), (std::vector<int>{1, 0, 0, 0, 0}));
    rt::VirtualCamera* shooter = m_Level->m_VCamList[1].get();
    // Even with no delay the switch waits for the next frame, so code that reads the priorities
    // right after this call still sees the old camera.
    m_Level->SelectCamera(shooter, 0.0f);
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0, 0, 0})) << "not in the calling frame";
    Frames(1);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(Engine().cameras().live(), shooter);
}

// Each level names its cameras after the stage they show, in the order the list finds them.
TEST(LevelScenesTest, CamerasAreNamedForTheStageTheyShow) {
    // The order matters as much as the names: cameras are picked by their place in the list, as
    // the tests here do with index 1 for the shooter.
    const std::vector<std::string> expected{"StartCamera", "ShooterCamera", "GrinderCamera",
                                            "FinishCamera"};
    // Reads the scene files directly, without booting the game. A scene with no "Cameras" object
    // leaves the names empty and fails the comparison.
    for (const char* level : {"Level_01", "Level_02", "Level_03", "Level_04", "Level_05"}) {
        auto text = rt::read_text_file(std::filesystem::path(VANTOREL_ASSETS_DIR) / "Scenes" /
                                       (std::string(level) + ".scene.json"));
        ASSERT_TRUE(text) << level;
        const rt::Json scene = rt::parse_json(*text);
        std::vector<std::string> names;
        for (const rt::Json& object : scene.value("objects", rt::Json::array()))
            if (object.value("name", "") == "Cameras")
                for (const rt::Json& camera : object.value("children", rt::Json::array()))
                    names.push_back(camera.value("name", ""));
        EXPECT_EQ(names, expected) << level;
    }
}

TEST_F(ManagersCameraTest, SelectAfterADelayWaitsThatLong) {
    m_Level->SelectCamera(m_Level->m_VCamList[3].get(), 0.5f);
    // Half a second is 30 frames. The checks sit at 29 and 31, so the switch may land on either
    // side of frame 30 without failing the test.
    Frames(29);
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0, 0, 0}));
    Frames(2);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0, 1, 0}));
}

TEST_F(ManagersCameraTest, CameraOutsideTheListLeavesEveryListedCameraAtZero) {
    m_Level->SelectCamera(nullptr, 0.0f);
    Frames(1);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0, 0, 0}));

    // Puts a listed camera back to 1 first. Without this the zeros expected after the stray camera
    // could be left over from the null selection.
    m_Level->SelectCamera(m_Level->m_VCamList[2].get(), 0.0f);
    Frames(1);
    ASSERT_EQ(Priorities(), (std::vector<int>{0, 0, 1, 0, 0}));
    rt::Object* stray = rt::Object::create("Stray Cam");
    auto* outside = stray->add_component<rt::VirtualCamera>();
    // SelectCamera writes only to cameras in the list, so this 5 must survive the call.
    outside->set_priority(5);
    m_Level->SelectCamera(outside, 0.0f);
    Frames(1);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(outside->priority(), 5);
}

TEST_F(ManagersTest, LowMemoryDuringPlayTurnsSoundAndHapticsOffAtOnce) {
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilState(GameState::Playing));
    ASSERT_TRUE(Record().m_Settings.m_IsSoundOn);
    ASSERT_TRUE(Record().m_Settings.m_IsHapticOn);
    // No frame is stepped before the checks: both settings must be off by the time this call
    // returns.
    Engine().notify_low_memory();
    EXPECT_FALSE(Record().m_Settings.m_IsSoundOn);
    EXPECT_FALSE(Record().m_Settings.m_IsHapticOn);
    Frames(10);
    EXPECT_EQ(Game()->m_State, GameState::Playing) << "the level goes on";
}

TEST_F(ManagersTest, DebugLoadLevelSavesTheIndexAndRebootsFromTheBootScene) {
    BootGame();
    PlayLevel(true);
    PlayLevel(true);
    ASSERT_TRUE(StepUntilState(GameState::WaitingPlayerAct));
    ASSERT_EQ(Record().m_CurrentLevelIndex, 2);
    // The reference turns empty when its object is destroyed, which is how the test learns that
    // the old scenes are gone.
    rt::Ref<GameManager> old_game(Game());

    // Marks the end of the events so far, so the trace below covers the reboot alone.
    const size_t before = m_Events.size();
    // Takes the level number counted from one and saves it as an index from zero: level 1 becomes
    // index 0. The file is read before another frame runs, so the save can't wait for one.
    PerformanceManager::Instance()->LoadLevel(1);
    auto saved = SavedRecord(DataDir());
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["m_CurrentLevelIndex"], 0);

    ASSERT_TRUE(StepUntil([&] { return !old_game; }, 60)) << "every scene is replaced";
    ASSERT_TRUE(StepUntilEvent("WaitTapToPlayStart", 2));
    const std::vector<std::string> expected = {"LevelClearStart 0", "LevelClearEnd 0",
                                               "LevelSetupStart 0", "LevelSetupEnd 0",
                                               "WaitTapToPlayStart 0"};
    EXPECT_EQ(Trace(before), expected);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoaderScene", "UIScene", "Level_01"}));
}

TEST_F(ManagersTest, RateUsTimerCountsOnlyWhilePlaying) {
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    // Two seconds of waiting for the tap must add nothing to the timer.
    Frames(120);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->m_RateUsTimer, 0.0f);

    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilState(GameState::Playing));
    Frames(90);
    // The 90 frames plus the one that entered play make 91, about 1.52 s, with a frame and a half
    // of slack.
    EXPECT_NEAR(ads->m_RateUsTimer, 91.0f / 60.0f, 1.5f / 60.0f);
    ads->ShowRateUs();  // below the cooldown: nothing
    EXPECT_FALSE(LogContains("Rate Us Show"));

    // Brings the timer to about 2.5 s, enough for the ShowRateUs at the end to go through where
    // the one at 1.5 s did not. That later call also sets the timer back to zero.
    Frames(60);
    Controls::DebugComplete();
    ASSERT_TRUE(StepUntilEvent("LevelCompleteStart"));
    const float at_finish = ads->m_RateUsTimer;
    Frames(120);
    EXPECT_EQ(ads->m_RateUsTimer, at_finish);
    ads->ShowRateUs();
    EXPECT_TRUE(LogContains("Rate Us Show"));
    EXPECT_EQ(ads->m_RateUsTimer, 0.0f);
}

}  // namespace
}  // namespace flow_testing
