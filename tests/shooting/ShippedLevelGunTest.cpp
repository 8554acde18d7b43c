// The first shipped level played headless by the bot: the gun fires through its real clips
// and bullets from the pool wear down the crates on the track.

#include <algorithm>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "e2e/ScreenDriver.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "interactables/ModuleDamageable.h"
#include "runner/Runner.h"
#include "shooting/RunnerShooterController.h"
#include "support/TestEngine.h"

namespace shooting_tests {
namespace {

using GameState = Vantorel::Managers::GameManager::State;

// Plays the level through the whole app and judges the gun by two effects: a bullet active on some
// frame, and a crate with less health than it started with. The setup checks use ASSERT because
// later steps dereference what they check.
TEST(ShippedLevelGunTest, TheBotsRunFiresAndTheCratesTakeDamage) {
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
        {"--headless", "--autoplay", "--levels", "1", "--build-kind", "launch", "--data-dir",
         testing_support::fresh_data_dir("shipped_gun").string()});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out;
    Vantorel::App::GameApp app(parsed.options, out);
    ASSERT_TRUE(app.Boot());
    e2e_testing::ScreenDriver driver(app);
    // Looks the manager up again on each call, so it answers false while there is no instance.
    auto playing = [] {
        auto* game = Vantorel::Managers::GameManager::Instance();
        return game && game->m_State == GameState::Playing;
    };
    ASSERT_TRUE(driver.RunUntil(playing, 2000));
    driver.Run(2);

    auto* level = Vantorel::Managers::LevelManager::Instance();
    ASSERT_TRUE(level && level->m_Runner);
    auto* gun = Vantorel::RunnerGenerator::Runner::FindShooter();
    ASSERT_NE(gun, nullptr);
    // Held as references gathered before the run, because a crate may be gone by the end; the
    // final count skips entries that have become empty.
    std::vector<rt::Ref<Vantorel::Game::ModuleDamageable>> crates;
    for (const auto& root : level->object().scene()->roots())
        for (auto* m : root->get_components_in_children<Vantorel::Game::ModuleDamageable>())
            crates.emplace_back(m);
    ASSERT_FALSE(crates.empty());
    std::vector<float> start;
    // Paired with crates by index, so both lists must keep the same order.
    for (const auto& c : crates) start.push_back(c->m_Health);

    int most_flying = 0;
    // Stops as soon as the game leaves Playing; the 6000 frames bound a run that stays in it.
    for (int frame = 0; frame < 6000 && playing(); ++frame) {
        driver.Run(1);
        int flying = 0;
        for (const auto& o : gun->m_BulletPooler->m_Pools[0].m_PooledObjects)
            if (o && o->active_self()) ++flying;
        // Keeps the peak, since the bullets may all be inactive again when the loop ends.
        most_flying = std::max(most_flying, flying);
    }
    EXPECT_GE(most_flying, 1);
    int damaged = 0;
    for (size_t i = 0; i < crates.size(); ++i)
        if (crates[i] && crates[i]->m_Health < start[i]) ++damaged;
    EXPECT_GE(damaged, 1) << "of " << crates.size() << " crates";
}

}  // namespace
}  // namespace shooting_tests
