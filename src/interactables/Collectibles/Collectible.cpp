/*
 * Lets the base class handle the hit before deactivating the bullet, which therefore stops here.
 */
#include "interactables/Collectibles/Collectible.h"

#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

void Collectible::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Interactable::Damage(_bullet, _hitPoint);
    _bullet.Deactive();
}

}  // namespace Vantorel::RunnerGenerator
