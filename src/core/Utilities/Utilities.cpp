/*
 * Turns numbers into short text, runs delayed calls and tweens, and does small vector, camera and
 * transform sums. Both number formatters take the same path: Magnitude picks a power of 1000,
 * Scaled divides by it, and the suffix table supplies the letter. The delayed call and the tweens
 * are coroutines handed to RoutineStarter, which gives back the handle. The class keeps no state
 * of its own; camera, screen and random values are read from the engine on each call.
 */
#include "core/Utilities/Utilities.h"

#include <chrono>
#include <cmath>

#include "core/RoutineStarter.h"

namespace Vantorel::Core::Utilities {

namespace {

// Indexed by the result of Magnitude, so kMaxMagnitude must stay the last index: a longer table
// needs both changed.
const char* const kSuffixes[] = {"", "K", "M", "B", "T", "Q"};
constexpr int kMaxMagnitude = 5;

// Thousands magnitude, computed in 32-bit floats; NaN (negative input) counts as 0, and so
// does Infinity, which then reads as itself.
int Magnitude(float value) {
    // The logarithm of 0 is minus infinity, so 0 is answered before it is taken.
    if (value == 0.0f) return 0;
    // 1500 gives 3.18 / 3 = 1.06, cut to 1 (K); 2500000 gives 6.4 / 3 = 2.13, cut to 2 (M).
    float m = std::log10(value) / 3.0f;
    if (!std::isfinite(m)) return 0;
    // Past the table (about 10^18) the largest suffix carries a bigger number; below
    // 0.001 the value is shown as it is. Clamped before the cast, which must stay in range.
    return static_cast<int>(std::clamp(m, 0.0f, static_cast<float>(kMaxMagnitude)));
}

float Scaled(float value, int magnitude) {
    // With magnitude 2 the divisor is 10^6, so 2500000 becomes 2.5.
    return value / static_cast<float>(std::pow(10.0f, static_cast<float>(3 * magnitude)));
}

enum TweenKind { kMove = 0, kLocalMove = 1, kLocalScale = 2 };

}  // namespace

std::int64_t Utilities::Truncate(float _value) {
    constexpr float kLimit = 9.2233715e18f;  // the largest float below 2^63
    // NaN passes through std::clamp unchanged, and casting it or an out-of-range float to an
    // integer is undefined.
    if (std::isnan(_value)) return 0;
    return static_cast<std::int64_t>(std::clamp(_value, -kLimit, kLimit));
}

std::string Utilities::GetPrettyValue(std::int64_t _number) {
    float value = static_cast<float>(_number);
    int m = Magnitude(value);
    return rt::format_number(Scaled(value, m), "0.#") + kSuffixes[m];
}

std::string Utilities::GetPrettyValue(float _number) {
    int m = Magnitude(_number);
    float v = Scaled(_number, m);
    return rt::format_number(v, m == 0 ? "#" : "0.#") + kSuffixes[m];
}

rt::RoutineHandle Utilities::DelayedCall(float delay, std::function<void()> _action) {
    return RoutineStarter::Start(DODelayedCall(delay, std::move(_action)), "Delayed Call");
}

// Both parameters are taken by value: the coroutine keeps them in its frame, so the action is
// still there after the caller has returned. An empty action is allowed.
rt::Routine Utilities::DODelayedCall(float delay, std::function<void()> _action) {
    co_await rt::WaitSeconds{delay};
    if (_action) _action();
}

double Utilities::SystemTimeInMilliseconds() {
    using namespace std::chrono;
    // Wall-clock time, which can jump when the system clock is set. A double holds whole
    // milliseconds exactly up to 2^53.
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

float Utilities::WorldHeight() {
    rt::Camera* camera = rt::Camera::main();
    // The orthographic size is half the view's height, so size 5 gives 10 units.
    return camera ? camera->orthographic_size * 2.0f : 0.0f;
}

float Utilities::WorldWidth() {
    rt::Camera* camera = rt::Camera::main();
    return camera ? camera->orthographic_size * 2.0f * camera->aspect() : 0.0f;
}

void Utilities::ChangeMaterial(rt::Renderer& target, rt::Material* _mat, int index) {
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0) return;
    target.set_shared_material(static_cast<std::size_t>(index), _mat);
}

float Utilities::XScale() {
    // A screen 540 wide gives 0.5; YScale does the same with the height and 1920.
    return rt::Engine::current().input().screen_size().x / 1080.0f;
}
float Utilities::YScale() {
    return rt::Engine::current().input().screen_size().y / 1920.0f;
}

rt::Vec3 Utilities::Vector3Clamp(rt::Vec3 p, rt::Vec3 lo, rt::Vec3 hi) {
    // Each lo must not exceed its hi, or std::clamp is undefined.
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

rt::Vec3 Utilities::EulerAngleClamp(rt::Vec3 p, rt::Vec3 lo, rt::Vec3 hi) {
    // Angles above 180 are read as negative turns: with limits -30 to 30, 350 becomes -10 and
    // stays there instead of being cut to 30. Only one turn is taken off, so angles are expected
    // below 360.
    auto signed_angle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
    return {std::clamp(signed_angle(p.x), lo.x, hi.x), std::clamp(signed_angle(p.y), lo.y, hi.y),
            std::clamp(signed_angle(p.z), lo.z, hi.z)};
}

void Utilities::LerpPosition(rt::Transform& t, rt::Vec3 target, float f) {
    t.set_position(rt::lerp(t.position(), target, rt::clamp01(f)));
}

void Utilities::LerpLocalPosition(rt::Transform& t, rt::Vec3 target, float f) {
    t.set_local_position(rt::lerp(t.local_position(), target, rt::clamp01(f)));
}

void Utilities::LerpLocalRotation(rt::Transform& t, rt::Vec3 euler, float f) {
    // Blends the three angles as plain numbers, while LerpRotation blends quaternions.
    t.set_local_euler_angles(rt::lerp(t.local_euler_angles(), euler, rt::clamp01(f)));
}

void Utilities::LerpRotation(rt::Transform& t, rt::Vec3 euler, float f) {
    t.set_rotation(rt::slerp(t.rotation(), rt::Quat::euler(euler), f));
}

rt::Vec3 Utilities::RandomVector3(rt::Vec3 lo, rt::Vec3 hi) {
    rt::Random& r = rt::Engine::current().random();
    // Drawn in x, y, z order, which decides the random number each axis gets.
    float x = r.range(lo.x, hi.x);
    float y = r.range(lo.y, hi.y);
    float z = r.range(lo.z, hi.z);
    return {x, y, z};
}

rt::Vec3 Utilities::EditAxis(rt::Vec3 v, Axis axis, float value) {
    switch (axis) {
        case Axis::x:
            v.x = value;
            break;
        case Axis::y:
            v.y = value;
            break;
        case Axis::z:
            v.z = value;
            break;
    }
    return v;
}

void Utilities::SetGlobalSpace(rt::Transform& t, rt::Vec3 globalScale) {
    // With the local scale at one, lossy_scale gives what the parents contribute. Under a parent
    // scaled by 2, a wanted 3 becomes a local 1.5.
    t.set_local_scale(rt::Vec3::one());
    rt::Vec3 s = t.lossy_scale();
    // An axis the parents flatten to almost zero cannot be divided out, so it takes the wanted
    // scale directly.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    t.set_local_scale({div(globalScale.x, s.x), div(globalScale.y, s.y), div(globalScale.z, s.z)});
}

rt::Routine Utilities::Tween(rt::Ref<rt::Object> target, int kind, rt::Vec3 from, rt::Vec3 to,
                             float duration, std::function<void()> onComplete) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Looked up again every frame, as the object may be destroyed while the tween waits. The
        // tween then ends without calling onComplete.
        rt::Object* o = target.get();
        if (!o) co_return;
        // From 0 to 10 over 2 seconds, 0.5 seconds in gives 2.5.
        rt::Vec3 v = from + (to - from) * rt::clamp01(elapsed / duration);
        if (kind == kMove)
            o->transform().set_position(v);
        else if (kind == kLocalMove)
            o->transform().set_local_position(v);
        else
            o->transform().set_local_scale(v);
        elapsed += rt::Time::delta_time();
        co_await rt::NextFrame{};
    }
    if (onComplete) onComplete();
}

rt::RoutineHandle Utilities::DOMove(rt::Object& target, rt::Vec3 to, float duration,
                                    std::function<void()> done) {
    // The start position is read here, when the call is made, and stays fixed for the whole tween.
    return RoutineStarter::Start(
        Tween(&target, kMove, target.transform().position(), to, duration, std::move(done)),
        "Move");
}

rt::RoutineHandle Utilities::DOLocalMove(rt::Object& target, rt::Vec3 to, float duration,
                                         std::function<void()> done) {
    return RoutineStarter::Start(Tween(&target, kLocalMove, target.transform().local_position(), to,
                                       duration, std::move(done)),
                                 "Local Move");
}

rt::RoutineHandle Utilities::DOLocalScale(rt::Object& target, rt::Vec3 to, float duration,
                                          std::function<void()> done) {
    return RoutineStarter::Start(Tween(&target, kLocalScale, target.transform().local_scale(), to,
                                       duration, std::move(done)),
                                 "Local Scale");
}

rt::RoutineHandle Utilities::DOLocalScale(rt::Object& target, rt::Vec3 from, rt::Vec3 to,
                                          float duration, std::function<void()> done) {
    return RoutineStarter::Start(Tween(&target, kLocalScale, from, to, duration, std::move(done)),
                                 "Local Scale");
}

}  // namespace Vantorel::Core::Utilities
