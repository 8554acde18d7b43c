#pragma once
// Something in the runner's way. Running into it knocks the runner back during play; once
// the runner is past the finish line the same touch completes the level. Bullets spend its
// health through its damageable module and are put away.

#include "interactables/Interactable.h"

namespace Vantorel::RunnerGenerator {

class Obstacle : public Interactable {
public:
    void OnInteraction(rt::Collider& _collider) override;
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;
    void Break() override;

    static void Reflect(rt::Fields<Obstacle>& f) { f.include<Interactable>(); }
};

}  // namespace Vantorel::RunnerGenerator
