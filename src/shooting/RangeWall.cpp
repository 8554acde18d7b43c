/*
 * Ends a bullet's flight by deactivating it, ignoring the hit point.
 */
#include "shooting/RangeWall.h"

#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

void RangeWall::Damage(Bullet& _bullet, rt::Vec3) {
    _bullet.Deactive();
}

}  // namespace Vantorel::RunnerGenerator
