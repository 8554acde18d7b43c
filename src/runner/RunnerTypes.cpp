/*
 * Enters the runner's components and data assets in the runtime's type registry, each under a
 * string name. One function does it all, and it has to run before anything looks these types up by
 * name. The headers are included because the registry's template needs the full class definitions.
 */
#include "runner/RunnerTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "runner/ConnectionSelectSystem.h"
#include "runner/Ending/EndingObject.h"
#include "runner/Ending/GeneratorPreset.h"
#include "runner/Ending/RunnerEndingGenerator.h"
#include "runner/Generator/RunnerDifficultyData.h"
#include "runner/Generator/RunnerEnvironmentData.h"
#include "runner/Generator/RunnerGenerator.h"
#include "runner/Generator/RunnerObjectGroup.h"
#include "runner/Modifiers/FlyModifier.h"
#include "runner/Modifiers/JumpModifier.h"
#include "runner/Modifiers/SpeedModifier.h"
#include "runner/NearestPointDetector.h"
#include "runner/Runner.h"
#include "runner/Systems/FlySystem.h"
#include "runner/Systems/HorizontalMovementSystem.h"
#include "runner/Systems/JumpSystem.h"
#include "runner/Systems/SpeedSystem.h"

namespace Vantorel {

// The name is given separately from the C++ type, so renaming a class leaves its registered name
// alone. BaseModifier has no entry: it is abstract, and FlyModifier pulls in its fields through
// include.
void RegisterRunnerTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<RunnerGenerator::Runner>("Runner");
    t.add<RunnerGenerator::HorizontalMovementSystem>("HorizontalMovementSystem");
    t.add<RunnerGenerator::SpeedSystem>("SpeedSystem");
    t.add<RunnerGenerator::JumpSystem>("JumpSystem");
    t.add<RunnerGenerator::FlySystem>("FlySystem");
    t.add<RunnerGenerator::ConnectionSelectSystem>("ConnectionSelectSystem");
    t.add<RunnerGenerator::NearestPointDetector>("NearestPointDetector");
    t.add<RunnerGenerator::RunnerObjectGroup>("RunnerObjectGroup");
    // The first RunnerGenerator is the namespace, the second the class inside it.
    t.add<RunnerGenerator::RunnerGenerator>("RunnerGenerator");
    t.add<RunnerGenerator::RunnerDifficultyData>("RunnerDifficultyData");
    t.add<RunnerGenerator::RunnerEnvironmentData>("RunnerEnvironmentData");
    t.add<RunnerGenerator::SpeedModifier>("SpeedModifier");
    t.add<RunnerGenerator::JumpModifier>("JumpModifier");
    t.add<RunnerGenerator::FlyModifier>("FlyModifier");
    t.add<RunnerGenerator::Ending::GeneratorPreset>("GeneratorPreset");
    t.add<RunnerGenerator::Ending::RunnerEndingGenerator>("RunnerEndingGenerator");
    // This one lives in the Game namespace, unlike the entries above.
    t.add<Game::EndingObject>("EndingObject");
}

}  // namespace Vantorel
