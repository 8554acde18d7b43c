#pragma once
// Animates one object's local scale: a pop along three per-axis curves (absolute or added
// to the scale the play began with), or an ease from the current scale to a destination.

#include <cstdint>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/feedback/Feedback.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackScale : public rt::Feedback {
public:
    static constexpr std::string_view kMenuPath = "Vantorel/Transform/Scale";

    enum class Modes : std::int32_t { Absolute = 0, Additive = 1, ToDestination = 2 };
    enum class TimeScales : std::int32_t { Scaled = 0, Unscaled = 1 };

    Modes Mode = Modes::Absolute;
    TimeScales TimeScale = TimeScales::Scaled;
    rt::Ref<rt::Object> AnimateScaleTarget;
    float AnimateScaleDuration = 0.2f;
    float RemapCurveZero = 1.0f;
    float RemapCurveOne = 2.0f;
    float Offset = 0.0f;
    bool AnimateX = true;
    rt::Curve AnimateScaleX = DefaultCurve();
    bool AnimateY = true;
    rt::Curve AnimateScaleY = DefaultCurve();
    bool AnimateZ = true;
    rt::Curve AnimateScaleZ = DefaultCurve();
    bool AllowAdditivePlays = false;
    rt::Vec3 DestinationScale{0.5f, 0.5f, 0.5f};

    // Working state.
    rt::Vec3 InitialScale;
    rt::Vec3 NewScale;
    rt::RoutineHandle Routine;

    static rt::Curve DefaultCurve() {
        return rt::Curve({{0.0f, 0.0f}, {0.3f, 1.5f}, {1.0f, 0.0f}});
    }

    float duration() const override;
    void set_duration(float _duration) override;
    std::string_view menu_path() const override { return kMenuPath; }

    virtual rt::Routine ScaleToDestination();
    // `_vector` is scratch space for the computed scale; callers pass zero.
    virtual rt::Routine AnimateScale(rt::Ref<rt::Object> _target, rt::Vec3 _vector, float _duration,
                                     rt::Curve _curveX, rt::Curve _curveY, rt::Curve _curveZ,
                                     float _remapCurveZero, float _remapCurveOne);

    void on_disabled() override;

    static void Reflect(rt::Fields<VantorelFeedbackScale>& f);

protected:
    void on_initialise(rt::Object& _owner) override;
    void on_play(rt::Vec3 _position, float _intensity) override;
    void on_reset() override;

private:
    bool IsRunning() const { return Routine.valid() && !Routine.done(); }
    float StepDelta() const;
};

}  // namespace Vantorel::Feedbacks
