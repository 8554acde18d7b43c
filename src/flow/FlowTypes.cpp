/*
 * Enters the flow managers, the level loop's state database and its actions in the runtime's type
 * registry, tying each class to a text name.
 */
#include "flow/FlowTypes.h"

#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelEndWatcher.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/LevelManager.h"
#include "flow/PerformanceManager.h"
#include "flow/TutorialManager.h"
#include "platform/reflect/TypeRegistry.h"

namespace Vantorel {

void RegisterFlowTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Managers::GameManager>("GameManager");
    // GameManager::IsLevelScene() looks for this same text as a component type in scene content.
    // Changing the name here means changing kLevelManagerType and the scene files too, or level
    // scenes will no longer be recognised.
    t.add<Managers::LevelManager>("LevelManager");
    t.add<Managers::LevelEndWatcher>("LevelEndWatcher");
    t.add<Managers::PerformanceManager>("PerformanceManager");
    t.add<Managers::TutorialManager>("TutorialManager");
    t.add<Managers::AdsManager>("AdsManager");
    t.add<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
    t.add<LevelLoop::ActionLevelClear>("ActionLevelClear");
    t.add<LevelLoop::ActionLevelSetup>("ActionLevelSetup");
    t.add<LevelLoop::ActionWaitTapToPlay>("ActionWaitTapToPlay");
    t.add<LevelLoop::ActionWaitPlayerAct>("ActionWaitPlayerAct");
    t.add<LevelLoop::ActionPlay>("ActionPlay");
    t.add<LevelLoop::ActionLevelFinish>("ActionLevelFinish");
    t.add<LevelLoop::ActionLevelComplete>("ActionLevelComplete");
    t.add<LevelLoop::ActionLevelFail>("ActionLevelFail");
    t.add<LevelLoop::ActionNextLevel>("ActionNextLevel");
}

}  // namespace Vantorel
