/*
 * Tests when a piece drops its hat and how the hat is put on it. The first test crosses each drop
 * type with each moment on a fresh piece and counts feedback plays. The second gives a used and an
 * unused module the same hat template and looks at what ends up in the container after one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleDropHat.h"
#include "interactables/PieceFixture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::Game::ModuleDropHat;
using DropType = ModuleDropHat::DropType;

class ModuleDropHatTest : public PieceFixture {};

TEST_F(ModuleDropHatTest, DropsAtTheChosenMomentOnly) {
    enum class Moment { Interaction, Damage, Break };
    struct Case {
        DropType type;
        Moment drops;
    };
    const std::vector<Case> cases = {{DropType::AfterInteraction, Moment::Interaction},
                                     {DropType::AfterDamage, Moment::Damage},
                                     {DropType::AfterBroke, Moment::Break}};
    for (const Case& c : cases) {
        for (Moment moment : {Moment::Interaction, Moment::Damage, Moment::Break}) {
            Interactable* piece = MakePiece();
            piece->m_SingleInteraction = false;
            // Damage reaches the hat only by way of a damageable module, so the damage moment
            // needs one.
            piece->object().add_component<ModuleDamageable>();  // infinite: hits never break
            auto* hat = piece->object().add_component<ModuleDropHat>();
            hat->m_DropType = c.type;
            Counted drop = MakePlayer("Drop");
            hat->m_DropHatFeedbacks = drop.player;
            piece->object().set_active(true);
            if (moment == Moment::Interaction) piece->OnInteraction(MakeOther("Runner", "Runner"));
            if (moment == Moment::Damage) Hit(*piece, 1.0f);
            if (moment == Moment::Break) piece->Break();
            // Of the nine pairs, a play is due in the three where type and moment match; the other
            // six must stay at 0.
            EXPECT_EQ(*drop.plays, moment == c.drops ? 1 : 0)
                << "type " << static_cast<int>(c.type) << ", moment " << static_cast<int>(moment);
        }
    }
}

TEST_F(ModuleDropHatTest, PutsACloneOfTheHatInItsContainerBeforeTheFirstFrame) {
    rt::Object* hatTemplate = rt::Object::create("Cap");
    // The template is given an offset and a turn so that a clone keeping either would be noticed.
    hatTemplate->transform().set_position({4.0f, 5.0f, 6.0f});
    hatTemplate->transform().set_euler_angles({0.0f, 45.0f, 0.0f});
    for (bool used : {true, false}) {
        Interactable* piece = MakePiece({1.0f, 0.0f, 3.0f});
        rt::Object* container = rt::Object::create("Head", piece->object());
        auto* hat = piece->object().add_component<ModuleDropHat>();
        hat->m_UseModule = used;
        hat->m_RefHatObject = hatTemplate;
        hat->m_HatObjectContainer = container;
        piece->object().set_active(true);
        Frames(1);
        // ASSERT ends the test here if the clone is absent, before the first child is read below.
        ASSERT_EQ(container->children().size(), used ? 1u : 0u);
        if (!used) continue;
        const rt::Transform& clone = container->children()[0]->transform();
        EXPECT_NEAR(rt::distance(clone.local_position(), rt::Vec3{}), 0.0f, 1e-5f);
        // The container sits at the piece's origin, so the clone lands at 1, 0, 3 and not at the
        // template's 4, 5, 6.
        EXPECT_NEAR(rt::distance(clone.position(), rt::Vec3{1.0f, 0.0f, 3.0f}), 0.0f, 1e-5f);
        EXPECT_NEAR(clone.local_euler_angles().y, 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace interactables_tests
