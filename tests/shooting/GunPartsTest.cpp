// The small parts around the gun: camera shake, the magazine, the shot readout.

#include <gtest/gtest.h>

#include "GunFixture.h"
#include "shooting/CameraShake.h"
#include "shooting/Magazine.h"
#include "shooting/ShootInfo.h"

namespace shooting_tests {
namespace {

using Vantorel::RunnerGenerator::CameraShake;
using Vantorel::RunnerGenerator::Magazine;
using Vantorel::RunnerGenerator::Projectile;

using GunPartsTest = testing_support::GameFixture;

// At 0.4 s of 0.5 s the gain is still the full 2, which rules out a gradual fade. The 7 further
// frames make 31, about 0.517 s, just past the end.
TEST_F(GunPartsTest, ShakeHoldsFullStrengthForItsTimeThenStopsAtOnce) {
    rt::Object* o = rt::Object::create("ShakeCam");
    auto* camera = o->add_component<rt::VirtualCamera>();
    auto* shake = o->add_component<CameraShake>();
    EXPECT_EQ(CameraShake::Instance(), shake);
    shake->ShakeCamera(2.0f, 0.5f);
    Frames(24);  // 0.4 s
    EXPECT_FLOAT_EQ(camera->noise_amplitude_gain, 2.0f);
    Frames(7);  // past 0.5 s
    EXPECT_FLOAT_EQ(camera->noise_amplitude_gain, 0.0f);
}

TEST_F(GunPartsTest, TheMagazineCyclesItsProjectilesAndRaisesThemAll) {
    rt::Object* o = rt::Object::create("Magazine");
    auto* magazine = o->add_component<Magazine>();
    EXPECT_EQ(magazine->GetNextProjectile(), nullptr) << "empty";
    for (int i = 0; i < 3; ++i)
        magazine->m_Projectiles.emplace_back(
            rt::Object::create("P", *o)->add_component<Projectile>());
    std::vector<Projectile*> got;
    // The fourth call wraps round to the first projectile, so the list has to be longer than the
    // magazine to show the cycle.
    for (int i = 0; i < 4; ++i) got.push_back(magazine->GetNextProjectile());
    EXPECT_EQ(got,
              (std::vector<Projectile*>{magazine->GetProjectile(0), magazine->GetProjectile(1),
                                        magazine->GetProjectile(2), magazine->GetProjectile(0)}));
    EXPECT_EQ(magazine->GetBulletCount(), 3);
    // Index 3 is one past the end and gives null, whereas GetNextProjectile would wrap.
    EXPECT_EQ(magazine->GetProjectile(3), nullptr);
    magazine->IncreaseDamageAllProjectiles(1.5f);
    // The expected 2.5 is a starting damage of 1 with the 1.5 added to it.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(magazine->GetProjectile(i)->m_Damage, 2.5f);
}

TEST_F(GunPartsTest, TheReadoutShowsTheShotDataWithOneDecimal) {
    rt::Object* o = rt::Object::create("Readout");
    auto* gun = o->add_component<RunnerShooterController>();
    // This gun has no evolve entries to choose from, so choosing a form is switched off before its
    // first frame.
    gun->m_EvolveActive = false;
    gun->m_ShootData.m_Damage = 2.25f;
    gun->m_ShootData.m_FireRate = 2.8f;
    auto* info = o->add_component<Vantorel::RunnerGenerator::ShootInfo>();
    info->m_RunnerShooterController.reset(gun);
    info->m_DamageText.reset(rt::Object::create("D", *o)->add_component<rt::TextLabel>());
    info->m_FireRateText.reset(rt::Object::create("F", *o)->add_component<rt::TextLabel>());
    info->m_RangeText.reset(rt::Object::create("R", *o)->add_component<rt::TextLabel>());
    Frames(1);
    // 2.25 lies exactly halfway between two one-decimal values, so this also fixes the rounding:
    // halves go up, to 2.3 and not 2.2.
    EXPECT_EQ(info->m_DamageText->text, "2.3");
    EXPECT_EQ(info->m_FireRateText->text, "2.8");
    // The range was not set above, so the text shows the value that the shot data starts with.
    EXPECT_EQ(info->m_RangeText->text, "10.0");
}

}  // namespace
}  // namespace shooting_tests
