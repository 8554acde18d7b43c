#pragma once
// A piece the runner picks up by touching it. Bullets that hit it stop there and may feed
// its damageable module.

#include "interactables/Interactable.h"

namespace Vantorel::RunnerGenerator {

class Collectible : public Interactable {
public:
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

    static void Reflect(rt::Fields<Collectible>& f) { f.include<Interactable>(); }
};

}  // namespace Vantorel::RunnerGenerator
