/*
 * Ties the piece, module, gate preset and world text and bar classes to strings in the registry
 * that rt::types() hands out. It keeps no state of its own, and has to run before content that
 * uses these names is read.
 */
#include "interactables/InteractableTypes.h"

#include "interactables/BreakablePiece.h"
#include "interactables/Collectibles/Collectible.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Collectibles/CollectibleSoldierCard.h"
#include "interactables/Effectors/FlyEffector.h"
#include "interactables/Effectors/JumpEffector.h"
#include "interactables/Effectors/SpeedEffector.h"
#include "interactables/Gates/DefaultGatePreset.h"
#include "interactables/Gates/Gate.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/Interactable.h"
#include "interactables/InteractableHealthIndicator.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleDropHat.h"
#include "interactables/ModuleMovement.h"
#include "interactables/Obstacles/Obstacle.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "interactables/Obstacles/ObstacleGateLock.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "interactables/Obstacles/ObstacleSpeeder.h"
#include "interactables/WorldFillBar.h"
#include "platform/reflect/TypeRegistry.h"

namespace Vantorel {

void RegisterInteractableTypes() {
    // Held by reference, because entries added to a copy would be lost when the function returns.
    rt::TypeRegistry& t = rt::types();
    // Each string is the class's name without its namespace, so classes from four namespaces share
    // one flat set of names and a new class needs a short name not yet taken here. Changing a
    // string breaks content that still uses the old one.
    t.add<RunnerGenerator::Interactable>("Interactable");
    t.add<Game::ModuleDamageable>("ModuleDamageable");
    t.add<Game::ModuleDropHat>("ModuleDropHat");
    t.add<Game::ModuleMovement>("ModuleMovement");
    t.add<UI::InteractableHealthIndicator>("InteractableHealthIndicator");
    t.add<RunnerGenerator::SpeedEffector>("SpeedEffector");
    t.add<RunnerGenerator::JumpEffector>("JumpEffector");
    t.add<RunnerGenerator::FlyEffector>("FlyEffector");
    t.add<Data::DefaultGatePreset>("DefaultGatePreset");
    t.add<RunnerGenerator::Gate>("Gate");
    t.add<RunnerGenerator::GateDefault>("GateDefault");
    t.add<RunnerGenerator::BreakablePiece>("BreakablePiece");
    t.add<RunnerGenerator::Collectible>("Collectible");
    t.add<RunnerGenerator::CollectibleMoney>("CollectibleMoney");
    t.add<RunnerGenerator::CollectibleSoldierCard>("CollectibleSoldierCard");
    t.add<RunnerGenerator::Obstacle>("Obstacle");
    t.add<RunnerGenerator::ObstacleEnemy>("ObstacleEnemy");
    t.add<RunnerGenerator::ObstacleGateLock>("ObstacleGateLock");
    t.add<RunnerGenerator::ObstacleHexagon>("ObstacleHexagon");
    // A derived class needs its own entry beside its base: this one adds no fields to Obstacle,
    // yet content can only ask for it by a name of its own.
    t.add<RunnerGenerator::ObstacleSpeeder>("ObstacleSpeeder");
    t.add<UI::WorldFillBar>("WorldFillBar");
}

}  // namespace Vantorel
