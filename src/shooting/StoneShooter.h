#pragma once
// Weapon forms told apart by class; they shoot exactly as the base does.

#include "shooting/BaseShooter.h"

namespace Vantorel::RunnerGenerator {

class StoneShooter : public BaseShooter {
public:
    void on_enabled() override {}
    void on_disabled() override {}
    void on_started() override { Setup(); }
    void Setup() override { BaseShooter::Setup(); }
    void Shoot(ShootData& shootData) override { BaseShooter::Shoot(shootData); }

    static void Reflect(rt::Fields<StoneShooter>& f) { f.include<BaseShooter>(); }
};

}  // namespace Vantorel::RunnerGenerator
