/*
 * Initialisation sizes the per-target arrays, caches UI rectangles and settles the start points. A
 * play then runs IE_Sequence, which walks the targets and calls Animate for each; Animate picks
 * the end points by Mode and starts MoveFromTo or MoveAlongCurve as a routine of its own. Those
 * routines write through SetPosition every frame, so several targets can be moving at once. Space
 * decides how positions are both read and written, so starts, ends and transforms are all in the
 * same kind of coordinates. The arrays share the index of AnimatePositionTargets and must stay as
 * long as that list.
 */
#include "feedbacks/VantorelFeedbackPosition.h"

#include <algorithm>

#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::Feedbacks {

// Only authored settings are listed; the per-target arrays are working state that is sized again
// at initialisation.
void VantorelFeedbackPosition::Reflect(rt::Fields<VantorelFeedbackPosition>& f) {
    f.include<rt::Feedback>();
    f.field("AnimatePositionTargets", &VantorelFeedbackPosition::AnimatePositionTargets);
    f.field("Mode", &VantorelFeedbackPosition::Mode);
    f.field("TimeScale", &VantorelFeedbackPosition::TimeScale);
    f.field("Space", &VantorelFeedbackPosition::Space);
    f.field("AnimatePositionDuration", &VantorelFeedbackPosition::AnimatePositionDuration);
    f.field("AnimateDurationBetweenTargets",
            &VantorelFeedbackPosition::AnimateDurationBetweenTargets);
    f.field("AnimatePositionCurve", &VantorelFeedbackPosition::AnimatePositionCurve);
    f.field("RemapCurveZero", &VantorelFeedbackPosition::RemapCurveZero);
    f.field("RemapCurveOne", &VantorelFeedbackPosition::RemapCurveOne);
    f.field("AnimateX", &VantorelFeedbackPosition::AnimateX);
    f.field("AnimatePositionCurveX", &VantorelFeedbackPosition::AnimatePositionCurveX);
    f.field("AnimateY", &VantorelFeedbackPosition::AnimateY);
    f.field("AnimatePositionCurveY", &VantorelFeedbackPosition::AnimatePositionCurveY);
    f.field("AnimateZ", &VantorelFeedbackPosition::AnimateZ);
    f.field("AnimatePositionCurveZ", &VantorelFeedbackPosition::AnimatePositionCurveZ);
    f.field("AllowAdditivePlays", &VantorelFeedbackPosition::AllowAdditivePlays);
    f.field("SetInactiveOnFinish", &VantorelFeedbackPosition::SetInactiveOnFinish);
    f.field("ResetPositionOnFinish", &VantorelFeedbackPosition::ResetPositionOnFinish);
    f.field("RelativePosition", &VantorelFeedbackPosition::RelativePosition);
    f.field("InitialPosition", &VantorelFeedbackPosition::InitialPosition);
    f.field("DestinationPosition", &VantorelFeedbackPosition::DestinationPosition);
    f.field("MinPosition", &VantorelFeedbackPosition::MinPosition);
    f.field("MaxPosition", &VantorelFeedbackPosition::MaxPosition);
    f.field("InitialPositionTransform", &VantorelFeedbackPosition::InitialPositionTransform);
    f.field("DestinationPositionTransform",
            &VantorelFeedbackPosition::DestinationPositionTransform);
    f.field("OnObjReached", &VantorelFeedbackPosition::OnObjReached);
}

float VantorelFeedbackPosition::duration() const {
    // The stored duration passes through the multiplier here but not in set_duration, so reading
    // back need not return the value that was set.
    return apply_duration_multiplier(AnimatePositionDuration);
}

void VantorelFeedbackPosition::set_duration(float _duration) {
    AnimatePositionDuration = _duration;
}

rt::Vec3 VantorelFeedbackPosition::RandomInitialPosition() const {
    // Each call draws three numbers from the engine's shared generator and so advances its
    // sequence for other users too.
    rt::Random& random = rt::Engine::current().random();
    float x = random.range(MinPosition.x, MaxPosition.x);
    float y = random.range(MinPosition.y, MaxPosition.y);
    float z = random.range(MinPosition.z, MaxPosition.z);
    return {x, y, z};
}

rt::Vec3 VantorelFeedbackPosition::RandomDestinationPosition() const {
    // Start and end come from the same box, but as separate draws.
    return RandomInitialPosition();
}

rt::Object* VantorelFeedbackPosition::Target(int _index) const {
    // Gives null both for an index outside the list and for an empty reference, so callers need
    // one check only.
    if (_index < 0 || _index >= static_cast<int>(AnimatePositionTargets.size())) return nullptr;
    return AnimatePositionTargets[static_cast<size_t>(_index)].get();
}

void VantorelFeedbackPosition::on_initialise(rt::Object&) {
    const size_t count = AnimatePositionTargets.size();
    // Sized before the early returns, so an item initialised while inactive still has an entry for
    // each target.
    NewPositions.resize(count);
    UIRects.resize(count);
    InitialPositions.resize(count);
    DestinationPositions.resize(count);
    Routines.resize(count);
    if (!active) return;
    if (count == 0) {
        rt::log_warning("The animate position target for " + text_form() +
                        " is null, you have to define it in the inspector");
        return;
    }
    if (Space == Spaces::UIRect) {
        for (size_t i = 0; i < count; ++i) {
            rt::Object* target = AnimatePositionTargets[i].get();
            UIRects[i].reset(target ? target->get_component<rt::UiRect>() : nullptr);
            if (target && !UIRects[i])
                rt::log_warning("[Feedback] " + text_form() + ": target '" + target->name() +
                                "' has no UI rectangle; it will not be moved");
        }
    }
    // Runs last because it fills InitialPositions, which must have its size by now.
    DeterminePositions();
}

void VantorelFeedbackPosition::DeterminePositions() {
    // In this mode the start is read from the target at each play, so there is nothing to settle
    // beforehand.
    if (Mode == Modes::ToDestination) return;
    // A start or destination transform overwrites the authored point, and its position is taken
    // once here, not followed during the move.
    if (InitialPositionTransform) InitialPosition = GetPosition(InitialPositionTransform.get());
    if (DestinationPositionTransform)
        DestinationPosition = GetPosition(DestinationPositionTransform.get());
    const float squared = rt::dot(InitialPosition, InitialPosition);
    for (size_t i = 0; i < AnimatePositionTargets.size() && i < InitialPositions.size(); ++i) {
        // A start closer to the origin than about 0.00001 counts as not set, and each target then
        // starts from where it stands. (0, 0, 0) gives 0 and uses the target's position; (0, 2, 0)
        // gives 4 and is used as written for all targets.
        InitialPositions[i] = squared < 9.9999994e-11f
                                  ? GetPosition(AnimatePositionTargets[i].get())
                                  : InitialPosition;
    }
}

void VantorelFeedbackPosition::on_play(rt::Vec3, float _intensity) {
    if (!active || AnimatePositionTargets.empty()) return;
    // The play is dropped unless the item is live or its player plays on enable.
    if (!is_live() && !player_plays_on_enable()) return;
    start_feedback_routine(IE_Sequence(_intensity), "position sequence");
}

rt::Routine VantorelFeedbackPosition::IE_Sequence(float _intensity) {
    int i = 0;
    while (i < static_cast<int>(AnimatePositionTargets.size())) {
        if (rt::Object* target = Target(i)) target->set_active(true);
        Animate(i, _intensity);
        // The gap is timed from the start of a move, not its end, so moves longer than the gap
        // overlap. With three targets and a gap of 0.2 the moves start at about 0, 0.2 and 0.4
        // seconds, and the gap also follows the last one, so OnObjReached is raised at about 0.2,
        // 0.4 and 0.6. A single target has no gap, and its event follows at once.
        if (AnimateDurationBetweenTargets > 0.0f && AnimatePositionTargets.size() >= 2) {
            if (TimeScale == TimeScales::Unscaled || time_mode == rt::FeedbackTimeMode::Unscaled)
                co_await rt::WaitSecondsRealtime{AnimateDurationBetweenTargets};
            else
                co_await rt::WaitSeconds{AnimateDurationBetweenTargets};
        }
        OnObjReached.raise();
        ++i;
    }
}

// The index must already have an entry in Routines; Animate makes sure of that before it asks.
bool VantorelFeedbackPosition::IsMoving(int _index) const {
    // A stopped move counts as none, so a stop does not lock the target out of later plays.
    const rt::RoutineHandle& handle = Routines[static_cast<size_t>(_index)];
    return handle.valid() && !handle.done();
}

void VantorelFeedbackPosition::Animate(int _index, float _intensity) {
    rt::Object* target = Target(_index);
    if (!target) return;
    // Entries missing when the item is played without having been initialised.
    const size_t count = AnimatePositionTargets.size();
    if (Routines.size() < count) {
        NewPositions.resize(count);
        UIRects.resize(count);
        InitialPositions.resize(count);
        DestinationPositions.resize(count);
        Routines.resize(count);
    }
    const size_t i = static_cast<size_t>(_index);
    const float length = duration();
    switch (Mode) {
        case Modes::AtoB: {
            // Without additive plays, a target still on its way keeps its current move and the new
            // play is ignored for it alone.
            if (!AllowAdditivePlays && IsMoving(_index)) return;
            // Each target has its own start, but all share the one destination.
            Routines[i] =
                start_feedback_routine(MoveFromTo(_index, InitialPositions[i], DestinationPosition,
                                                  length, AnimatePositionCurve),
                                       "position move");
            break;
        }
        case Modes::AlongCurve: {
            if (!AllowAdditivePlays && IsMoving(_index)) return;
            // Intensity scales only this mode; the moves between two points take no account of it.
            float multiplier = constant_intensity ? 1.0f : _intensity;
            Routines[i] = start_feedback_routine(
                MoveAlongCurve(_index, InitialPositions[i], length, multiplier), "position curve");
            break;
        }
        case Modes::ToDestination: {
            // Read at play time, so repeated relative plays go on from wherever the target now
            // stands.
            InitialPositions[i] = GetPosition(target);
            // For a target at (2, 0, 0) and a DestinationPosition of (1, 1, 1), a relative move
            // ends at (3, 1, 1) and an absolute one at (1, 1, 1).
            DestinationPositions[i] =
                RelativePosition ? InitialPositions[i] + DestinationPosition : DestinationPosition;
            // A destination transform wins over both forms, and its position is read anew at each
            // play.
            if (DestinationPositionTransform)
                DestinationPositions[i] = GetPosition(DestinationPositionTransform.get());
            start_feedback_routine(MoveFromTo(_index, InitialPositions[i], DestinationPositions[i],
                                              length, AnimatePositionCurve),
                                   "position move");
            break;
        }
        case Modes::RandomDestination: {
            InitialPositions[i] = GetPosition(target);
            DestinationPositions[i] = RelativePosition
                                          ? InitialPositions[i] + RandomDestinationPosition()
                                          : RandomDestinationPosition();
            start_feedback_routine(MoveFromTo(_index, InitialPositions[i], DestinationPositions[i],
                                              length, AnimatePositionCurve),
                                   "position move");
            break;
        }
        case Modes::RandomAtoB: {
            if (!AllowAdditivePlays && IsMoving(_index)) return;
            // Both ends are random, so the target jumps to the first point when the move begins.
            rt::Vec3 a = RandomInitialPosition();
            rt::Vec3 b = RandomDestinationPosition();
            Routines[i] = start_feedback_routine(
                MoveFromTo(_index, a, b, length, AnimatePositionCurve), "position move");
            break;
        }
    }
}

float VantorelFeedbackPosition::MoveDelta() const {
    // The item's own unscaled setting takes precedence; otherwise the base class supplies the
    // frame's step.
    return TimeScale == TimeScales::Unscaled ? rt::Time::unscaled_delta_time() : frame_delta();
}

// The curve is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
rt::Routine VantorelFeedbackPosition::MoveFromTo(int _index, rt::Vec3 _pointA, rt::Vec3 _pointB,
                                                 float _duration, rt::Curve _curve) {
    const size_t i = static_cast<size_t>(_index);
    // Played backwards, the clock starts at the full duration and runs down, so the same curve is
    // read from its end to its start.
    float journey = playing_forwards() ? 0.0f : _duration;
    while (journey >= 0.0f && journey <= _duration) {
        if (i >= NewPositions.size()) co_return;  // the target list was rebuilt meanwhile
        if (!_curve.keys().empty()) {
            // A zero duration has no in-between: it stands at the end it runs to.
            float percent =
                _duration > 0.0f ? rt::clamp01(journey / _duration) : final_normalised_time();
            // With the default curve, a duration of 0.2 and a journey of 0.02, the fraction is 0.1
            // and the curve gives 0.05, so a move from 0 to 10 stands at 0.5.
            NewPositions[i] = _pointA + (_pointB - _pointA) * _curve.evaluate(percent);
        }
        SetPosition(_index, NewPositions[i]);
        journey += playing_forwards() ? MoveDelta() : -MoveDelta();
        co_await rt::NextFrame{};
    }
    // The loop ends by stepping past the limit, for example from 0.19 to 0.206 of 0.2, so the last
    // frame inside it falls short of the end. This write lands exactly on the end point, whatever
    // the curve's last value.
    SetPosition(_index, playing_forwards() ? _pointB : _pointA);
    // This sets the state either way: with SetInactiveOnFinish off, a target that was switched off
    // during the move is switched on again.
    if (rt::Object* target = Target(_index)) target->set_active(!SetInactiveOnFinish);
    // Freed before the closing wait, since the routine is not done until a frame later and
    // IsMoving would turn away a play made in between.
    if (i < Routines.size()) Routines[i] = {};
    co_await rt::NextFrame{};
}

rt::Routine VantorelFeedbackPosition::MoveAlongCurve(int _index, rt::Vec3 _start, float _duration,
                                                     float _intensityMultiplier) {
    const size_t i = static_cast<size_t>(_index);
    float journey = playing_forwards() ? 0.0f : _duration;
    while (journey >= 0.0f && journey <= _duration) {
        if (i >= NewPositions.size()) co_return;
        float percent =
            _duration > 0.0f ? rt::clamp01(journey / _duration) : final_normalised_time();
        ComputeNewCurvePosition(_index, _start, percent, _intensityMultiplier);
        journey += playing_forwards() ? MoveDelta() : -MoveDelta();
        co_await rt::NextFrame{};
    }
    // The end goes through the curves too, unlike in MoveFromTo. The default axis curve ends at 0,
    // so with the default remap a relative wobble finishes back at its start.
    ComputeNewCurvePosition(_index, _start, final_normalised_time(), _intensityMultiplier);
    if (rt::Object* target = Target(_index)) target->set_active(!SetInactiveOnFinish);
    if (i < Routines.size()) Routines[i] = {};
    co_await rt::NextFrame{};
}

void VantorelFeedbackPosition::ComputeNewCurvePosition(int _index, rt::Vec3 _start, float _percent,
                                                       float _intensityMultiplier) {
    // Intensity scales both ends of the remap range, and so the whole wobble.
    const float zero = RemapCurveZero * _intensityMultiplier;
    const float one = RemapCurveOne * _intensityMultiplier;
    auto remap = [&](const rt::Curve& curve) {
        return zero + curve.evaluate(_percent) * (one - zero);
    };
    auto axis = [&](bool animated, float start, float value) {
        // An axis that is not animated is held at its start value every frame, which overrides
        // anything else moving the target along it.
        if (!animated) return start;
        return RelativePosition ? start + value : value;
    };
    // With the default remap and intensity 0.5, a curve value of 1 becomes 0.5: an animated axis
    // starting at 2 stands at 2.5 when relative and at 0.5 when not. A curve value of -1 gives 1.5
    // and -0.5.
    rt::Vec3 result{axis(AnimateX, _start.x, remap(AnimatePositionCurveX)),
                    axis(AnimateY, _start.y, remap(AnimatePositionCurveY)),
                    axis(AnimateZ, _start.z, remap(AnimatePositionCurveZ))};
    const size_t i = static_cast<size_t>(_index);
    if (i < NewPositions.size()) NewPositions[i] = result;
    SetPosition(_index, result);
}

rt::Vec3 VantorelFeedbackPosition::GetPosition(rt::Object* _target) {
    // A missing target, or one without a UI rectangle in UIRect space, reads as the zero point and
    // not as an error.
    if (!_target) return {};
    switch (Space) {
        case Spaces::World:
            return _target->transform().position();
        case Spaces::Local:
            return _target->transform().local_position();
        case Spaces::UIRect: {
            auto* rect = _target->get_component<rt::UiRect>();
            if (!rect) return {};
            rt::Vec2 anchored = rect->anchored_position();
            return {anchored.x, anchored.y, 0.0f};
        }
    }
    return {};
}

void VantorelFeedbackPosition::SetPosition(int _index, rt::Vec3 _position) {
    rt::Object* target = Target(_index);
    if (!target) return;
    switch (Space) {
        case Spaces::World:
            target->transform().set_position(_position);
            break;
        case Spaces::Local:
            target->transform().set_local_position(_position);
            break;
        case Spaces::UIRect: {
            const size_t i = static_cast<size_t>(_index);
            // Writes use the rectangles cached at initialisation, while GetPosition looks the
            // component up each time. A target with no cached rectangle is left where it is.
            if (UIRects.empty() || i >= UIRects.size()) return;
            if (rt::UiRect* rect = UIRects[i].get())
                rect->set_anchored_position({_position.x, _position.y});
            break;
        }
    }
}

void VantorelFeedbackPosition::on_reset() {
    if (!ResetPositionOnFinish) return;
    // Puts targets back at their recorded starts: those settled by DeterminePositions or, in the
    // two destination modes, those read at the latest play.
    for (size_t i = 0; i < InitialPositions.size(); ++i)
        SetPosition(static_cast<int>(i), InitialPositions[i]);
}

void VantorelFeedbackPosition::on_disabled() {
    // Empties the handles but keeps their number, so IsMoving reports every target as free at the
    // next play.
    for (auto& routine : Routines) routine = {};
}

}  // namespace Vantorel::Feedbacks
