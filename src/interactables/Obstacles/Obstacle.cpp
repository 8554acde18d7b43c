#include "interactables/Obstacles/Obstacle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "runner/Runner.h"
#include "runner/Systems/HorizontalMovementSystem.h"
#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

void Obstacle::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Runner* runner = Runner::Find();
    if (!runner) return;
    if (runner->m_State == Runner::State::Finish) {
        if (Managers::GameManager* game = Managers::GameManager::Instance()) game->CompleteLevel();
    } else {
        const int knocks = runner->m_JumpBackCount;
        runner->JumpBack();
        if (runner->m_JumpBackCount != knocks) {
            DeflectRunner(*runner);
            start_routine(IE_StandAgain(), "IE_StandAgain");
        }
    }
}

namespace {
// How far the runner's middle keeps from an obstacle's side: its body with the gun, and a hair.
constexpr float kClearance = 0.8f;
}  // namespace

void Obstacle::DeflectRunner(Runner& _runner) const {
    // Standing again, the obstacle would stop a runner that does not steer for good: the
    // knock-back throws it to the nearer side that clears it, when the road has room there.
    HorizontalMovementSystem* steering = _runner.m_HorizontalMovementSystem.get();
    if (!steering) return;
    const rt::Transform& path = _runner.transform();
    const rt::Vec3 across = path.right();
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (const rt::Ref<rt::Collider>& ref : m_Colliders) {
        const auto* box = dynamic_cast<const rt::BoxCollider*>(ref.get());
        if (!box) continue;
        const rt::Transform& t = box->transform();
        const rt::Vec3 scale = t.lossy_scale();
        const rt::Vec3 size = box->size();
        const float reach =
            std::fabs(rt::dot(t.transform_direction(rt::Vec3::right()), across)) *
                std::fabs(size.x * scale.x) * 0.5f +
            std::fabs(rt::dot(t.transform_direction(rt::Vec3::up()), across)) *
                std::fabs(size.y * scale.y) * 0.5f +
            std::fabs(rt::dot(t.transform_direction(rt::Vec3::forward()), across)) *
                std::fabs(size.z * scale.z) * 0.5f;
        const float middle = rt::dot(t.transform_point(box->center()) - path.position(), across);
        low = std::min(low, middle - reach);
        high = std::max(high, middle + reach);
    }
    if (!(low <= high)) return;
    const float at = steering->HorizontalPos;
    const float left = low - kClearance;
    const float right = high + kClearance;
    if (at <= left || at >= right) return;
    const rt::Vec2 limits = HorizontalMovementSystem::m_HorizontalLimits();
    const bool leftFits = left >= limits.x;
    const bool rightFits = right <= limits.y;
    const bool preferLeft = at - low < high - at;
    if (leftFits && (preferLeft || !rightFits))
        steering->HorizontalPos = left;
    else if (rightFits)
        steering->HorizontalPos = right;
}

rt::Routine Obstacle::IE_StandAgain() {
    // Switched off by the touch, it would let the runner through once it came forward again.
    co_await rt::WaitSeconds{Runner::kJumpBackSeconds};
    if (m_State != State::Interacted || !BlocksAgain()) co_return;
    m_State = State::None;
    ToggleColliders(true);
}

void Obstacle::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Interactable::Damage(_bullet, _hitPoint);
    _bullet.Deactive();
}

void Obstacle::Break() {
    Interactable::Break();
}

}  // namespace Vantorel::RunnerGenerator
