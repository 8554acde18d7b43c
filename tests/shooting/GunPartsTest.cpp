// The small parts around the gun: camera shake, the magazine, the shot readout.

#include <gtest/gtest.h>

#include "GunFixture.h"
#include "shooting/BounceBullet.h"
#include "shooting/CameraShake.h"
#include "shooting/Magazine.h"
#include "shooting/ShootInfo.h"

namespace shooting_tests {
namespace {

using Vantorel::RunnerGenerator::BounceBullet;
using Vantorel::RunnerGenerator::CameraShake;
using Vantorel::RunnerGenerator::Magazine;
using Vantorel::RunnerGenerator::Projectile;

using GunPartsTest = testing_support::GameFixture;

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

TEST_F(GunPartsTest, ABounceBulletCountsUpByItsSlotAndGlidesHome) {
    struct Case {
        int slot;
        float duration;
    };
    for (const Case& c : {Case{-1, 3.8f}, Case{0, 3.8f}, Case{1, 3.8f}, Case{2, 2.8f},
                          Case{3, 2.8f}, Case{4, 1.8f}, Case{5, 1.8f}})
        EXPECT_FLOAT_EQ(BounceBullet::CountDuration(c.slot), c.duration) << "slot " << c.slot;

    rt::Object* slot = rt::Object::create("Slot");
    rt::Object* o = rt::Object::create("Bounce", *slot);
    o->transform().set_local_position({0, 3, 0});
    auto* bounce = o->add_component<BounceBullet>();
    bounce->m_Value = 4.0f;
    bounce->whichLayer = 2;
    bounce->CheckTargetValue(6.0f);
    bounce->GoToTarget(0.0f);
    bounce->StartValueCalculating();
    Frames(15);  // 0.25 s: half way home
    EXPECT_NEAR(o->transform().local_position().y, 1.5f, 0.06f);
    Frames(16);
    EXPECT_FLOAT_EQ(o->transform().local_position().y, 0.0f);
    Frames(150 - 31);  // 2.5 s in all: still counting
    EXPECT_LT(bounce->m_CurrentValue, 10.0f);
    Frames(20);  // past 2.8 s: counted up to value + grind value
    EXPECT_FLOAT_EQ(bounce->m_CurrentValue, 10.0f);
    EXPECT_FLOAT_EQ(bounce->m_Value, 4.0f) << "counting shows the value; it does not change it";
}

TEST_F(GunPartsTest, TheMagazineCyclesItsProjectilesAndRaisesThemAll) {
    rt::Object* o = rt::Object::create("Magazine");
    auto* magazine = o->add_component<Magazine>();
    EXPECT_EQ(magazine->GetNextProjectile(), nullptr) << "empty";
    for (int i = 0; i < 3; ++i)
        magazine->m_Projectiles.emplace_back(
            rt::Object::create("P", *o)->add_component<Projectile>());
    std::vector<Projectile*> got;
    for (int i = 0; i < 4; ++i) got.push_back(magazine->GetNextProjectile());
    EXPECT_EQ(got,
              (std::vector<Projectile*>{magazine->GetProjectile(0), magazine->GetProjectile(1),
                                        magazine->GetProjectile(2), magazine->GetProjectile(0)}));
    EXPECT_EQ(magazine->GetBulletCount(), 3);
    EXPECT_EQ(magazine->GetProjectile(3), nullptr);
    magazine->IncreaseDamageAllProjectiles(1.5f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(magazine->GetProjectile(i)->m_Damage, 2.5f);
}

TEST_F(GunPartsTest, TheReadoutShowsTheShotDataWithOneDecimal) {
    rt::Object* o = rt::Object::create("Readout");
    auto* gun = o->add_component<RunnerShooterController>();
    gun->m_EvolveActive = false;
    gun->m_ShootData.m_Damage = 2.25f;
    gun->m_ShootData.m_FireRate = 2.8f;
    auto* info = o->add_component<Vantorel::RunnerGenerator::ShootInfo>();
    info->m_RunnerShooterController.reset(gun);
    info->m_DamageText.reset(rt::Object::create("D", *o)->add_component<rt::TextLabel>());
    info->m_FireRateText.reset(rt::Object::create("F", *o)->add_component<rt::TextLabel>());
    info->m_RangeText.reset(rt::Object::create("R", *o)->add_component<rt::TextLabel>());
    Frames(1);
    EXPECT_EQ(info->m_DamageText->text, "2.3");
    EXPECT_EQ(info->m_FireRateText->text, "2.8");
    EXPECT_EQ(info->m_RangeText->text, "10.0");
}

}  // namespace
}  // namespace shooting_tests
