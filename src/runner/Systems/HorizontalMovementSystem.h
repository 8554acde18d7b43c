#pragma once
// Steering: the player's horizontal drag becomes the runner's side offset from the path and a
// small tilt toward the drag. Every tuning value is a remote parameter.

#include <vector>

#include "platform/Runtime.h"
#include "runner/Systems/BaseMovementSystem.h"

namespace Vantorel::RunnerGenerator {

class HorizontalMovementSystem : public BaseMovementSystem {
public:
    float HorizontalPos = 0.0f;  // target side offset, world units
    float RotationY = 0.0f;      // the steering finger's last horizontal move, pixels
    rt::Vec3 currentPos;         // the movement container's place at the last Move

    static float m_HorizontalMoveSpeed();
    static void Set_m_HorizontalMoveSpeed(float _value);
    static float m_HorizontalSmoothing();
    static void Set_m_HorizontalSmoothing(float _value);
    static rt::Vec2 m_HorizontalLimits();
    static void Set_m_HorizontalLimits(rt::Vec2 _value);
    static bool m_RotateActive();
    static void Set_m_RotateActive(bool _value);
    static float m_RotateSpeed();
    static void Set_m_RotateSpeed(float _value);
    static float m_MaxRotateAngle();
    static void Set_m_MaxRotateAngle(float _value);

    void on_frame() override;
    void on_enabled() override;
    void on_disabled() override;
    virtual void OnGesture(const std::vector<rt::Finger>& _fingers);
    virtual void OnFingerUp(const rt::Finger& _finger);
    virtual void Move();
    virtual void Rotate();

    static void Reflect(rt::Fields<HorizontalMovementSystem>& f) {
        f.include<BaseMovementSystem>();
    }

private:
    int m_GestureListener = 0;
    int m_FingerUpListener = 0;
};

}  // namespace Vantorel::RunnerGenerator
