/*
 * Binds the classes of the feedback items, and of the music component, to string keys in the
 * runtime's type registry. The keys are spelled out by hand and not derived from the classes, so a
 * class can be renamed in code while content keeps loading, as long as its string stays the same.
 */
#include "feedbacks/FeedbackTypes.h"

#include "feedbacks/VantorelFeedbackPosition.h"
#include "feedbacks/GameMusic.h"
#include "feedbacks/VantorelFeedbackHaptics.h"
#include "feedbacks/VantorelFeedbackInstantiateObject.h"
#include "feedbacks/VantorelFeedbackScale.h"
#include "feedbacks/VantorelFeedbackSound.h"
#include "feedbacks/VantorelFeedbackUIParticles.h"
#include "feedbacks/VantorelFeedbackVCameraShaker.h"
#include "platform/reflect/TypeRegistry.h"

namespace Vantorel {

void RegisterFeedbackTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Feedbacks::VantorelFeedbackPosition>("VantorelFeedbackPosition");
    t.add<Feedbacks::VantorelFeedbackScale>("VantorelFeedbackScale");
    t.add<Feedbacks::VantorelFeedbackSound>("VantorelFeedbackSound");
    t.add<Feedbacks::VantorelFeedbackHaptics>("VantorelFeedbackHaptics");
    t.add<Feedbacks::VantorelFeedbackInstantiateObject>("VantorelFeedbackInstantiateObject");
    t.add<Feedbacks::VantorelFeedbackUIParticles>("VantorelFeedbackUIParticles");
    t.add<Feedbacks::VantorelFeedbackVCameraShaker>("VantorelFeedbackVCameraShaker");
    t.add<Feedbacks::GameMusic>("GameMusic");
}

}  // namespace Vantorel
