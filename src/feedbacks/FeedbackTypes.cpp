#include "feedbacks/FeedbackTypes.h"

#include "feedbacks/VantorelFeedbackPosition.h"
#include "feedbacks/VantorelFeedbackScale.h"
#include "platform/reflect/TypeRegistry.h"

namespace Vantorel {

void RegisterFeedbackTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Feedbacks::VantorelFeedbackPosition>("VantorelFeedbackPosition");
    t.add<Feedbacks::VantorelFeedbackScale>("VantorelFeedbackScale");
}

}  // namespace Vantorel
