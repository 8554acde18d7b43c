#pragma once
// Where the upgrade buttons meet the gun: the feedback list the gun plays when one of its
// properties is bought. The gun's controller, on the level manager's runner, implements it;
// until a level holds one the lookup finds none and the button goes on without a feedback.
// It sits below both sides so that neither includes the other.

#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::UI {

class IGunUpgradeFeedbacks {
public:
    enum class Upgrade { Damage, FireRate, Range, Evolve };

    virtual ~IGunUpgradeFeedbacks() = default;
    // The list for an upgrade, or none.
    virtual rt::FeedbackPlayer* GetUpgradeFeedbacks(Upgrade _upgrade) = 0;
};

}  // namespace Vantorel::UI
