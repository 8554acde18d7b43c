/*
 * One test takes a health label through its phases on a damageable piece: untouched while the game
 * waits for a tap, full health with prefix and postfix once play starts, then a bare number easing
 * to the real health. Game state, the module's health and the indicator's hitted flag are changed
 * separately, so each phase change has one cause.
 */
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "interactables/InteractableHealthIndicator.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/PieceFixture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::Managers::GameManager;
using Vantorel::UI::InteractableHealthIndicator;

class InteractableHealthIndicatorTest : public PieceFixture {};

TEST_F(InteractableHealthIndicatorTest, PrefixAndPostfixOnlyUntilTheFirstEasedStep) {
    auto* game = rt::Object::create("Game")->add_component<GameManager>();
    game->set_enabled(false);  // found by Instance(), never boots
    Interactable* piece = MakePiece();
    auto* module = piece->object().add_component<ModuleDamageable>();
    module->m_HealhType = ModuleDamageable::HealthType::Health;
    module->m_MaxHealth = 100.0f;
    rt::Object* labelObject = rt::Object::create("Health", piece->object());
    auto* label = labelObject->add_component<rt::TextLabel>();
    auto* indicator = labelObject->add_component<InteractableHealthIndicator>();
    indicator->m_PretFix = "x";
    indicator->m_PostFix = " HP";
    indicator->m_TxtValue = label;
    piece->object().set_active(true);

    game->m_State = GameManager::State::WaitingTapToPlay;
    // Clearing the text first means that anything in it three frames later was written during the
    // waiting state.
    label->set_text("");
    Frames(3);
    EXPECT_EQ(label->text, "") << "nothing before play";

    game->m_State = GameManager::State::Playing;
    Frames(1);
    EXPECT_EQ(label->text, "x100 HP");

    Hit(*piece, 30.0f);
    Frames(3);
    EXPECT_EQ(label->text, "x100 HP") << "the piece has not said it was hit";

    indicator->hitted = true;
    Frames(1);  // 100 + (70 − 100) × (1/60 × 3)
    EXPECT_EQ(label->text, "98.5");
    // Five seconds is ample to close the remaining 28.5, and the settled text is a plain 70
    // without decimals.
    m_Engine->seconds(5.0f);
    EXPECT_EQ(label->text, "70");
}

}  // namespace
}  // namespace interactables_tests
