#include "LinePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Collectibles/CollectibleSoldierCard.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleMovement.h"
#include "interactables/Obstacles/Obstacle.h"
#include "platform/physics/Collider.h"
#include "runner/Runner.h"
#include "shooting/EvolveCollectible.h"

namespace Vantorel::App {

namespace {

using RunnerGenerator::GateDefault;
using RunnerGenerator::Interactable;

constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr float kMaxLines = 1000.0f;
constexpr float kSwingStep = 1.0f / 60.0f;

// Hits the piece's health module still takes before it breaks; never for one that does not.
float HitsToBreak(const Interactable& _piece, float _damage) {
    const Game::ModuleDamageable* module = _piece.m_ModuleDamageable.get();
    if (!module || !module->m_UseModule) return kNever;
    using Health = Game::ModuleDamageable::HealthType;
    switch (module->m_HealhType) {
        case Health::Infinity:
            return kNever;
        case Health::Health:
            return module->m_Health / std::max(_damage, 0.01f);
        case Health::HitCount:
            return module->m_Health / std::max(module->m_HealthDecreaseValue, 0.01f);
    }
    return kNever;
}

// Half the piece's width across the road, from its first collider.
float HalfWidth(const Interactable& _piece) {
    for (const auto& ref : _piece.m_Colliders) {
        const rt::Collider* collider = ref.get();
        if (!collider) continue;
        const rt::Vec3 scale = collider->transform().lossy_scale();
        if (const auto* box = dynamic_cast<const rt::BoxCollider*>(collider))
            return 0.5f * std::abs(box->size().x * scale.x);
        if (const auto* sphere = dynamic_cast<const rt::SphereCollider*>(collider))
            return sphere->radius() * std::abs(scale.x);
        if (const auto* capsule = dynamic_cast<const rt::CapsuleCollider*>(collider))
            return capsule->radius() * std::abs(scale.x);
    }
    return 0.5f;
}

rt::Vec3 ColliderCentre(const Interactable& _piece) {
    for (const auto& ref : _piece.m_Colliders)
        if (const rt::Collider* collider = ref.get())
            return collider->transform().transform_point(collider->center());
    return _piece.transform().position();
}

// The year the layers that `_damage` breaks would give, front layer first.
float YearsGained(const Game::EvolveCollectible& _block, float _damage) {
    float years = 0.0f;
    for (int i = _block.whichLayer; i < static_cast<int>(_block.m_EvolveReward.size()); ++i) {
        const float health = _block.runnerStarted
                                 ? _block.LayerHealth(i)
                                 : (i < static_cast<int>(_block.m_Healths.size())
                                        ? _block.m_Healths[static_cast<size_t>(i)]
                                        : kNever);
        if (_damage < health) break;
        _damage -= std::max(health, 0.0f);
        years += _block.m_EvolveReward[static_cast<size_t>(i)];
    }
    return years;
}

}  // namespace

void LinePlanner::Scan(const RunnerGenerator::Runner& _runner) {
    m_Scanned = true;
    m_Pieces.clear();
    const rt::PathFollower* follower = _runner.m_PathFollower.get();
    const rt::SplinePath* path = follower ? follower->path() : nullptr;
    if (!path) return;
    if (const rt::Object* body = _runner.m_MovementContainer.get())
        if (const auto* capsule = body->get_component<rt::CapsuleCollider>())
            m_RunnerRadius = capsule->radius();
    for (Interactable* piece : rt::Engine::current().find_all<Interactable>()) {
        Piece p;
        if (dynamic_cast<GateDefault*>(piece))
            p.kind = Kind::Gate;
        else if (dynamic_cast<RunnerGenerator::CollectibleMoney*>(piece))
            p.kind = Kind::Coin;
        else if (dynamic_cast<RunnerGenerator::CollectibleSoldierCard*>(piece))
            p.kind = Kind::Card;
        else if (dynamic_cast<RunnerGenerator::Obstacle*>(piece))
            p.kind = Kind::Obstacle;
        else if (dynamic_cast<Game::EvolveCollectible*>(piece))
            p.kind = Kind::Evolve;
        else
            continue;  // effectors and crates: nothing to win or lose on them
        p.piece = rt::Ref<Interactable>(piece);
        p.start = ColliderCentre(*piece);
        const rt::PathHit hit = path->nearest(p.start);
        const rt::PathSample at = path->sample_at_distance(hit.distance);
        p.distance = hit.distance;
        p.right = at.right;
        p.side = rt::dot(p.start - at.position, at.right);
        p.half_width = HalfWidth(*piece);
        if (const Game::ModuleMovement* movement = piece->m_ModuleMovement.get();
            movement && movement->m_UseModule &&
            movement->m_StartType == Game::ModuleMovement::StartType::Enable) {
            for (const auto& action : movement->m_ActionList)
                if (action.m_Action == Game::ModuleMovement::ActionProperty::Action::MoveVertical) {
                    p.swings = true;
                    p.swing = action;
                }
        }
        m_Pieces.push_back(p);
    }
}

float LinePlanner::SideWhenMet(const Piece& _piece, float _seconds) const {
    const Interactable* piece = _piece.piece.get();
    const Game::ModuleMovement* movement = piece ? piece->m_ModuleMovement.get() : nullptr;
    if (!_piece.swings || !movement) return _piece.side;
    // Runs the swing forward to the moment the runner arrives, the way the module chose to turn
    // when it started (not the side the piece happens to be on now).
    using Game::ModuleMovement;
    const rt::Vec3 now = ColliderCentre(*piece);
    float x = now.x;
    float t = rt::Time::time();
    for (float left = movement->m_isActive ? _seconds : 0.0f; left > 0.0f; left -= kSwingStep) {
        const float dt = std::min(kSwingStep, left);
        t += dt;
        const float target =
            ModuleMovement::SwingTarget(_piece.swing, t, movement->m_SwingDirection);
        x += (target - x) * std::clamp(dt * ModuleMovement::kFollow, 0.0f, 1.0f);
    }
    const rt::Vec3 moved = now + rt::Vec3{x - now.x, 0.0f, 0.0f};
    return _piece.side + rt::dot(moved - _piece.start, _piece.right);
}

float LinePlanner::Value(const Piece& _piece, const GunView& _gun, float _ahead,
                         float _speed) const {
    const Interactable* piece = _piece.piece.get();
    // Bullets reach what is within range; the hits the runner's line can count on.
    const float speed = _ahead > 0.0f ? _speed : 1.0f;
    const float in_range = std::min(std::max(_ahead, 0.0f), _gun.range) / std::max(speed, 0.1f);
    const float shots = m_Weights.shots_per_rate * _gun.fire_rate * in_range;
    switch (_piece.kind) {
        case Kind::Coin: {
            const auto* coin = static_cast<const RunnerGenerator::CollectibleMoney*>(piece);
            return m_Weights.coin * static_cast<float>(coin->m_Money);
        }
        case Kind::Card:
            return m_Weights.card;
        case Kind::Obstacle:
            if (shots * m_Weights.sure_share >= HitsToBreak(*piece, _gun.damage)) return 0.0f;
            return -m_Weights.knock_back;
        case Kind::Evolve:
            return YearsGained(*static_cast<const Game::EvolveCollectible*>(piece),
                               shots * static_cast<float>(std::max(_gun.spread, 1)) *
                                   m_Weights.sure_share * _gun.damage) *
                   m_Weights.year;
        case Kind::Gate:
            break;
    }
    const auto* gate = static_cast<const GateDefault*>(piece);
    float hits = shots * static_cast<float>(std::max(_gun.spread, 1)) * m_Weights.sure_share;
    if (gate->m_UseLockObstacle) {
        // Only a lock the bullets break in time opens the gate; the rest of them raise it.
        const Interactable* lock = gate->m_LockObstacle.get();
        const float needed = lock ? HitsToBreak(*lock, _gun.damage) : kNever;
        if (hits < needed) return 0.0f;
        hits -= needed;
    }
    const float value = gate->m_Value + hits * _gun.damage;
    const auto* parameters = gate->Parameters();
    const float amount = std::abs(value * (parameters ? parameters->m_CollectMultiplier : 0.1f));
    if (gate->m_GateType == Data::GateType::FireRate) {
        const float after = value >= 0.0f ? std::min(_gun.fire_rate + amount, _gun.fire_rate_cap)
                                          : std::max(_gun.fire_rate - amount, 0.1f);
        return (after - _gun.fire_rate) * m_Weights.fire_rate;
    }
    const float after = value >= 0.0f ? _gun.range + amount : std::max(_gun.range - amount, 1.0f);
    return (after - _gun.range) * m_Weights.range;
}

float LinePlanner::Choose(const RunnerGenerator::Runner& _runner, const GunView& _gun,
                          rt::Vec2 _limits, float _held) {
    if (!m_Scanned) Scan(_runner);
    const rt::PathFollower* follower = _runner.m_PathFollower.get();
    if (!follower) return _held;
    const float here = follower->distance();
    const float speed = std::max(std::abs(follower->speed), 1.0f);
    if (_runner.m_State == RunnerGenerator::Runner::State::Finish)
        return ChooseInEnding(_gun, _limits, _held, here, speed);

    m_Meetings.clear();
    for (const Piece& p : m_Pieces) {
        const Interactable* piece = p.piece.get();
        if (!piece || piece->m_State != Interactable::State::None ||
            !piece->object().active_in_hierarchy())
            continue;
        // A piece is still being met while the runner's body overlaps it.
        const float ahead = p.distance - here;
        if (ahead < -m_Weights.behind || ahead > m_Weights.horizon) continue;
        const float seconds = std::max(ahead, 0.0f) / speed;
        const float value = Value(p, _gun, ahead, speed);
        if (value == 0.0f) continue;
        // The runner changes lines within a step or two, so only what is about to be met binds
        // the line; what lies farther on draws it (to shoot a gate up or an obstacle away).
        const float weight =
            ahead <= m_Weights.binding
                ? 1.0f
                : m_Weights.far / (1.0f + (ahead - m_Weights.binding) / m_Weights.half_weight_at);
        m_Meetings.push_back({&p, SideWhenMet(p, seconds), weight, value});
    }

    float best = _held;
    float best_score = -kNever;
    const float low = _limits.x, high = _limits.y;
    // Limits come from remote values: lines that are no numbers leave nothing to choose, and
    // the number of lines tried is held to what a road can hold before the cast.
    if (!std::isfinite(low) || !std::isfinite(high) || !(low <= high)) return _held;
    const float span = std::floor((high - low) / m_Weights.step);
    const int steps =
        std::isfinite(span) ? static_cast<int>(std::clamp(span, 1.0f, kMaxLines)) : 1;
    // Good pieces count only when the line goes well into them, bad ones as soon as it comes
    // near: the runner's smoothing and the pieces' edges leave no room for grazes.
    auto meets = [this](const Meeting& _m, float _x) {
        const float reach = _m.piece->half_width + m_RunnerRadius +
                            (_m.value > 0.0f ? -m_Weights.inside : m_Weights.clearance);
        return std::abs(_x - _m.side) < reach;
    };
    for (int i = 0; i <= steps; ++i) {
        const float x = low + (high - low) * static_cast<float>(i) / static_cast<float>(steps);
        float score = -m_Weights.stay * std::abs(x - _held);
        for (const Meeting& m : m_Meetings) {
            if (!meets(m, x)) continue;
            float value = m.value;
            // Of two related gates both touched on this line, the runner may take either.
            if (m.piece->kind == Kind::Gate) {
                const auto* gate = static_cast<const GateDefault*>(m.piece->piece.get());
                for (const Meeting& other : m_Meetings) {
                    if (&other == &m || other.piece->kind != Kind::Gate || !meets(other, x))
                        continue;
                    for (const auto& related : gate->m_RelatedGates)
                        if (related.get() == other.piece->piece.get())
                            value = std::min(value, other.value) * 0.5f;
                }
            }
            score += m.weight * value;
        }
        if (score > best_score + 1e-4f) {
            best_score = score;
            best = x;
        }
    }
    return best;
}

float LinePlanner::ChooseInEnding(const GunView& _gun, rt::Vec2 _limits, float _held, float _here,
                                  float _speed) const {
    const float low = _limits.x, high = _limits.y;
    const int steps = std::max(1, static_cast<int>(std::floor((high - low) / m_Weights.step)));
    float best = _held;
    float best_score = -kNever;
    for (int i = 0; i <= steps; ++i) {
        const float x = low + (high - low) * static_cast<float>(i) / static_cast<float>(steps);
        float clear = m_Weights.ending_horizon;
        for (const Piece& p : m_Pieces) {
            const Interactable* piece = p.piece.get();
            if (p.kind != Kind::Obstacle || !piece || piece->m_State != Interactable::State::None ||
                !piece->object().active_in_hierarchy())
                continue;
            const float ahead = p.distance - _here;
            if (ahead < -m_Weights.behind || ahead >= clear) continue;
            if (std::abs(x - p.side) >= p.half_width + m_RunnerRadius + m_Weights.clearance)
                continue;
            // Bullets from this line reach this piece alone; one they break in time is no wall.
            const float in_range = std::min(std::max(ahead, 0.0f), _gun.range) / _speed;
            const float shots = m_Weights.shots_per_rate * _gun.fire_rate * in_range;
            if (shots * m_Weights.sure_share >= HitsToBreak(*piece, _gun.damage)) continue;
            clear = std::max(ahead, 0.0f);
        }
        const float score = clear - m_Weights.stay * std::abs(x - _held);
        if (score > best_score + 1e-4f) {
            best_score = score;
            best = x;
        }
    }
    return best;
}

}  // namespace Vantorel::App
