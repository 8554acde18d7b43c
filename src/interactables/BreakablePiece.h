#pragma once
// A crate on the road with its health label; a hit ends the bullet and sets the label easing to
// the new health.

#include "interactables/Interactable.h"
#include "interactables/InteractableHealthIndicator.h"

namespace Vantorel::RunnerGenerator {

class BreakablePiece : public Interactable {
public:
    rt::Ref<UI::InteractableHealthIndicator> m_HealthIndicator;

    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

    static void Reflect(rt::Fields<BreakablePiece>& f) {
        f.include<Interactable>();
        f.field("m_HealthIndicator", &BreakablePiece::m_HealthIndicator);
    }
};

}  // namespace Vantorel::RunnerGenerator
