#pragma once
// What a bullet hands itself to when its look-ahead meets something.

#include "platform/base/Math.h"

namespace Vantorel::RunnerGenerator {

class Bullet;

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // _hitPoint: the world point of the hit.
    virtual void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) = 0;
};

}  // namespace Vantorel::RunnerGenerator
