// A level whose runner reaches the end of its path completes, once, through the game
// manager's finish and complete entry points, and only while playing.

#include "LoopTestSupport.h"
#include "flow/LevelEndWatcher.h"
#include "flow/LevelManager.h"

namespace flow_testing {
namespace {

using Vantorel::Managers::LevelEndWatcher;
using Vantorel::Managers::LevelManager;

class LevelEndTest : public LoopFixture {
protected:
    rt::PathFollower* RunnerFollower() {
        LevelManager* level = LevelManager::Instance();
        rt::Object* runner = level ? level->m_Runner.get() : nullptr;
        return runner ? runner->get_component<rt::PathFollower>() : nullptr;
    }

    // Puts the runner a little short of its path's end, running.
    void NearTheEnd(rt::PathFollower* follower, float short_of = 3.0f) {
        follower->set_distance(follower->path()->length() - short_of);
        if (follower->speed <= 0.0f) follower->speed = 7.5f;
    }
};

TEST_F(LevelEndTest, RunnerAtThePathsEndCompletesTheLevelOnce) {
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    rt::PathFollower* follower = RunnerFollower();
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(follower->path(), nullptr);
    auto* watcher = rt::Engine::current().find_first<LevelEndWatcher>();
    ASSERT_NE(watcher, nullptr);

    // Not playing yet: reaching the end changes nothing.
    NearTheEnd(follower);
    Frames(60);
    EXPECT_TRUE(follower->at_end());
    EXPECT_EQ(Game()->m_State, GameState::WaitingTapToPlay);
    EXPECT_FALSE(watcher->HasCompleted());
    follower->set_fraction(0.0f);

    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilEvent(Vantorel::Events::PlayStart));
    Frames(3);
    follower = RunnerFollower();
    NearTheEnd(follower);
    EXPECT_EQ(Game()->m_State, GameState::Playing) << "short of the end, still playing";
    ASSERT_TRUE(StepUntilEvent(Vantorel::Events::LevelCompleteStart, 1, 120));
    EXPECT_TRUE(watcher->HasCompleted());
    EXPECT_EQ(Count(Vantorel::Events::LevelFailStart), 0);
    EXPECT_EQ(Count("FinishStart"), 1);

    // Standing at the end through the completion screen completes nothing more.
    Frames(120);
    EXPECT_EQ(Count(Vantorel::Events::LevelCompleteStart), 1);
    Controls::Next();
    ASSERT_TRUE(StepUntilEvent(Vantorel::Events::NextLevelEnd));
    ASSERT_TRUE(StepUntilEvent(Vantorel::Events::LevelSetupEnd, 2));
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_02"));
}

}  // namespace
}  // namespace flow_testing
