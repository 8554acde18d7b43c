/*
 * Assembles a complete gun in code, so that tests can reach each part of it and change it before
 * it starts. SetUp makes the scene, the managers and the colour preset; a test then calls Build,
 * adjusts the gun while the runner is still inactive, and calls Activate to start it. UseUpgrades
 * belongs before Build in tests that need upgrade levels. A shot takes bullets from the pool,
 * where Flying finds the active ones, and feedback plays are read through counters that the
 * fixture owns.
 */
#pragma once
// A small gun built in code on the game's real types: a runner the level manager knows, its
// controller with three weapon forms (each a shooter whose model plays the shipped pistol
// firing clip and relays its event), spread layouts of 1, 2 and 3 points, a range wall on
// layer "RangeWall", a bullet pool of plain bullets (body without gravity, a small sphere
// trigger) and a value-colour preset. Frames are 1/60 s; the physics step is 0.02 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Pooler.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimationClip.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "runner/Runner.h"
#include "screws/ScrewColorPreset.h"
#include "shooting/AnimTrigger.h"
#include "shooting/BaseShooter.h"
#include "shooting/Bullet.h"
#include "shooting/CustomShooter.h"
#include "shooting/RangeWall.h"
#include "shooting/RunnerShooterController.h"
#include "support/GameFixture.h"

namespace shooting_tests {

using Vantorel::Data::ScrewColorPreset;
using Vantorel::Managers::GameManager;
using Vantorel::RunnerGenerator::BaseShooter;
using Vantorel::RunnerGenerator::Bullet;
using Vantorel::RunnerGenerator::EvolveData;
using Vantorel::RunnerGenerator::RunnerShooterController;
using Vantorel::RunnerGenerator::ShootData;
using GameState = GameManager::State;

inline constexpr float kFrame = testing_support::TestEngine::kFrame;

// Ten bands from 1 up, each colour telling its index in red.
inline void FillBands(ScrewColorPreset& _preset) {
    // A preset needs ten bands to give any colour, so both lists have ten entries. Index and
    // trigger go together: a value of 5 reaches the trigger at index 3, whose red is 75.
    _preset.m_ColorTrigger = {1, 2, 3, 5, 8, 12, 20, 35, 60, 100};
    _preset.m_CursorColors.clear();
    for (int i = 0; i < 10; ++i)
        _preset.m_CursorColors.push_back(rt::Color{i * 25.0f, 0.5f, 1.0f, 1.0f});
}

// The raw pointers below refer to objects owned by the engine. Those for the runner, the gun and
// the prototype are null until Build has run, and m_Upgrades until UseUpgrades has.
class GunFixture : public testing_support::GameFixture {
protected:
    // One weapon form with the two parts tests look at: the shooter for its layouts and bullet
    // value, and the animator for the firing parameter it was given.
    struct Form {
        BaseShooter* shooter = nullptr;
        rt::Animator* animator = nullptr;
    };

    void SetUp() override {
        GameFixture::SetUp();
        rt::Scene* scene = Engine().scenes().create_scene("GunTest");
        // The scene is made active before the first object is created, so what the tests create
        // lands in it and can be found among its roots.
        Engine().scenes().set_active_scene(scene);
        rt::Object* managers = rt::Object::create("Managers");
        managers->add_component<Vantorel::Managers::EventManager>();
        m_Level = managers->add_component<Vantorel::Managers::LevelManager>();
        m_Game = rt::Object::create("Game")->add_component<GameManager>();
        // The game manager is switched off so that the state stays where a test puts it. Playing
        // is the starting point; tests for other states write m_State themselves.
        m_Game->set_enabled(false);
        m_Game->m_State = GameState::Playing;
        m_Preset = Engine().assets().create<ScrewColorPreset>("TestColors");
        FillBands(*m_Preset);
    }

    // Builds the gun (inactive until Activate) with the given trigger years; forms may repeat
    // (an index into the forms made).
    void Build(std::vector<float> _triggers = {1, 5, 10}, std::vector<int> _forms = {0, 1, 2},
               int _poolSize = 12) {
        m_Root = rt::Object::create("Runner");
        // The root goes inactive before any component is added, so none of them starts while
        // references and lists are still being filled in.
        m_Root->set_active(false);
        m_Runner = m_Root->add_component<Vantorel::RunnerGenerator::Runner>();
        m_Gun = m_Root->add_component<RunnerShooterController>();
        m_Runner->m_RunnerShooterController.reset(m_Gun);
        m_Level->m_Runner.reset(m_Root);

        m_Prototype = rt::Object::create("BulletPrototype");
        // The prototype is only a source for copies and never flies itself. Whatever the bullets
        // should have in common must be set on it before the pool makes them.
        m_Prototype->set_active(false);
        m_Prototype->set_layer(rt::layer_from_name("Bullet"));
        auto* body = m_Prototype->add_component<rt::Rigidbody>();
        // The mass is part of the bullet speed: a force of 1000 over 0.02 s on mass 1 gives 20
        // units a second. Another mass would shift the distances and speeds that the bullet tests
        // expect.
        body->set_mass(1.0f);
        // Without gravity a bullet keeps the height of its spread point, so the tests can work out
        // hits from z alone.
        body->set_use_gravity(false);
        auto* sphere = m_Prototype->add_component<rt::SphereCollider>();
        sphere->set_radius(0.1f);
        sphere->set_trigger(true);
        auto* bullet = m_Prototype->add_component<Bullet>();
        bullet->m_ImpactLayers = rt::layer_mask({"Interactable", "RangeWall", "Default"});
        bullet->m_Preset.reset(m_Preset);
        bullet->m_MeshRenderer.reset(m_Prototype->add_component<rt::MeshRenderer>());
        bullet->m_Trail.reset(m_Prototype->add_component<rt::TrailRenderer>());

        auto* pooler = m_Root->add_component<Vantorel::Managers::Pooler>();
        Vantorel::Managers::Pool pool;
        pool.m_ObjectTemplate.reset(m_Prototype);
        pool.m_PoolSize = _poolSize;
        // The pool is copied into the list, so its template and size have to be set before this
        // line. It is the only entry, which is why Flying looks at index 0.
        pooler->m_Pools.push_back(pool);
        m_Gun->m_BulletPooler.reset(pooler);

        rt::Object* container = rt::Object::create("Gun", *m_Root);
        m_Gun->m_Container.reset(container);
        rt::Object* weapons = rt::Object::create("Weapons", *container);
        m_Gun->m_WeaponContainer.reset(weapons);
        for (int i = 0; i < 3; ++i)
            m_Forms.push_back(MakeForm(*weapons, "Form" + std::to_string(i)));
        // Each entry pairs a trigger with a form by position, so _forms needs at least as many
        // items as _triggers, each from 0 to 2. With {0, 0, 1} the first two entries share form 0
        // and form 2 goes unused. Because m_Forms is only ever appended to, Build is meant for one
        // call per test.
        for (size_t i = 0; i < _triggers.size(); ++i) {
            EvolveData entry;
            entry.m_TriggerValue = _triggers[i];
            entry.m_Shooter.reset(m_Forms[static_cast<size_t>(_forms[i])].shooter);
            m_Gun->m_EvolveDataList.push_back(entry);
        }

        rt::Object* wall = rt::Object::create("RangeWall", *m_Root);
        wall->set_layer(rt::layer_from_name("RangeWall"));
        auto* box = wall->add_component<rt::BoxCollider>();
        // At 20 by 20 the wall covers the line of fire with room to spare, as the outermost spread
        // points are half a unit off the centre. No position is set here: the gun puts the wall at
        // its range once frames run.
        box->set_size({20.0f, 20.0f, 0.2f});
        box->set_trigger(true);
        wall->add_component<Vantorel::RunnerGenerator::RangeWall>();
        m_Gun->m_RangeWall.reset(wall);

        // The counter is attached before the gun starts, so the change that equips the very first
        // form is counted too if its feedback plays.
        m_ChangePlays = CountPlays(m_Gun->m_ChangeWeaponFeedbacks, "ChangeWeapon");
    }

    void Activate() {
        m_Root->set_active(true);
        // The frame gives the gun its first update, in which it picks a form for the year. Tests
        // can therefore check the form straight after Activate.
        Frames(1);
    }

    // A counted feedback player on its own object.
    int* CountPlays(rt::Ref<rt::FeedbackPlayer>& _slot, const std::string& _name) {
        auto* player = rt::Object::create(_name)->add_component<rt::FeedbackPlayer>();
        _slot.reset(player);
        // Each counter has its own heap allocation because the listener and the caller keep a
        // plain pointer to it. When the vector grows it moves the owners, not the integers, so
        // pointers handed out earlier stay valid while the fixture lives.
        m_Counts.push_back(std::make_unique<int>(0));
        int* plays = m_Counts.back().get();
        player->on_play_started.add_listener([plays] { ++*plays; });
        return plays;
    }

    // The live bullets of the pool.
    std::vector<Bullet*> Flying() const {
        std::vector<Bullet*> out;
        // The result follows the order of the pool, not of the shots; a test that needs bullets by
        // position has to sort them. Empty slots are skipped.
        for (const auto& o : m_Gun->m_BulletPooler->m_Pools[0].m_PooledObjects)
            if (o && o->active_self()) out.push_back(o->get_component<Bullet>());
        return out;
    }
    int FlyingCount() const { return static_cast<int>(Flying().size()); }

    // The upgrade tables the gun reads: one value per level of each id.
    void UseUpgrades(std::vector<float> _year) {
        auto property = [](std::string _id, std::vector<float> _values) {
            Vantorel::IncrementalIdle::IncrementalProperty p;
            p.m_Id = std::move(_id);
            for (float v : _values) p.m_Values.push_back({0, v});
            return p;
        };
        // The tables are written before the manager is created, so it finds them when it starts.
        // Damage, fire rate and range have a single level; only the years vary, and {1, 5} leaves
        // one level to buy.
        Vantorel::Data::Remote::RemoteVariables::Instance()->m_IncrementalData.m_List = {
            property("Damage", {1.0f}), property("FireRate", {1.0f}), property("Range", {20.0f}),
            property("Year", std::move(_year))};
        m_Upgrades = rt::Object::create("Upgrades")
                         ->add_component<Vantorel::IncrementalIdle::IncrementalManager>();
    }
    // What buying the next level of a property does to its listeners.
    void Upgrade(const std::string& _id) {
        // UseUpgrades must have run and _id must be one of its properties, since neither pointer
        // is checked. The level is raised first, so listeners receive the new value: with years
        // {1, 5} the first call sends 5.
        auto* property = m_Upgrades->GetProperty(_id);
        property->IncrementValue();
        m_Upgrades->onPropertyUpgraded.Invoke(_id, *property->GetCurrentValue());
    }

    // The pistol's cycle length, read from the shipped clip.
    float CycleLength() const {
        auto* clip = dynamic_cast<rt::AnimationClip*>(
            rt::Engine::current().assets().find_or_load("PistolFire"));
        // A missing clip gives zero, so a test has to check for that before it works out an
        // interval from the length.
        return clip ? clip->length : 0.0f;
    }

    Vantorel::Managers::LevelManager* m_Level = nullptr;
    GameManager* m_Game = nullptr;
    ScrewColorPreset* m_Preset = nullptr;
    rt::Object* m_Root = nullptr;
    Vantorel::RunnerGenerator::Runner* m_Runner = nullptr;
    RunnerShooterController* m_Gun = nullptr;
    rt::Object* m_Prototype = nullptr;
    // Indexed by form number, not by entry in the gun's evolve list; the two differ when entries
    // share a form.
    std::vector<Form> m_Forms;
    Vantorel::IncrementalIdle::IncrementalManager* m_Upgrades = nullptr;
    // Points into m_Counts and counts the plays of the weapon-change feedback.
    int* m_ChangePlays = nullptr;

private:
    Form MakeForm(rt::Object& _parent, const std::string& _name) {
        rt::Object* o = rt::Object::create(_name, _parent);
        // Forms start hidden; the gun activates the one that the year picks and deactivates the
        // one it replaces.
        o->set_active(false);
        auto* shooter = o->add_component<Vantorel::RunnerGenerator::CustomShooter>();
        rt::Object* model = rt::Object::create("Model", *o);
        auto* animator = model->add_component<rt::Animator>();
        animator->set_controller(dynamic_cast<rt::AnimatorController*>(
            rt::Engine::current().assets().find_or_load("PistolAnimation")));
        // The relay sits on the same object as the animator, because that is where the clip's
        // event is delivered.
        model->add_component<Vantorel::RunnerGenerator::AnimTrigger>();
        shooter->m_WeaponAnimator.reset(animator);
        shooter->m_BulletSpeed = 1000.0f;  // 20 units a second on mass 1 and a 0.02 s step
        // The layout at index k - 1 has k points, so a spread of 2 uses m_Spreads[1].
        for (int k = 1; k <= 3; ++k) {
            BaseShooter::Spread spread;
            rt::Object* layout = rt::Object::create("Spread" + std::to_string(k), *o);
            for (int i = 0; i < k; ++i) {
                rt::Object* point = rt::Object::create("P" + std::to_string(i), *layout);
                // The points are half a unit apart and centred on x = 0: one point sits at 0, two
                // at -0.25 and 0.25, three at -0.5, 0 and 0.5. The height of 1 is the one at which
                // the bullet tests place their targets.
                point->transform().set_local_position({(i - (k - 1) * 0.5f) * 0.5f, 1.0f, 0.0f});
                spread.m_Points.emplace_back(point);
            }
            shooter->m_Spreads.push_back(spread);
        }
        return {shooter, animator};
    }

    std::vector<std::unique_ptr<int>> m_Counts;
};

}  // namespace shooting_tests
