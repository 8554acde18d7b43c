/*
 * Enters the gun, weapon form, projectile and evolve classes into the shared type registry, each
 * under its bare class name.
 */
#include "shooting/ShootingTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "shooting/AnimTrigger.h"
#include "shooting/BaseShooter.h"
#include "shooting/BounceBullet.h"
#include "shooting/Bullet.h"
#include "shooting/CameraShake.h"
#include "shooting/CustomShooter.h"
#include "shooting/Debugger.h"
#include "shooting/EvolveCollectible.h"
#include "shooting/EvolveCollectibleLayer.h"
#include "shooting/FracturesUIManager.h"
#include "shooting/ForwardLooker.h"
#include "shooting/Magazine.h"
#include "shooting/RangeWall.h"
#include "shooting/RunnerShooterController.h"
#include "shooting/ShootInfo.h"
#include "shooting/StoneShooter.h"

namespace Vantorel {

// The names carry no namespace, so classes from RunnerGenerator and Game share one flat list and
// must not clash. A name here is what content refers to: when a class is renamed in C++, its
// string has to stay for existing content to keep finding it.
void RegisterShootingTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<RunnerGenerator::RunnerShooterController>("RunnerShooterController");
    t.add<RunnerGenerator::Debugger>("Debugger");
    t.add<RunnerGenerator::BaseShooter>("BaseShooter");
    t.add<RunnerGenerator::CustomShooter>("CustomShooter");
    t.add<RunnerGenerator::StoneShooter>("StoneShooter");
    t.add<RunnerGenerator::AnimTrigger>("AnimTrigger");
    t.add<RunnerGenerator::RangeWall>("RangeWall");
    t.add<RunnerGenerator::ShootInfo>("ShootInfo");
    t.add<RunnerGenerator::CameraShake>("CameraShake");
    t.add<RunnerGenerator::ForwardLooker>("ForwardLooker");
    // Comes in through ForwardLooker.h; the header named after this class does nothing but include
    // that one.
    t.add<RunnerGenerator::WeaponSpreadPositioner>("WeaponSpreadPositioner");
    t.add<RunnerGenerator::Magazine>("Magazine");
    t.add<RunnerGenerator::Projectile>("Projectile");
    t.add<RunnerGenerator::Bullet>("Bullet");
    t.add<RunnerGenerator::BounceBullet>("BounceBullet");
    t.add<Game::EvolveCollectible>("EvolveCollectible");
    t.add<Game::EvolveCollectibleLayer>("EvolveCollectibleLayer");
    t.add<Game::FracturesUIManager>("FracturesUIManager");
}

}  // namespace Vantorel
