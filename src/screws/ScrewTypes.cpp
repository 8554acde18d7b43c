/*
 * Fills the shared registry returned by rt::types() with the classes of the screws folder. Each
 * line ties a C++ class to a plain string without its namespace, so classes from Data, Game and
 * RunnerGenerator sit side by side under flat names. The strings are written out by hand and do
 * not follow a rename of the class.
 */
#include "screws/ScrewTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "runner/Ending/RunnerEndingGenerator.h"
#include "screws/BackScrews.h"
#include "screws/BulletCollectible.h"
#include "screws/EndingGroundController.h"
#include "screws/FinishController.h"
#include "screws/Grinder.h"
#include "screws/RewardSimulation.h"
#include "screws/HighScoreController.h"
#include "screws/LookCamera.h"
#include "screws/RewardScrewText.h"
#include "screws/ScrewColorPreset.h"
#include "screws/SpecialGate.h"

namespace Vantorel {

void RegisterScrewTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Data::ScrewColorPreset>("ScrewColorPreset");
    t.add<CollectiblePiece>("CollectiblePiece");
    t.add<BulletCollectible>("BulletCollectible");
    t.add<Game::BackScrews>("BackScrews");
    t.add<Game::RewardScrewText>("RewardScrewText");
    // The three gate versions need separate entries although V2 and V3 mostly inherit, because
    // SpecialGatePiece refers to each of them by its own class.
    t.add<Game::SpecialGate>("SpecialGate");
    t.add<Game::SpecialGateV2>("SpecialGateV2");
    t.add<Game::SpecialGateV3>("SpecialGateV3");
    t.add<SpecialGatePiece>("SpecialGatePiece");
    t.add<RunnerGenerator::FinishController>("FinishController");
    t.add<RunnerGenerator::EndingGroundController>("EndingGroundController");
    t.add<Game::HighScoreController>("HighScoreController");
    t.add<Game::LookCamera>("LookCamera");
    t.add<Game::GrinderArea>("GrinderArea");
    t.add<Game::GrinderBulletBouncer>("GrinderBulletBouncer");
    t.add<Game::GrinderBulletProtector>("GrinderBulletProtector");
    t.add<Game::GrinderBulletEnd>("GrinderBulletEnd");
    t.add<Game::GrinderStartTrigger>("GrinderStartTrigger");
    t.add<Game::GrinderEndTrigger>("GrinderEndTrigger");
    t.add<Game::SimulationArea>("SimulationArea");
    t.add<Game::TakeRewardSimulation>("TakeRewardSimulation");
}

}  // namespace Vantorel
