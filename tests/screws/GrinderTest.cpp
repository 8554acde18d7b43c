// The grinder on the small gun, frames of 1/60 s: the bouncer parking bounce bullets, the
// start and end triggers silencing the gun and raising the bullet-value sequence, and a
// bounce bullet taking the grind value at the grinder's end.

#include "core/Events.h"
#include "screws/Grinder.h"
#include "shooting/BounceBullet.h"
#include "shooting/GunFixture.h"

namespace shooting_tests {
namespace {

using Vantorel::Game::GrinderArea;
using Vantorel::Game::GrinderBulletBouncer;
using Vantorel::Game::GrinderBulletEnd;
using Vantorel::Game::GrinderEndTrigger;
using Vantorel::Game::GrinderStartTrigger;
using Vantorel::RunnerGenerator::BounceBullet;

// Builds a grinder beside an active gun, with one area shared by the bouncer, both triggers and
// the bullet end. The tests call the trigger and damage handlers directly, so no bullet or runner
// has to travel to z 30.
class GrinderTest : public GunFixture {
protected:
    void SetUp() override {
        GunFixture::SetUp();
        Build();
        // The start trigger hands the slots over to this container, so the runner must have it
        // before any test enters the grinder.
        rt::Object* movement = rt::Object::create("Movement", *m_Root);
        m_Runner->m_MovementContainer.reset(movement);
        m_Body = rt::Object::create("Body", *movement);
        // The triggers react to this tag on the collider's object, while the runner itself is
        // found separately, as the last test shows.
        m_Body->set_tag("Runner");
        m_RunnerCollider = m_Body->add_component<rt::CapsuleCollider>();
        m_Gun->m_BackBulletsHolder.reset(rt::Object::create("BackBullets", *m_Root));
        Activate();
        Frames(30);

        rt::Object* grinder = rt::Object::create("Grinder");
        grinder->set_active(false);  // wakes with its pools filled
        grinder->transform().set_position({0, 0, 30});
        m_Area = grinder->add_component<GrinderArea>();
        m_Area->m_GrindValue = 3;
        // The slots' parent has to exist before the bouncer and the triggers are made: the bouncer
        // hangs its slots under it and both triggers take it as their target.
        m_Slots = rt::Object::create("Slots", *grinder);
        m_Bouncer = MakeBouncer(*grinder, 4);
        m_Start = MakeTrigger<GrinderStartTrigger>(*grinder, "Start");
        m_End = MakeTrigger<GrinderEndTrigger>(*grinder, "End");
        rt::Object* end = rt::Object::create("BulletEnd", *grinder);
        // A bounce bullet recognises the grinder's end by this tag on the collider it touches,
        // which is how it comes to take its target value.
        end->set_tag(BounceBullet::kGrinderEndTag);
        auto* endBox = end->add_component<rt::BoxCollider>();
        endBox->set_trigger(true);
        m_EndCollider = endBox;
        m_BulletEnd = end->add_component<GrinderBulletEnd>();
        m_BulletEnd->m_GrinderArea.reset(m_Area);
        grinder->set_active(true);
        Frames(1);
    }

    // Needs m_Area and m_Slots to be set already. Slot i sits at local height 2 + i, so four slots
    // stand at 2, 3, 4 and 5, and their order in the list is the order in which they fill.
    GrinderBulletBouncer* MakeBouncer(rt::Object& _grinder, int _slots) {
        rt::Object* o = rt::Object::create("Bouncer", _grinder);
        o->add_component<rt::BoxCollider>();
        auto* bouncer = o->add_component<GrinderBulletBouncer>();
        bouncer->m_GrinderArea.reset(m_Area);
        for (int i = 0; i < _slots; ++i) {
            rt::Object* slot = rt::Object::create("Slot" + std::to_string(i), *m_Slots);
            slot->transform().set_local_position({0, 2.0f + i, 0});
            bouncer->m_BulletTargets.emplace_back(slot);
        }
        rt::Object* bounceTemplate = rt::Object::create("BounceTemplate");
        bounceTemplate->set_active(false);
        auto* box = bounceTemplate->add_component<rt::BoxCollider>();
        box->set_trigger(true);
        auto* bounce = bounceTemplate->add_component<BounceBullet>();
        bounce->m_ValueText.reset(bounceTemplate->add_component<rt::TextLabel>());
        bounce->m_MeshRenderer.reset(bounceTemplate->add_component<rt::MeshRenderer>());
        bounce->m_Preset.reset(m_Preset);
        auto* pooler = o->add_component<Vantorel::Managers::Pooler>();
        Vantorel::Managers::Pool pool;
        pool.m_ObjectTemplate.reset(bounceTemplate);
        // Eight pooled bullets are more than the four slots, so when six hits park only four, it
        // is the slots that set the limit and not the pool.
        pool.m_PoolSize = 8;
        pooler->m_Pools.push_back(pool);
        bouncer->m_BounceBulletPool.reset(pooler);
        return bouncer;
    }

    template <class T>
    T* MakeTrigger(rt::Object& _grinder, const std::string& _name) {
        rt::Object* o = rt::Object::create(_name, _grinder);
        o->add_component<rt::BoxCollider>()->set_trigger(true);
        auto* trigger = o->add_component<T>();
        trigger->m_Targets.reset(m_Slots);
        trigger->m_GrinderArea.reset(m_Area);
        return trigger;
    }

    // A bullet of the value at a point, handed to the bouncer.
    rt::Object* HitBouncer(float _value, rt::Vec3 _at) {
        rt::Object* shot = rt::Object::create("Shot");
        shot->transform().set_position(_at);
        auto* bullet = shot->add_component<Bullet>();
        bullet->m_Value = _value;
        // Damage is called by hand in place of a collision. The shot is returned so that a test
        // can see whether the bouncer put it away.
        m_Bouncer->Damage(*bullet, _at);
        return shot;
    }

    // Returns an index into m_Events. Each counter has its own heap allocation because the
    // listener keeps its address: a later Count may make the vector grow, which moves the
    // unique_ptrs but not the ints.
    int Count(const char* _event) {
        m_Events.push_back(std::make_unique<int>(0));
        int* n = m_Events.back().get();
        Vantorel::Managers::EventManager::StartListening(
            _event, Vantorel::Managers::Listener(n, 0, [n](const auto*) { ++*n; }));
        return static_cast<int>(m_Events.size()) - 1;
    }

    rt::Object* m_Body = nullptr;
    rt::Collider* m_RunnerCollider = nullptr;
    rt::Collider* m_EndCollider = nullptr;
    rt::Object* m_Slots = nullptr;
    GrinderArea* m_Area = nullptr;
    GrinderBulletBouncer* m_Bouncer = nullptr;
    GrinderStartTrigger* m_Start = nullptr;
    GrinderEndTrigger* m_End = nullptr;
    GrinderBulletEnd* m_BulletEnd = nullptr;
    std::vector<std::unique_ptr<int>> m_Events;
};

TEST_F(GrinderTest, SixHitsOnFourSlotsParkFourBounceBulletsInOrderAndPutEveryBulletAway) {
    std::vector<rt::Object*> shots;
    // The shots carry 10 to 15. The first four take slots 0 to 3; the last two find none free,
    // leave hitCount at 4 and park nothing, yet are still switched off.
    for (int i = 0; i < 6; ++i) shots.push_back(HitBouncer(10.0f + i, {0, 1, 29}));
    for (rt::Object* shot : shots) EXPECT_FALSE(shot->active_self());
    ASSERT_EQ(m_Area->m_BounceBullets.size(), 4u);
    EXPECT_EQ(m_Bouncer->hitCount, 4);
    for (int i = 0; i < 4; ++i) {
        BounceBullet* b = m_Area->m_BounceBullets[static_cast<size_t>(i)].get();
        EXPECT_EQ(b->whichLayer, i);
        EXPECT_EQ(b->m_Value, 10.0f + i);
        // The target is the bullet's own value plus the grind value 3, so slot 2 holds 12 and aims
        // for 15.
        EXPECT_EQ(b->m_TargetValue, 13.0f + i);
        EXPECT_EQ(b->object().parent(), m_Bouncer->m_BulletTargets[static_cast<size_t>(i)].get());
    }
    Frames(40);  // each flies from the hit onto its slot in 0.5 s
    EXPECT_NEAR(m_Area->m_BounceBullets[2]->transform().local_position().length(), 0, 1e-4f);
}

TEST_F(GrinderTest, GrindThreeRaisesFiveTwelveTwentyAndTheGunIsSilentInsideThenBackAtItsRate) {
    m_Gun->m_BulletValues = {5, 12, 20};
    m_Gun->m_ShootData.SetFireRate(2.5f);  // above anything the upgrades gave
    HitBouncer(4, {0, 1, 29});
    BounceBullet* bounce = m_Area->m_BounceBullets[0].get();
    // Lets the parked bullet finish its 0.5 s flight before the runner enters.
    Frames(40);
    const int enter = Count(Vantorel::Events::SimulationEnter);
    const int exit = Count(Vantorel::Events::SimulationExit);

    m_Start->on_trigger_enter(*m_RunnerCollider);
    EXPECT_EQ(*m_Events[static_cast<size_t>(enter)], 1);
    EXPECT_EQ(m_Gun->m_ShootData.m_FireRate, 0.0f);
    // The start trigger saves the gun's rate on the runner before setting it to 0; the end trigger
    // can then give back 2.5, which no upgrade would lead to.
    EXPECT_EQ(m_Runner->m_CurrentFireRate, 2.5f);
    EXPECT_FALSE(m_Gun->m_BackBulletsHolder->active_self());
    EXPECT_FALSE(m_Start->get_component<rt::BoxCollider>()->enabled());
    const int shotsBefore = m_Gun->shootCount;
    // At 2.5 shots a second this stretch would hold about five shots, so an unchanged shootCount
    // shows real silence.
    m_Engine->seconds(2.0f);
    EXPECT_EQ(FlyingCount(), 0) << "the gun fires nothing in the grinder";
    EXPECT_EQ(m_Gun->shootCount, shotsBefore);
    EXPECT_EQ(m_Slots->parent(), m_Runner->m_MovementContainer.get());
    // Two seconds into the count the value is 4 + 3 * 2 / 3.8 = 5.58, shown with one decimal.
    EXPECT_EQ(bounce->m_ValueText->text, "5.6");  // slot 0 counts 4 to 7 over 3.8 s

    // Touching the end gives the full target of 7 at once, although the displayed count is only
    // about halfway.
    bounce->on_trigger_enter(*m_EndCollider);
    EXPECT_EQ(bounce->m_Value, 7.0f);

    m_End->on_trigger_enter(*m_RunnerCollider);
    // Every value of the sequence rises by the grind value: 5 + 3 = 8, 12 + 3 = 15, 20 + 3 = 23.
    EXPECT_EQ(m_Gun->m_BulletValues, (std::vector<float>{8, 15, 23}));
    EXPECT_EQ(*m_Events[static_cast<size_t>(exit)], 1);
    EXPECT_EQ(m_Gun->m_ShootData.m_FireRate, 2.5f);
    EXPECT_TRUE(m_Gun->m_BackBulletsHolder->active_self());
    // The slots are hidden some time after the exit, not on the touch itself; the same wait leaves
    // room for the gun to fire again.
    m_Engine->seconds(1.1f);
    EXPECT_FALSE(m_Slots->active_self());
    EXPECT_GT(FlyingCount(), 0) << "firing again";
}

// Two checks stand in a row. An untagged collider must leave the triggers' boxes enabled for the
// real runner; a tagged one switches them off even when no runner belongs to it, but then the
// gun's values and rate stay as they were.
TEST_F(GrinderTest, TriggersIgnoreOtherTagsAndATaggedColliderWithoutARunnerSpendsThem) {
    rt::Object* stray = rt::Object::create("Stray");
    auto* strayCollider = stray->add_component<rt::BoxCollider>();
    m_Start->on_trigger_enter(*strayCollider);
    m_End->on_trigger_enter(*strayCollider);
    EXPECT_TRUE(m_Start->get_component<rt::BoxCollider>()->enabled());
    EXPECT_TRUE(m_End->get_component<rt::BoxCollider>()->enabled());

    // The same collider is used again, so the tag is the only difference between the two halves.
    stray->set_tag("Runner");
    m_Gun->m_BulletValues = {5};
    m_Start->on_trigger_enter(*strayCollider);
    m_End->on_trigger_enter(*strayCollider);
    EXPECT_FALSE(m_Start->get_component<rt::BoxCollider>()->enabled());
    EXPECT_FALSE(m_End->get_component<rt::BoxCollider>()->enabled());
    // Without a runner there is no gun to reach, so 5 does not become 8 and the rate is still 1.
    EXPECT_EQ(m_Gun->m_BulletValues, std::vector<float>{5});
    EXPECT_EQ(m_Gun->m_ShootData.m_FireRate, 1.0f);
}

}  // namespace
}  // namespace shooting_tests
