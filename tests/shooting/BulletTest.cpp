// Bullets on the small gun, one physics step per frame (0.02 s): the range, hits on the range
// wall, on other damageables and on plain colliders, the colour bands, and a pooled bullet
// handed out again while in flight.

#include <cmath>
#include <optional>

#include "GunFixture.h"
#include "interactables/IDamageable.h"

namespace shooting_tests {
namespace {

// Times and distances in these tests come from this value: 25 steps are 0.5 s, and a bullet at 20
// units a second covers 0.4 units in a step.
constexpr float kStep = 0.02f;

// A damageable that counts hits and, if asked, puts the bullet away.
class Target : public rt::Component, public Vantorel::RunnerGenerator::IDamageable {
public:
    int hits = 0;
    bool putAway = false;
    // With putAway set, the bullet goes inactive inside the hit call itself, so whoever called
    // Damage gets back a bullet that is already put away.
    void Damage(Bullet& _bullet, rt::Vec3) override {
        ++hits;
        if (putAway) _bullet.Deactive();
    }
    static void Reflect(rt::Fields<Target>&) {}
};

// Fires single shots by hand on the fixture's gun. SetUp waits out the pause after the first form
// is equipped and then sets the fire rate to zero, so the animation adds no bullets of its own and
// a test can follow one bullet step by step.
class BulletTest : public GunFixture {
protected:
    // SetUp reads this after construction, so an override in a derived fixture decides the pool
    // size before the gun is built.
    virtual int PoolSize() const { return 12; }
    void SetUp() override {
        GunFixture::SetUp();
        Build({1, 5, 10}, {0, 1, 2}, PoolSize());
        // The impact effect: a template object under an inactive holder; its clones go live.
        rt::Object* holder = rt::Object::create("Templates");
        holder->set_active(false);
        rt::Object::create("Impact", *holder);
        // The effect goes on the prototype while the runner is still inactive, so the bullets made
        // from it carry the reference too.
        m_Prototype->get_component<Bullet>()->impactParticle.reset(
            &holder->transform().child(0)->object());
        Activate();
        Steps(25);                             // past the 0.4 s change pause
        m_Gun->m_ShootData.SetFireRate(0.0f);  // only the shots fired here
    }
    void Steps(int _n) {
        for (int i = 0; i < _n; ++i) m_Engine->frames(1, kStep);
    }
    // One bullet from the pistol's single point, flying +Z at 20 units a second.
    Bullet* Fire() {
        // Flying lists bullets in pool order, not firing order, so the last one is surely the new
        // shot only when no other bullet is active. Tests that fire again put the earlier bullet
        // away first or read the list themselves. Null means that no bullet is active after the
        // shot.
        m_Gun->Shoot();
        return Flying().empty() ? nullptr : Flying().back();
    }
    int Impacts() {
        int n = 0;
        // Only scene roots are counted, which leaves out the template under its holder. An object
        // already marked destroyed can still be in the list, hence the second check.
        for (const auto& o : Engine().scenes().active_scene()->roots())
            if (o->name() == "Impact" && !o->is_destroyed()) ++n;
        return n;
    }
    Target* MakeTarget(float _z, bool _damageable, const char* _layer = "Interactable") {
        rt::Object* o = rt::Object::create("Target");
        o->set_layer(rt::layer_from_name(_layer));
        // The height of 1 matches the spread points, so a shot flies straight at the box. The box
        // is 1 deep, which puts the near face half a unit before _z: a target at 5 is met at 4.5.
        o->transform().set_position({0.0f, 1.0f, _z});
        o->add_component<rt::BoxCollider>()->set_size({2.0f, 2.0f, 1.0f});
        // A plain collider has no component to hand back, so the caller gets null and has to find
        // the object another way.
        return _damageable ? o->add_component<Target>() : nullptr;
    }
    void MoveWallAside() {
        rt::Transform& wall = m_Gun->m_RangeWall->transform();
        // The wall is 20 wide, so at x = 100 it spans 90 to 110 and is clear of the line of fire.
        // Its z is kept because the gun itself places the wall along z by the range.
        wall.set_local_position({100.0f, 0.0f, wall.local_position().z});
    }
};

TEST_F(BulletTest, WithNothingInTheWayABulletGoesOnTheStepItsDistanceReachesTheRange) {
    MoveWallAside();
    m_Gun->m_ShootData.m_Range = 10.0f;
    Bullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    float before = 0.0f;
    int steps = 0;
    while (bullet->is_live() && steps < 100) {
        before = bullet->m_DistanceTravelled;
        Steps(1);
        ++steps;
    }
    ASSERT_FALSE(bullet->is_live());
    EXPECT_GE(bullet->m_DistanceTravelled, 10.0f);
    EXPECT_LT(before, 10.0f) << "still flying on the step before";
    EXPECT_NEAR(bullet->m_DistanceTravelled - before, 20.0f * kStep, 1e-3f)
        << "one step's distance";
    EXPECT_NEAR(bullet->m_DistanceTravelled, 10.0f, 20.0f * kStep);
}

// The float sum of a bullet's steps rarely lands on a round range, so the range here is the
// distance a first bullet really summed: the second must go on that very step, not one later.
TEST_F(BulletTest, ABulletFlownExactlyItsRangeGoesOnThatStep) {
    MoveWallAside();
    m_Gun->m_ShootData.m_Range = 100.0f;
    Steps(1);
    constexpr int kSteps = 20;
    Bullet* probe = Fire();
    ASSERT_NE(probe, nullptr);
    Steps(kSteps);
    const float covered = probe->m_DistanceTravelled;
    ASSERT_GT(covered, 0.0f);
    probe->Deactive();
    m_Gun->m_ShootData.m_Range = covered;
    Steps(1);  // the wall takes the new range

    Bullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet, probe);
    Steps(kSteps - 1);
    ASSERT_TRUE(bullet->is_live());
    EXPECT_LT(bullet->m_DistanceTravelled, covered);
    Steps(1);
    EXPECT_EQ(bullet->m_DistanceTravelled, covered);
    EXPECT_FALSE(bullet->is_live());
}

TEST_F(BulletTest, TheRangeWallPutsBulletsAwayWithoutAnImpactEffect) {
    m_Gun->m_ShootData.m_Range = 6.0f;
    Steps(1);
    Bullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    Steps(40);
    EXPECT_FALSE(bullet->is_live());
    EXPECT_LT(bullet->m_DistanceTravelled, 6.0f) << "the wall, not the range, stopped it";
    EXPECT_EQ(Impacts(), 0);
}

TEST_F(BulletTest, AnotherDamageableTakesTheHitWithAnEffectThatLastsThreeAndAHalfSeconds) {
    MoveWallAside();
    m_Gun->m_ShootData.m_Range = 50.0f;
    Target* target = MakeTarget(5.0f, true);
    target->putAway = true;
    Bullet* bullet = Fire();
    for (int i = 0; i < 30 && target->hits == 0; ++i) Steps(1);
    EXPECT_EQ(target->hits, 1);
    EXPECT_FALSE(bullet->is_live());
    EXPECT_EQ(Impacts(), 1);
    Steps(static_cast<int>(3.4f / kStep));
    EXPECT_EQ(Impacts(), 1);
    Steps(static_cast<int>(0.2f / kStep));
    EXPECT_EQ(Impacts(), 0);
}

TEST_F(BulletTest, ADamageableThatKeepsTheBulletAndAPlainColliderBothLeaveItStoppedAtTheHit) {
    MoveWallAside();
    m_Gun->m_ShootData.m_Range = 50.0f;
    for (bool damageable : {true, false}) {
        SCOPED_TRACE(damageable);
        Target* target = MakeTarget(5.0f, damageable);
        Bullet* bullet = Fire();
        Steps(30);
        ASSERT_TRUE(bullet->is_live());
        EXPECT_EQ(bullet->m_Rb->velocity(), rt::Vec3{});
        // Stopped off the face at z = 4.5 by the offset along the normal.
        EXPECT_NEAR(bullet->transform().position().z, 4.5f - bullet->collideOffset, 0.02f);
        const float distance = bullet->m_DistanceTravelled;
        Steps(20);
        EXPECT_FLOAT_EQ(bullet->m_DistanceTravelled, distance);
        if (target) {
            EXPECT_EQ(target->hits, 1) << "a stopped bullet hits nothing more";
        }
        EXPECT_EQ(Impacts(), damageable ? 1 : 0);
        bullet->Deactive();
        rt::Engine::current().destroy_now(
            target ? &target->object() : Engine().scenes().active_scene()->roots().back().get());
        Steps(200);  // the effect is gone
    }
}

TEST_F(BulletTest, ColourBandsPickTheBandOfTheValueAndBelowTheFirstKeepTheColour) {
    struct Case {
        float value;
        std::optional<int> band;
    };
    // A band starts at its trigger, inclusive, and runs up to the next one: 5 is already band 3,
    // 4.99 still band 2, and 19.9 lies between 12 and 20 in band 5. The last band has no upper
    // end.
    const Case cases[] = {{5.0f, 3}, {4.99f, 2}, {100.0f, 9}, {1e6f, 9},
                          {1.0f, 0}, {0.5f, {}}, {-3.0f, {}}, {19.9f, 5}};
    for (const Case& c : cases) {
        std::optional<rt::Color> got = m_Preset->BandColor(c.value);
        ASSERT_EQ(got.has_value(), c.band.has_value()) << c.value;
        if (c.band) {
            EXPECT_EQ(*got, m_Preset->m_CursorColors[static_cast<size_t>(*c.band)]) << c.value;
        }
    }
    ScrewColorPreset short_preset;
    short_preset.m_ColorTrigger = {1, 2};
    short_preset.m_CursorColors = {rt::Color::white(), rt::Color::black()};
    // 1.5 would fall between the two triggers, so the empty result comes from the number of bands
    // and not from the value.
    EXPECT_FALSE(short_preset.BandColor(1.5f).has_value()) << "fewer than ten bands colour nothing";

    // CheckColor is called on the prototype directly; no shot or physics step is needed for the
    // colours.
    Bullet* bullet = m_Prototype->get_component<Bullet>();
    auto body = [&] {
        return *bullet->m_MeshRenderer->property_block().find_color(rt::kBaseColor);
    };
    bullet->m_Value = 5.0f;  // exactly T[3]
    bullet->CheckColor();
    const rt::Color c3 = m_Preset->m_CursorColors[3];
    EXPECT_EQ(body(), c3);
    EXPECT_EQ(bullet->m_Trail->start_color, c3);
    EXPECT_EQ(bullet->m_Trail->end_color,
              (rt::Color{c3.r / 255.0f, c3.g / 255.0f, c3.b / 255.0f, 0.0f}));
    // No band means that nothing is written, so the body and the trail still show band 3 from the
    // call before.
    bullet->m_Value = 0.5f;  // below T[0]
    bullet->CheckColor();
    EXPECT_EQ(body(), c3);
    EXPECT_EQ(bullet->m_Trail->start_color, c3);
}

class BulletReuseTest : public BulletTest {
protected:
    // With two bullets the third shot comes back to the first one, which lets a test choose
    // whether it is still flying at that moment.
    int PoolSize() const override { return 2; }
};

TEST_F(BulletReuseTest, APooledBulletHandedOutInFlightKeepsItsDistanceAndGainsTheNewPush) {
    MoveWallAside();
    m_Gun->m_ShootData.m_Range = 100.0f;
    m_Gun->Shoot();
    Bullet* first = Flying()[0];
    Steps(5);
    m_Gun->Shoot();
    Steps(5);
    // The push lands in the first step's world update, so that step adds no distance.
    const float flown = first->m_DistanceTravelled;
    EXPECT_NEAR(flown, 9 * 20.0f * kStep, 0.01f);
    m_Gun->Shoot();  // the ring comes round to the first bullet, still flying
    EXPECT_EQ(FlyingCount(), 2);
    Steps(1);
    EXPECT_NEAR(first->m_Rb->velocity().z, 40.0f, 0.01f) << "the old velocity plus the new push";
    Steps(1);
    // Of the two steps since the push, the first still moves at 20 and the second at 40, so
    // together they add 60 times the step, or 1.2 units.
    EXPECT_NEAR(first->m_DistanceTravelled, flown + 60.0f * kStep, 0.01f) << "not started again";
}

TEST_F(BulletReuseTest, ABulletPutAwayAndHandedOutAgainStartsFromRest) {
    MoveWallAside();
    m_Gun->m_ShootData.m_Range = 100.0f;
    m_Gun->Shoot();
    Bullet* first = Flying()[0];
    Steps(3);
    first->Deactive();
    m_Gun->Shoot();
    m_Gun->Shoot();  // the ring comes round to the first bullet, put away
    ASSERT_TRUE(first->is_live());
    EXPECT_FLOAT_EQ(first->m_DistanceTravelled, 0.0f);
    Steps(2);
    EXPECT_NEAR(first->m_Rb->velocity().z, 20.0f, 0.01f);
}

}  // namespace
}  // namespace shooting_tests
