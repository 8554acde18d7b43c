#pragma once
// The real game content on a test engine: every game class registered, the boot scene
// loaded on request, frames stepped at a fixed 1/60 s.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace testing_support {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the boot scene as the executable does.
    void BootGame();
    // Steps until the predicate holds; fails the test after `max_frames`.
    bool StepUntil(const std::function<bool()>& predicate, int max_frames = 3000);
    void Frames(int count) { m_Engine->frames(count); }

    rt::Engine& Engine() { return m_Engine->engine(); }
    const std::filesystem::path& DataDir() const { return m_Engine->data_dir(); }

    // Recreates the engine (a fresh process, same data folder); for restart tests.
    void Restart();

    std::unique_ptr<TestEngine> m_Engine;
};

}  // namespace testing_support
