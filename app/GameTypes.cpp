#include "GameTypes.h"

#include "core/CoreTypes.h"
#include "data/DataTypes.h"
#include "feedbacks/FeedbackTypes.h"
#include "flow/FlowTypes.h"
#include "interactables/InteractableTypes.h"
#include "platform/RuntimeTypes.h"
#include "runner/RunnerTypes.h"
#include "screws/ScrewTypes.h"
#include "shooting/ShootingTypes.h"
#include "tools/ToolTypes.h"
#include "ui/UiTypes.h"

namespace Vantorel {

void RegisterGameTypes() {
    rt::register_runtime_types();
    RegisterCoreTypes();
    RegisterFlowTypes();
    RegisterDataTypes();
    RegisterRunnerTypes();
    RegisterFeedbackTypes();
    RegisterInteractableTypes();
    RegisterScrewTypes();
    RegisterShootingTypes();
    RegisterToolTypes();
    RegisterUiTypes();
}

}  // namespace Vantorel
