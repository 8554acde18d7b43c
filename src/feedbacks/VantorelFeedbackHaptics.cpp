/*
 * Translates the authored kind into a platform pattern at the moment of play, so a change to
 * HapticType counts from the next play on.
 */
#include "feedbacks/VantorelFeedbackHaptics.h"

#include "feedbacks/FeedbackSettings.h"

namespace Vantorel::Feedbacks {

rt::HapticPattern VantorelFeedbackHaptics::PatternFor(HapticTypes _type) {
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a kind is added.
    switch (_type) {
        case HapticTypes::Warning:
            return rt::HapticPattern::Warning;
        case HapticTypes::Success:
            return rt::HapticPattern::Success;
        case HapticTypes::Fail:
            return rt::HapticPattern::Failure;
        case HapticTypes::Light:
            return rt::HapticPattern::LightImpact;
        case HapticTypes::Medium:
            return rt::HapticPattern::MediumImpact;
        case HapticTypes::Heavy:
            return rt::HapticPattern::HeavyImpact;
        case HapticTypes::Selection:
            break;
    }
    return rt::HapticPattern::Selection;
}

// The authored preview clips of the haptic settings are for authoring tools; a run plays
// none of them.
void VantorelFeedbackHaptics::on_play(rt::Vec3, float) {
    if (!IsHapticOn() || !active) return;
    // The service may be absent, in which case the play passes silently.
    if (rt::Haptics* haptics = rt::Engine::current().services().haptics.get())
        haptics->play(PatternFor(HapticType));
}

}  // namespace Vantorel::Feedbacks
