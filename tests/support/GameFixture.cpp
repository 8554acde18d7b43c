/*
 * Gives a test its own engine over the game's content, with the game types registered before the
 * engine is made.
 */
#include "support/GameFixture.h"

#include "GameTypes.h"

namespace testing_support {

void GameFixture::SetUp() {
    Vantorel::RegisterGameTypes();
    m_Engine = std::make_unique<TestEngine>("game");
}

void GameFixture::TearDown() {
    m_Engine.reset();
}

void GameFixture::BootGame() {
    ASSERT_NE(Engine().scenes().load("LoaderScene"), nullptr);
}

bool GameFixture::StepUntil(const std::function<bool()>& predicate, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (predicate()) return true;
        m_Engine->frames(1);
    }
    // One more look, as the loop checks before it steps: the last frame may have met the
    // condition.
    bool ok = predicate();
    EXPECT_TRUE(ok) << "condition not reached within " << max_frames << " frames";
    return ok;
}

void GameFixture::Restart() {
    // A copy: DataDir() refers into the engine destroyed next.
    std::filesystem::path keep = DataDir();
    m_Engine.reset();
    // Same folder: a new engine over the files the last one left.
    m_Engine = std::make_unique<TestEngine>("game", VANTOREL_ASSETS_DIR, keep);
}

}  // namespace testing_support
