/*
 * Runs scale animations as coroutines that advance one step a frame. on_play() chooses by Mode:
 * absolute and additive plays go through AnimateScale(), the remaining mode through
 * ScaleToDestination(). Both record the scale they start from in InitialScale, which on_reset()
 * writes back, and both move a journey clock by StepDelta(), upwards when playing forwards and
 * downwards when playing backwards. Once the clock leaves the range from 0 to the duration, a last
 * write sets the end scale.
 */
#include "feedbacks/VantorelFeedbackScale.h"

namespace Vantorel::Feedbacks {

void VantorelFeedbackScale::Reflect(rt::Fields<VantorelFeedbackScale>& f) {
    f.include<rt::Feedback>();
    f.field("Mode", &VantorelFeedbackScale::Mode);
    f.field("TimeScale", &VantorelFeedbackScale::TimeScale);
    f.field("AnimateScaleTarget", &VantorelFeedbackScale::AnimateScaleTarget);
    f.field("AnimateScaleDuration", &VantorelFeedbackScale::AnimateScaleDuration);
    f.field("RemapCurveZero", &VantorelFeedbackScale::RemapCurveZero);
    f.field("RemapCurveOne", &VantorelFeedbackScale::RemapCurveOne);
    f.field("Offset", &VantorelFeedbackScale::Offset);
    f.field("AnimateX", &VantorelFeedbackScale::AnimateX);
    f.field("AnimateScaleX", &VantorelFeedbackScale::AnimateScaleX);
    f.field("AnimateY", &VantorelFeedbackScale::AnimateY);
    f.field("AnimateScaleY", &VantorelFeedbackScale::AnimateScaleY);
    f.field("AnimateZ", &VantorelFeedbackScale::AnimateZ);
    f.field("AnimateScaleZ", &VantorelFeedbackScale::AnimateScaleZ);
    f.field("AllowAdditivePlays", &VantorelFeedbackScale::AllowAdditivePlays);
    f.field("DestinationScale", &VantorelFeedbackScale::DestinationScale);
}

float VantorelFeedbackScale::duration() const {
    return apply_duration_multiplier(AnimateScaleDuration);
}

void VantorelFeedbackScale::set_duration(float _duration) {
    AnimateScaleDuration = _duration;
}

// Unscaled steps use the unscaled clock, so the animation keeps its real speed while game time is
// slowed or stopped.
float VantorelFeedbackScale::StepDelta() const {
    return TimeScale == TimeScales::Unscaled ? rt::Time::unscaled_delta_time() : frame_delta();
}

void VantorelFeedbackScale::on_initialise(rt::Object&) {
    if (active && AnimateScaleTarget) InitialScale = AnimateScaleTarget->transform().local_scale();
}

void VantorelFeedbackScale::on_play(rt::Vec3, float _intensity) {
    if (!active || !AnimateScaleTarget) return;
    if (!is_live() && !player_plays_on_enable()) return;
    if (Mode == Modes::Absolute || Mode == Modes::Additive) {
        if (!AllowAdditivePlays && IsRunning()) return;
        // Intensity scales both remap bounds: bounds of 1 and 2 at intensity 0.5 become 0.5 and 1.
        float multiplier = constant_intensity ? 1.0f : _intensity;
        Routine = start_feedback_routine(
            AnimateScale(AnimateScaleTarget, rt::Vec3::zero(), duration(), AnimateScaleX,
                         AnimateScaleY, AnimateScaleZ, multiplier * RemapCurveZero,
                         multiplier * RemapCurveOne),
            "scale curve");
    } else if (AllowAdditivePlays || !IsRunning()) {
        start_feedback_routine(ScaleToDestination(), "scale to destination");
    }
}

// The duration and remap bounds are parameters held in the coroutine frame, so they stay fixed for
// the whole play. Mode, Offset and the axis switches are read from the feedback at each step and
// can change it midway.
rt::Routine VantorelFeedbackScale::AnimateScale(rt::Ref<rt::Object> _target, rt::Vec3 _vector,
                                                float _duration, rt::Curve _curveX,
                                                rt::Curve _curveY, rt::Curve _curveZ,
                                                float _remapCurveZero, float _remapCurveOne) {
    // All three curves need keys, even for an axis that is switched off. A zero duration leaves
    // the scale untouched and never reaches the division below.
    if (!_target || _curveX.keys().empty() || _curveY.keys().empty() || _curveZ.keys().empty() ||
        _duration == 0.0f)
        co_return;
    float journey = playing_forwards() ? 0.0f : _duration;
    InitialScale = _target->transform().local_scale();

    auto apply = [&](float percent) {
        rt::Transform& t = _target->transform();
        rt::Vec3 current = t.local_scale();
        auto axis = [&](bool animated, const rt::Curve& curve, float initial, float now) {
            if (!animated) return now;
            // The remap does not clamp: a curve value of 1.5 with bounds 1 and 2 and no offset
            // gives 1 + 1.5 * 1 = 2.5. Additive mode then adds the starting scale, so a start of 1
            // gives 3.5.
            float v = _remapCurveZero +
                      (curve.evaluate(percent) + Offset) * (_remapCurveOne - _remapCurveZero);
            return Mode == Modes::Additive ? v + initial : v;
        };
        _vector = {axis(AnimateX, _curveX, InitialScale.x, current.x),
                   axis(AnimateY, _curveY, InitialScale.y, current.y),
                   axis(AnimateZ, _curveZ, InitialScale.z, current.z)};
        t.set_local_scale(_vector);
    };

    while (journey >= 0.0f && journey <= _duration) {
        if (!_target) co_return;
        apply(rt::clamp01(journey / _duration));
        journey += playing_forwards() ? StepDelta() : -StepDelta();
        co_await rt::NextFrame{};
    }
    // The loop rarely lands on its end: a duration of 0.25 in steps of 0.1 applies 0, 0.4 and 0.8,
    // then stops. The closing apply supplies the final pose.
    if (!_target) co_return;
    apply(final_normalised_time());
    Routine = {};
    co_await rt::NextFrame{};
}

rt::Routine VantorelFeedbackScale::ScaleToDestination() {
    if (!AnimateScaleTarget || AnimateScaleX.keys().empty() || AnimateScaleY.keys().empty() ||
        AnimateScaleZ.keys().empty() || duration() == 0.0f)
        co_return;
    float journey = playing_forwards() ? 0.0f : duration();
    InitialScale = AnimateScaleTarget->transform().local_scale();
    // The loop writes the whole vector, so an axis that is switched off is held at its starting
    // scale. AnimateScale() instead keeps whatever that axis currently has.
    NewScale = InitialScale;

    auto axis = [&](bool animated, const rt::Curve& curve, float percent, float initial,
                    float destination, float& out) {
        if (!animated) return;
        // The eased scale itself is remapped: from 1 towards 0.5 at curve value 0.5, s is 0.75.
        // Bounds 0 and 1 leave it at 0.75, while 1 and 2 give 1.75.
        float s = initial + (destination - initial) * (curve.evaluate(percent) + Offset);
        out = RemapCurveZero + s * (RemapCurveOne - RemapCurveZero);
    };

    // The duration is read anew each step: a player may change its multiplier meanwhile.
    while (journey >= 0.0f && journey <= duration()) {
        if (!AnimateScaleTarget) co_return;
        float length = duration();
        // If the multiplier drops the duration to zero during a play, this avoids dividing 0 by 0.
        float percent = length > 0.0f ? rt::clamp01(journey / length) : final_normalised_time();
        axis(AnimateX, AnimateScaleX, percent, InitialScale.x, DestinationScale.x, NewScale.x);
        axis(AnimateY, AnimateScaleY, percent, InitialScale.y, DestinationScale.y, NewScale.y);
        axis(AnimateZ, AnimateScaleZ, percent, InitialScale.z, DestinationScale.z, NewScale.z);
        AnimateScaleTarget->transform().set_local_scale(NewScale);
        journey += playing_forwards() ? StepDelta() : -StepDelta();
        co_await rt::NextFrame{};
    }
    if (!AnimateScaleTarget) co_return;
    AnimateScaleTarget->transform().set_local_scale(playing_forwards() ? DestinationScale
                                                                       : InitialScale);
    Routine = {};
    co_await rt::NextFrame{};
}

void VantorelFeedbackScale::on_reset() {
    // Without a target there is nothing to put back.
    if (AnimateScaleTarget) AnimateScaleTarget->transform().set_local_scale(InitialScale);
}

void VantorelFeedbackScale::on_disabled() {
    Routine = {};
}

}  // namespace Vantorel::Feedbacks
