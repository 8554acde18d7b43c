/*
 * Tests how a piece goes from none to interacted to broken, which contacts may start that, and how
 * calls on the piece reach its modules. Each test builds a piece, adds modules and settings,
 * activates it, then calls it directly or through its trigger. Callbacks registered on the piece
 * feed counters in the fixture, which are compared with the piece's state, its colliders and the
 * feedbacks played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleDropHat.h"
#include "interactables/ModuleMovement.h"
#include "interactables/PieceFixture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::Game::ModuleDropHat;
using Vantorel::Game::ModuleMovement;

// The counters belong to the test, not to a piece: counted pieces made in one test all add to the
// same three, so a loop has to clear what it compares.
class InteractableTest : public PieceFixture {
protected:
    // A piece whose three callbacks are counted.
    Interactable* MakeCountedPiece() {
        Interactable* piece = MakePiece();
        piece->OnInteractionAction.Add([this] { ++m_Interactions; });
        piece->OnDamageAction.Add([this](float _damage) { m_Damages.push_back(_damage); });
        piece->OnBreakAction.Add([this] { ++m_Breaks; });
        return piece;
    }
    bool CollidersOn(const Interactable& _piece) const {
        // One disabled collider is enough for false, and a piece with no colliders gives true.
        for (const auto& c : _piece.m_Colliders)
            if (!c->enabled()) return false;
        return true;
    }

    int m_Interactions = 0;
    std::vector<float> m_Damages;
    int m_Breaks = 0;
};

// Each row is one call on the same piece, in order, and what holds after it.
TEST_F(InteractableTest, FollowsTheStateTable) {
    Interactable* piece = MakeCountedPiece();
    Counted feedback = MakePlayer("InteractionFeedback");
    piece->m_InteractionFeedback = feedback.player;
    piece->object().set_active(true);
    rt::Collider& runner = RunnerCollider();

    enum class Call { Interact, Break };
    // The counts are running totals since the start of the table, not changes made by the row, so
    // an ignored call repeats the numbers above it.
    struct Row {
        Call call;
        PieceState state;
        int interactions, feedbacks, breaks;
    };
    const std::vector<Row> rows = {
        {Call::Interact, PieceState::Interacted, 1, 1, 0},
        {Call::Interact, PieceState::Interacted, 1, 1, 0},  // ignored
        {Call::Break, PieceState::Broken, 1, 1, 1},
        {Call::Break, PieceState::Broken, 1, 1, 1},     // ignored
        {Call::Interact, PieceState::Broken, 1, 1, 1},  // ignored
    };
    // The piece carries its state from row to row, so the order of the table matters: the last
    // Interact is tried on a piece that the Break rows have already broken.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.call == Call::Interact)
            piece->OnInteraction(runner);
        else
            piece->Break();
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(piece->m_State, row.state);
        EXPECT_EQ(m_Interactions, row.interactions);
        EXPECT_EQ(*feedback.plays, row.feedbacks);
        EXPECT_EQ(m_Breaks, row.breaks);
    }
}

TEST_F(InteractableTest, BreakFromNoneSwitchesCollidersOffWithoutInteracting) {
    Interactable* piece = MakeCountedPiece();
    // With single interaction off, an interaction would leave the colliders on, so the ones found
    // off below were switched off by Break itself.
    piece->m_SingleInteraction = false;
    piece->object().set_active(true);
    piece->Break();
    EXPECT_EQ(piece->m_State, PieceState::Broken);
    EXPECT_FALSE(CollidersOn(*piece));
    EXPECT_EQ(m_Interactions, 0);
    EXPECT_EQ(m_Breaks, 1);
}

TEST_F(InteractableTest, OnlyTheAllowedLayerAndTagTogetherInteract) {
    struct Case {
        const char* layer;
        const char* tag;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"Runner", "Runner", true},    {"Runner", "Untagged", false},  // allowed layer, other tag
        {"Default", "Runner", false},                                  // allowed tag, other layer
        {"Bullet", "Untagged", false}, {"Runner", "runner", false},    // tags match exactly
    };
    // Each case gets a fresh piece, because a valid contact leaves its piece in Interacted and a
    // later case could no longer show None.
    for (const Case& c : cases) {
        Interactable* piece = MakePiece();
        piece->object().set_active(true);
        rt::Collider& other = MakeOther(c.layer, c.tag);
        SCOPED_TRACE(std::string(c.layer) + " / " + c.tag);
        EXPECT_EQ(piece->IsValidInteraction(other), c.valid);
        // The check above only answers the question; the trigger call shows that a refused contact
        // also leaves the state alone.
        piece->on_trigger_enter(other);
        EXPECT_EQ(piece->m_State, c.valid ? PieceState::Interacted : PieceState::None);
    }
}

class SingleInteraction : public InteractableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SingleInteraction, DecidesWhetherTheFirstInteractionSwitchesCollidersOff) {
    const bool single = GetParam();
    Interactable* piece = MakeCountedPiece();
    piece->m_SingleInteraction = single;
    // Without a damageable module in use, the hit at the end would not be reported to the callback
    // at all.
    piece->object().add_component<ModuleDamageable>();
    piece->object().set_active(true);
    piece->OnInteraction(RunnerCollider());
    EXPECT_EQ(CollidersOn(*piece), !single);
    // The base does not look at the state: a hit still reaches the module.
    Hit(*piece, 3.0f);
    EXPECT_EQ(m_Damages, std::vector<float>{3.0f});
}

INSTANTIATE_TEST_SUITE_P(Interactables, SingleInteraction, ::testing::Bool());

TEST_F(InteractableTest, HitsReachTheModulesOnlyThroughAUsedDamageableModule) {
    enum class Damageable { None, Unused, Used };
    for (Damageable kind : {Damageable::None, Damageable::Unused, Damageable::Used}) {
        m_Damages.clear();
        Interactable* piece = MakeCountedPiece();
        if (kind != Damageable::None)
            piece->object().add_component<ModuleDamageable>()->m_UseModule =
                kind == Damageable::Used;
        auto* hat = piece->object().add_component<ModuleDropHat>();
        // The hat plays its feedback on damage, which shows whether a second module heard the hit
        // as well as the callback.
        hat->m_DropType = ModuleDropHat::DropType::AfterDamage;
        Counted drop = MakePlayer("Drop");
        hat->m_DropHatFeedbacks = drop.player;
        piece->object().set_active(true);
        Hit(*piece, 7.0f);
        const bool heard = kind == Damageable::Used;
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(m_Damages, heard ? std::vector<float>{7.0f} : std::vector<float>{});
        EXPECT_EQ(*drop.plays, heard ? 1 : 0);
        EXPECT_EQ(piece->m_State, PieceState::None) << "damage leaves the state alone";
    }
}

TEST_F(InteractableTest, FindsTheFirstModuleOfEachKindDepthFirstAmongActiveObjects) {
    Interactable* piece = MakePiece();
    rt::Object& root = piece->object();
    rt::Object* hidden = rt::Object::create("Hidden", root);
    // Hidden is the first child, so a search that included inactive objects would pick its module
    // instead of the nested one.
    hidden->set_active(false);
    hidden->add_component<ModuleDamageable>();
    rt::Object* first = rt::Object::create("First", root);
    // Nested lies one level deeper than Later but under an earlier sibling. Depth first meets it
    // first; a search level by level would find Later.
    auto* nested = rt::Object::create("Nested", *first)->add_component<ModuleDamageable>();
    auto* later = rt::Object::create("Later", root)->add_component<ModuleDamageable>();
    auto* movement = rt::Object::create("Move", root)->add_component<ModuleMovement>();
    root.set_active(true);
    EXPECT_EQ(piece->m_ModuleDamageable.get(), nested);
    EXPECT_NE(piece->m_ModuleDamageable.get(), later);
    EXPECT_EQ(piece->m_ModuleMovement.get(), movement);
    EXPECT_EQ(piece->m_ModuleDropHat.get(), nullptr);
    // Every module hears the piece, wherever it sits below it.
    EXPECT_EQ(nested->interactable.get(), piece);
    EXPECT_EQ(later->interactable.get(), piece);
}

TEST_F(InteractableTest, ADisabledModuleHearsNothing) {
    Interactable* piece = MakePiece();
    auto* damageable = piece->object().add_component<ModuleDamageable>();
    damageable->m_HealhType = ModuleDamageable::HealthType::Health;
    piece->object().set_active(true);
    // One hit lands while the module is disabled and one while it is enabled: 100 less a single 10
    // is 90, where a first hit that had counted would leave 80.
    damageable->set_enabled(false);
    Hit(*piece, 10.0f);
    EXPECT_EQ(damageable->m_DamageCount, 0);
    damageable->set_enabled(true);
    Hit(*piece, 10.0f);
    EXPECT_EQ(damageable->m_DamageCount, 1);
    EXPECT_FLOAT_EQ(damageable->m_Health, 90.0f);
}

}  // namespace
}  // namespace interactables_tests
