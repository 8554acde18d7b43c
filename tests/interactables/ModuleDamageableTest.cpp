/*
 * Tests how a damageable module sets its starting health, spends it on hits and breaks its piece.
 * Make builds and activates a piece with counted damage and break feedbacks; hits then go in
 * through the piece, and the tests read back health, hit count, piece state and plays. The health
 * type decides both the starting value and what a hit takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Incremental/IncrementalManager.h"
#include "data/Remote/RemoteVariables.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/PieceFixture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using HealthType = ModuleDamageable::HealthType;

class ModuleDamageableTest : public PieceFixture {
protected:
    struct Built {
        Interactable* piece;
        ModuleDamageable* module;
        Counted damage, broke;
    };
    Built Make(HealthType _type, float _maxHealth = 100.0f, float _maxHitCount = 5.0f) {
        Interactable* piece = MakePiece();
        auto* module = piece->object().add_component<ModuleDamageable>();
        module->m_HealhType = _type;
        module->m_MaxHealth = _maxHealth;
        module->m_MaxHitCount = _maxHitCount;
        Built b{piece, module, MakePlayer("Damage"), MakePlayer("Break")};
        module->m_DamageFeedbacks = b.damage.player;
        module->m_BreakFeedbacks = b.broke.player;
        // Activation comes last because the starting health is settled here, from the type and
        // limits set above.
        piece->object().set_active(true);
        return b;
    }
    // Call this before Make, since the HitCount type has its health worked out from the upgrades
    // by the time Make returns. The whole list is replaced, so it holds just these two properties,
    // each with a single value.
    void UseUpgrades(float _damage, float _fireRate) {
        auto property = [](std::string _id, float _value) {
            Vantorel::IncrementalIdle::IncrementalProperty p;
            p.m_Id = std::move(_id);
            p.m_Values.push_back({0, _value});
            return p;
        };
        Vantorel::Data::Remote::RemoteVariables::Instance()->m_IncrementalData.m_List = {
            property("Damage", _damage), property("FireRate", _fireRate)};
        rt::Object::create("Upgrades")
            ->add_component<Vantorel::IncrementalIdle::IncrementalManager>();
    }
};

// Health after each hit, and the hit on which the piece breaks (0: never).
TEST_F(ModuleDamageableTest, HealthFollowsEachHitAndBreaksOnce) {
    struct Case {
        const char* name;
        HealthType type;
        float maxHealth;
        std::vector<float> hits;
        std::vector<float> healths;
        int breaksOn;
    };
    // In row two, 100 − 500 is held at 0. In row three a negative hit adds health: 100 + 200000 is
    // held at 99999, and the next hit of 1 gives 99998. The infinite piece stays at 9999, not at
    // its maximum of 100.
    const std::vector<Case> cases = {
        {"health 100 by 30s", HealthType::Health, 100, {30, 30, 30, 30}, {70, 40, 10, 0}, 4},
        {"never below 0", HealthType::Health, 100, {500}, {0}, 1},
        {"never above 99999", HealthType::Health, 100, {-200000, 1}, {99999, 99998}, 0},
        {"infinity", HealthType::Infinity, 100, {1e6f, 1e6f, 1e6f}, {9999, 9999, 9999}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = Make(c.type, c.maxHealth);
        for (size_t i = 0; i < c.hits.size(); ++i) {
            Hit(*b.piece, c.hits[i]);
            EXPECT_FLOAT_EQ(b.module->m_Health, c.healths[i]) << "hit " << i + 1;
            // Hits are numbered from 1 in breaksOn, hence i + 1. Without the check for 0, a piece
            // that never breaks would be expected broken from its first hit.
            const bool broken = c.breaksOn != 0 && static_cast<int>(i) + 1 >= c.breaksOn;
            EXPECT_EQ(b.piece->m_State == PieceState::Broken, broken) << "hit " << i + 1;
        }
        EXPECT_EQ(b.module->m_DamageCount, static_cast<int>(c.hits.size()));
        EXPECT_EQ(*b.damage.plays, static_cast<int>(c.hits.size()));
        EXPECT_EQ(*b.broke.plays, c.breaksOn != 0 ? 1 : 0);
    }
}

TEST_F(ModuleDamageableTest, HitCountFollowsTheGunsUpgradesAndSpendsOnePerHit) {
    UseUpgrades(2.0f, 1.5f);
    Built b = Make(HealthType::HitCount, 100.0f, 5.0f);
    // The upgrades give 2 × 1.5 = 3, and 5 hits × 3 gives 15. A hit does not take that 3: fourteen
    // hits leave 1, so each spends exactly one.
    EXPECT_FLOAT_EQ(b.module->m_Health, 15.0f);
    EXPECT_FLOAT_EQ(b.module->m_HealthDecreaseValue, 3.0f);
    for (int hit = 1; hit <= 14; ++hit) Hit(*b.piece, 1000.0f);
    EXPECT_FLOAT_EQ(b.module->m_Health, 1.0f) << "whatever the bullet's value";
    EXPECT_EQ(b.piece->m_State, PieceState::None);
    Hit(*b.piece, 0.5f);
    EXPECT_EQ(b.piece->m_State, PieceState::Broken);
    EXPECT_EQ(*b.broke.plays, 1);
}

TEST_F(ModuleDamageableTest, AnUnusedModuleKeepsItsHealthUnsetAndCountsNothing) {
    Interactable* piece = MakePiece();
    auto* module = piece->object().add_component<ModuleDamageable>();
    module->m_UseModule = false;
    module->m_HealhType = HealthType::Health;
    piece->object().set_active(true);
    // Damage is called on the module itself, since a piece does not pass hits on to an unused
    // module and the module's own refusal would go untested.
    module->Damage(30.0f);
    EXPECT_EQ(module->m_DamageCount, 0);
    EXPECT_FLOAT_EQ(module->m_Health, 0.0f);
    EXPECT_EQ(piece->m_State, PieceState::None);
}

}  // namespace
}  // namespace interactables_tests
