#pragma once
// Triggers one pattern of the haptics service; nothing while haptics are off in the
// player's settings.

#include <cstdint>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/feedback/Feedback.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackHaptics : public rt::Feedback {
public:
    static constexpr std::string_view kMenuPath = "Vantorel/Haptics";

    enum class HapticTypes : std::int32_t {
        Warning = 0,
        Success = 1,
        Fail = 2,
        Light = 3,
        Medium = 4,
        Heavy = 5,
        Selection = 6
    };
    // Declared for authoring; nothing reads them.
    enum class Timescales : std::int32_t { ScaledTime = 0, UnscaledTime = 1 };
    static inline bool ContinuousPlaying = false;
    static inline float ContinuousStartedAt = 0.0f;

    HapticTypes HapticType = HapticTypes::Light;

    std::string_view menu_path() const override { return kMenuPath; }
    // The service's pattern for a kind; a value outside the kinds gives the selection one.
    static rt::HapticPattern PatternFor(HapticTypes _type);

    static void Reflect(rt::Fields<VantorelFeedbackHaptics>& f) {
        f.include<rt::Feedback>();
        f.field("HapticType", &VantorelFeedbackHaptics::HapticType);
    }

protected:
    void on_play(rt::Vec3 _position, float _intensity) override;
};

}  // namespace Vantorel::Feedbacks
