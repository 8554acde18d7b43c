#pragma once
// Moves one or several objects in turn: from a start to an end along an easing curve,
// wobbling along per-axis curves, or to random points in a box. Works on world
// positions, local positions or the anchored positions of UI rectangles, so the same
// item animates world objects and UI panels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/feedback/Feedback.h"
#include "platform/ui/UiRect.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackPosition : public rt::Feedback {
public:
    static constexpr std::string_view kMenuPath = "Vantorel/Transform/Multiple Object Position";

    enum class Modes : std::int32_t {
        AtoB = 0,
        AlongCurve = 1,
        ToDestination = 2,
        RandomDestination = 3,
        RandomAtoB = 4
    };
    enum class TimeScales : std::int32_t { Scaled = 0, Unscaled = 1 };
    enum class Spaces : std::int32_t { World = 0, Local = 1, UIRect = 2 };

    std::vector<rt::Ref<rt::Object>> AnimatePositionTargets;
    Modes Mode = Modes::AtoB;
    TimeScales TimeScale = TimeScales::Scaled;
    Spaces Space = Spaces::World;
    float AnimatePositionDuration = 0.2f;
    float AnimateDurationBetweenTargets = 0.2f;
    rt::Curve AnimatePositionCurve =
        rt::Curve({{0.0f, 0.0f}, {0.1f, 0.05f}, {0.9f, 0.95f}, {1.0f, 1.0f}});
    float RemapCurveZero = 0.0f;
    float RemapCurveOne = 1.0f;
    bool AnimateX = false;
    rt::Curve AnimatePositionCurveX = DefaultAxisCurve();
    bool AnimateY = false;
    rt::Curve AnimatePositionCurveY = DefaultAxisCurve();
    bool AnimateZ = false;
    rt::Curve AnimatePositionCurveZ = DefaultAxisCurve();
    bool AllowAdditivePlays = false;
    bool SetInactiveOnFinish = false;
    bool ResetPositionOnFinish = false;
    bool RelativePosition = true;
    rt::Vec3 InitialPosition{0.0f, 0.0f, 0.0f};
    rt::Vec3 DestinationPosition{1.0f, 1.0f, 1.0f};
    rt::Vec3 MinPosition{1.0f, 1.0f, 1.0f};
    rt::Vec3 MaxPosition{1.0f, 1.0f, 1.0f};
    rt::Ref<rt::Object> InitialPositionTransform;
    rt::Ref<rt::Object> DestinationPositionTransform;
    rt::FeedbackEvent OnObjReached;

    // Working state, one entry per target.
    std::vector<rt::Vec3> NewPositions;
    std::vector<rt::Ref<rt::UiRect>> UIRects;
    std::vector<rt::Vec3> InitialPositions;
    std::vector<rt::Vec3> DestinationPositions;
    std::vector<rt::RoutineHandle> Routines;

    static rt::Curve DefaultAxisCurve() {
        return rt::Curve({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.6f, -1.0f}, {1.0f, 0.0f}});
    }

    float duration() const override;
    void set_duration(float _duration) override;
    std::string_view menu_path() const override { return kMenuPath; }

    // Fresh points in the box from MinPosition to MaxPosition, x first, then y, then z.
    rt::Vec3 RandomInitialPosition() const;
    rt::Vec3 RandomDestinationPosition() const;

    void DeterminePositions();
    void Animate(int _index, float _intensity);

    virtual rt::Routine MoveAlongCurve(int _index, rt::Vec3 _start, float _duration,
                                       float _intensityMultiplier);
    virtual void ComputeNewCurvePosition(int _index, rt::Vec3 _start, float _percent,
                                         float _intensityMultiplier);
    virtual rt::Routine MoveFromTo(int _index, rt::Vec3 _pointA, rt::Vec3 _pointB, float _duration,
                                   rt::Curve _curve);
    virtual rt::Vec3 GetPosition(rt::Object* _target);
    virtual void SetPosition(int _index, rt::Vec3 _position);

    void on_disabled() override;

    static void Reflect(rt::Fields<VantorelFeedbackPosition>& f);

protected:
    void on_initialise(rt::Object& _owner) override;
    void on_play(rt::Vec3 _position, float _intensity) override;
    void on_reset() override;

private:
    rt::Routine IE_Sequence(float _intensity);
    bool IsMoving(int _index) const;
    float MoveDelta() const;
    rt::Object* Target(int _index) const;
};

}  // namespace Vantorel::Feedbacks
