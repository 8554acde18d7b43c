/*
 * Turns horizontal finger movement into a clamped side target, then eases the movement container
 * toward it and tilts the rotation container. Input and motion are decoupled: the gesture
 * listeners write HorizontalPos and RotationY, and on_frame applies them only while m_Active is
 * set. The listeners live from on_enabled to on_disabled, so a drag shifts the target even while
 * the runner is inactive. Tuning values are looked up at each use, so a changed parameter counts
 * from the next read.
 */
#include "runner/Systems/HorizontalMovementSystem.h"

#include <algorithm>
#include <cmath>

#include "data/Remote/RemoteVariables.h"

namespace Vantorel::RunnerGenerator {

using Data::Remote::Parameters;
using Data::Remote::RemoteVariables;

namespace {

// The live parameters, or a record of defaults that writes go to when none are loaded.
Parameters& Tuning() {
    // Resolved on every call, so callers switch to the loaded record as soon as there is one.
    // Values written to the defaults before that stay there and are not carried over.
    if (RemoteVariables* remote = RemoteVariables::Instance()) return remote->m_Parameters;
    static Parameters defaults;
    return defaults;
}

rt::GestureSource* Gestures() {
    rt::Engine* engine = rt::Engine::current_or_null();
    return engine ? &engine->input().gestures() : nullptr;
}

}  // namespace

float HorizontalMovementSystem::m_HorizontalMoveSpeed() {
    return Tuning().m_RunnerHorizontalMoveSpeed;
}
void HorizontalMovementSystem::Set_m_HorizontalMoveSpeed(float _value) {
    Tuning().m_RunnerHorizontalMoveSpeed = _value;
}
float HorizontalMovementSystem::m_HorizontalSmoothing() {
    return Tuning().m_RunnerHorizontalSmoothing;
}
void HorizontalMovementSystem::Set_m_HorizontalSmoothing(float _value) {
    Tuning().m_RunnerHorizontalSmoothing = _value;
}
rt::Vec2 HorizontalMovementSystem::m_HorizontalLimits() {
    return Tuning().m_RunnerHorizontalLimits;
}
// HorizontalPos is not clamped again here; new limits first act on it at the next gesture.
void HorizontalMovementSystem::Set_m_HorizontalLimits(rt::Vec2 _value) {
    Tuning().m_RunnerHorizontalLimits = _value;
}
bool HorizontalMovementSystem::m_RotateActive() {
    return Tuning().m_RunnerRotateActive;
}
void HorizontalMovementSystem::Set_m_RotateActive(bool _value) {
    Tuning().m_RunnerRotateActive = _value;
}
float HorizontalMovementSystem::m_RotateSpeed() {
    return Tuning().m_RunnerRotateSpeed;
}
void HorizontalMovementSystem::Set_m_RotateSpeed(float _value) {
    Tuning().m_RunnerRotateSpeed = _value;
}
float HorizontalMovementSystem::m_MaxRotateAngle() {
    return Tuning().m_RunnerRotateAngle;
}
void HorizontalMovementSystem::Set_m_MaxRotateAngle(float _value) {
    Tuning().m_RunnerRotateAngle = _value;
}

void HorizontalMovementSystem::on_enabled() {
    rt::GestureSource* gestures = Gestures();
    if (!gestures) return;
    // Every finger steers, over the UI or not: the joystick screen covers the play area.
    m_GestureListener = gestures->add_gesture_listener(
        [this](const std::vector<rt::Finger>& _fingers) { OnGesture(_fingers); }, this);
    m_FingerUpListener = gestures->add_finger_up_listener(
        [this](const rt::Finger& _finger) { OnFingerUp(_finger); }, this);
}

// Both callbacks capture this, so they must be removed before the component goes away.
void HorizontalMovementSystem::on_disabled() {
    if (rt::GestureSource* gestures = Gestures()) {
        gestures->remove_listener(m_GestureListener);
        gestures->remove_listener(m_FingerUpListener);
    }
    m_GestureListener = 0;
    m_FingerUpListener = 0;
}

void HorizontalMovementSystem::OnGesture(const std::vector<rt::Finger>& _fingers) {
    if (_fingers.empty()) return;
    const float d = _fingers.front().delta.x;
    // With a move speed of 5, a 20-pixel drag adds 5 * 0.01 * 20 = 1 unit to the target.
    HorizontalPos += m_HorizontalMoveSpeed() * 0.01f * d;
    const rt::Vec2 limits = m_HorizontalLimits();
    if (HorizontalPos < limits.x)
        HorizontalPos = limits.x;
    else if (HorizontalPos > limits.y)
        HorizontalPos = limits.y;
    // Rotate uses only the sign of this value, so a fast drag tilts no further than a slow one.
    if (m_RotateActive()) RotationY = d;
}

void HorizontalMovementSystem::OnFingerUp(const rt::Finger&) {
    RotationY = 0.0f;
}

void HorizontalMovementSystem::on_frame() {
    if (!m_Active) return;
    Move();
    if (m_RotateActive()) Rotate();
    // Also levels the runner when no finger-up call arrived. It follows Rotate, so the cleared
    // value takes effect on the next frame.
    rt::GestureSource* gestures = Gestures();
    if (!gestures || gestures->fingers_down() == 0) RotationY = 0.0f;
}

void HorizontalMovementSystem::Move() {
    rt::Object* container = m_MovementContainer.get();
    if (!container) return;
    const rt::Vec3 p = container->transform().local_position();
    currentPos = p;
    // A fixed share of the gap per frame, whatever the frame's length.
    const float t = std::clamp(m_HorizontalSmoothing(), 0.0f, 1.0f);
    // With a share of 0.2 and a gap of 1, the first frame moves 0.2 and the second 0.16. Writing y
    // back unchanged keeps a height set by a jump.
    container->transform().set_local_position({p.x + (HorizontalPos - p.x) * t, p.y, p.z});
}

void HorizontalMovementSystem::Rotate() {
    rt::Object* container = m_RotationContainer.get();
    if (!container) return;
    rt::Transform& tr = container->transform();
    const rt::Vec3 euler = tr.local_euler_angles();
    const float a = euler.y;
    float target = 0.0f;
    if (RotationY < 0.0f)
        target = -m_MaxRotateAngle();
    else if (RotationY > 0.0f)
        target = m_MaxRotateAngle();
    // The upper bound stops a long frame from swinging past the target.
    const float t = std::clamp(m_RotateSpeed() * rt::Time::delta_time(), 0.0f, 1.0f);
    // The shorter way round to the target.
    float delta = (target - a) - std::floor((target - a) / 360.0f) * 360.0f;
    delta = std::clamp(delta, 0.0f, 360.0f);
    // From 350 to 10 degrees the raw gap of -340 wraps to 20 and stays. From 10 to -20 it wraps to
    // 330, which becomes -30 here.
    if (delta > 180.0f) delta -= 360.0f;
    tr.set_local_euler_angles({euler.x, a + delta * t, euler.z});
}

}  // namespace Vantorel::RunnerGenerator
