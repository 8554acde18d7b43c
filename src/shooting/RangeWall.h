#pragma once
// The wall at the end of the gun's range (on layer "RangeWall"): a bullet that reaches it is
// put away, without an impact effect.

#include "interactables/IDamageable.h"
#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class RangeWall : public rt::Component, public IDamageable {
public:
    static constexpr const char* kLayerName = "RangeWall";

    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

    static void Reflect(rt::Fields<RangeWall>&) {}
};

}  // namespace Vantorel::RunnerGenerator
