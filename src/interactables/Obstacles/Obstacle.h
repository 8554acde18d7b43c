#pragma once
// Something in the runner's way. Running into it knocks the runner back during play; once
// the runner is past the finish line the same touch completes the level. Bullets spend its
// health through its damageable module and are put away. One still standing when the
// knock-back ends stands in the way again, so the runner never runs through it; the
// knock-back throws the runner aside, clear of it, where the road has room.

#include "interactables/Interactable.h"

namespace Vantorel::RunnerGenerator {

class Runner;

class Obstacle : public Interactable {
public:
    void OnInteraction(rt::Collider& _collider) override;
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;
    void Break() override;

    static void Reflect(rt::Fields<Obstacle>& f) { f.include<Interactable>(); }

protected:
    // Whether it blocks the runner again after the knock-back; a kind that has let go of the
    // runner on purpose says no.
    virtual bool BlocksAgain() const { return true; }

private:
    void DeflectRunner(Runner& _runner) const;
    rt::Routine IE_StandAgain();
};

}  // namespace Vantorel::RunnerGenerator
