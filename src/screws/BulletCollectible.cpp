/*
 * Runs a screwed-down block from its setup to its flight to the gun. While screws remain, Damage
 * starts two timed chains per hit: ReleaseScrew frees the joint and lowers the count, and the
 * longer IE_ScrewOut then drops loose pieces and lowers the marker. With no screws left, Damage
 * raises the value instead, and OnInteraction can send the block to the conveyor. The chains share
 * m_ObstacleHitCount, pendingScrews and currentTargetY, so their delays and the order of updates
 * matter.
 */
#include "screws/BulletCollectible.h"

#include <algorithm>
#include <string>

#include "core/Utilities/Utilities.h"
#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel {

using Core::Utilities::Utilities;
using Managers::GameManager;
using RunnerGenerator::Runner;
using RunnerGenerator::RunnerShooterController;

namespace {

// Treats an index outside the list like an empty reference, so callers need only one null check
// when content lists are shorter than expected.
template <class T>
T* At(const std::vector<rt::Ref<T>>& _list, int _index) {
    if (_index < 0 || _index >= static_cast<int>(_list.size())) return nullptr;
    return _list[static_cast<size_t>(_index)].get();
}

}  // namespace

// Run-time state such as pendingScrews and currentTargetY is left out; SetupObstacles and the hit
// handling derive it from the listed fields.
void BulletCollectible::Reflect(rt::Fields<BulletCollectible>& f) {
    f.include<RunnerGenerator::Interactable>();
    f.field("m_Preset", &BulletCollectible::m_Preset);
    f.field("m_ValueText", &BulletCollectible::m_ValueText);
    f.field("m_Rocket", &BulletCollectible::m_Rocket);
    f.field("m_MeshRenderer", &BulletCollectible::m_MeshRenderer);
    f.field("m_SimulationFeedback", &BulletCollectible::m_SimulationFeedback);
    f.field("m_TakeRewardFeedback", &BulletCollectible::m_TakeRewardFeedback);
    f.field("m_BulletParent", &BulletCollectible::m_BulletParent);
    f.field("m_BulletHolder", &BulletCollectible::m_BulletHolder);
    f.field("m_Obstacles", &BulletCollectible::m_Obstacles);
    f.field("m_BulletSpawnPoints", &BulletCollectible::m_BulletSpawnPoints);
    f.field("m_PieceJoints", &BulletCollectible::m_PieceJoints);
    f.field("m_Pieces", &BulletCollectible::m_Pieces);
    f.field("m_Platform", &BulletCollectible::m_Platform);
    f.field("m_Fractures", &BulletCollectible::m_Fractures);
    f.field("m_Screws", &BulletCollectible::m_Screws);
    f.field("m_Value", &BulletCollectible::m_Value);
    f.field("m_AddValue", &BulletCollectible::m_AddValue);
    f.field("m_ObstacleHitCount", &BulletCollectible::m_ObstacleHitCount);
    f.method("StopConveyor", &BulletCollectible::StopConveyor);
    f.method("IncreaseValue", &BulletCollectible::IncreaseValue);
}

// The count must be clamped before SetupObstacles computes list indices from it.
void BulletCollectible::on_started() {
    // More than eight screws would index past the lists.
    m_ObstacleHitCount = std::clamp(m_ObstacleHitCount, 0, kScrews);
    UpdateText();
    if (RunnerShooterController* gun = Runner::FindShooter()) weaponTarget = gun->m_RewardsTarget;
    SetupObstacles();
}

void BulletCollectible::UpdateText() {
    if (rt::TextLabel* text = m_ValueText.get()) text->set_text(rt::format_number(m_Value, "G3"));
}

void BulletCollectible::SetupObstacles() {
    const int c = m_ObstacleHitCount;
    if (c <= 0) return;
    // Layer k is needed once the count reaches 2k - 1. With 5 screws, layers 1 to 3 are shown and
    // the marker ends at spawn point 3; layer 3 is half full, so joint and screw 2 are taken out,
    // leaving 3 to 7.
    for (int k = 1; k <= kLayers && c >= 2 * k - 1; ++k) {
        if (rt::Object* layer = At(m_Obstacles, k - 1)) layer->set_active(true);
        rt::Object* marker = m_BulletParent.get();
        rt::Object* point = At(m_BulletSpawnPoints, k);
        if (marker && point) marker->transform().set_position(point->transform().position());
        currentTargetY = k;
        if (c == 2 * k - 1) {
            // An odd count: the top layer holds one screw.
            if (rt::HingeJoint* joint = At(m_PieceJoints, kScrews - 2 * k))
                rt::Engine::current().destroy(joint);
            if (rt::Object* screw = At(m_Screws, kScrews - 2 * k)) screw->set_active(false);
        }
    }
}

void BulletCollectible::on_frame() {
    // Runs once, on the first frame of play, and replaces the value set in content with the gun's
    // damage plus m_AddValue. Without a gun the old value stays, and the lookup is not tried
    // again.
    if (GameManager::IsPlaying() && !runnerStarted) {
        if (RunnerShooterController* gun = Runner::FindShooter())
            m_Value = gun->m_ShootData.m_Damage + m_AddValue;
        UpdateText();
        runnerStarted = true;
        CheckColor();
    }
    // takeReward makes this a one-time step. The new parent is set first because the flight heads
    // for the local origin, which is then the weapon target.
    if (goWeaponTarget && !takeReward) {
        if (rt::Object* target = weaponTarget.get()) object().set_parent(target, true);
        start_routine(IE_GoWeaponTarget());
        takeReward = true;
    }
}

void BulletCollectible::CheckColor() {
    const Data::ScrewColorPreset* preset = m_Preset.get();
    rt::MeshRenderer* body = m_MeshRenderer.get();
    Data::ApplyBandColor(body, preset, m_Value);
    // Must follow the band colour, which it overrides for values below zero.
    if (preset && body && m_Value < 0.0f)
        body->property_block().set_color(rt::kBaseColor, preset->m_NegativeColor);
}

void BulletCollectible::CheckColorScrew(float _value, rt::MeshRenderer* _meshRenderer) {
    Data::ApplyBandColor(_meshRenderer, m_Preset.get(), _value);
}

// While screws remain, a bullet only works on them: neither the base class handling nor the value
// increase is reached. The bullet is put away in every case.
void BulletCollectible::Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) {
    _bullet.Deactive();
    if (m_ObstacleHitCount != 0) {
        // A bullet arriving before the last hit's release takes the next screw; once every
        // screw left is on its way out, further bullets are only put away.
        const int index = kScrews - m_ObstacleHitCount + pendingScrews;
        // With 5 screws in, the first hit takes index 3, and a second one before the release takes
        // 8 - 5 + 1 = 4. With 1 screw left and 1 pending the index is 8, so nothing is left to
        // take.
        if (index >= kScrews) return;
        if (rt::Object* screw = At(m_Screws, index)) {
            if (rt::Object* model = screw->first_child())
                CheckColorScrew(_bullet.m_Value, model->get_component<rt::MeshRenderer>());
            if (rt::AutoRotation* spin = screw->get_component<rt::AutoRotation>())
                spin->set_enabled(true);
            start_routine(IE_ScrewOut(rt::Ref<rt::Object>(screw)));
        }
        // Counted even if the screw entry is empty, so that the joint release and the count still
        // advance for this hit.
        ++pendingScrews;
        rt::Ref<BulletCollectible> self(this);
        Utilities::DelayedCall(kJointReleaseDelay, [self] {
            if (BulletCollectible* block = self.get()) block->ReleaseScrew();
        });
        return;
    }
    Interactable::Damage(_bullet, _hitPoint);
    IncreaseValue(_bullet.m_Value);
}

// Lowers the pending and remaining counts together, so the index Damage computes for the next hit
// does not shift. With 5 screws and 1 pending, the next index is 4 both before and after the
// release.
void BulletCollectible::ReleaseScrew() {
    pendingScrews = std::max(pendingScrews - 1, 0);
    if (m_ObstacleHitCount <= 0) return;
    // Uses the count before it is lowered: with 5 screws in, joint 3 goes, the partner of the
    // screw that Damage took first.
    if (rt::HingeJoint* joint = At(m_PieceJoints, kScrews - m_ObstacleHitCount))
        rt::Engine::current().destroy(joint);
    ++hitCount;
    ++whichScrew;
    --m_ObstacleHitCount;
}

void BulletCollectible::IncreaseValue(float _value) {
    m_Value += _value;
    UpdateText();
    CheckColor();
}

// Slides the screw out along its local z axis, then hands it over to physics. The reference is
// checked again after each wait, since the screw may be destroyed in between.
rt::Routine BulletCollectible::IE_ScrewOut(rt::Ref<rt::Object> _target) {
    if (!_target) co_return;
    if (rt::Object* model = _target->first_child()) model->set_active(true);
    const rt::Vec3 start = _target->transform().local_position();
    const rt::Vec3 end = start + rt::Vec3{0.0f, 0.0f, -kScrewOutDepth};
    float elapsed = 0.0f;
    while (elapsed < kScrewOutDuration) {
        // Time advances before the position is set, so the last pass reaches a share of 1 and the
        // screw ends exactly at the full depth.
        elapsed += rt::Time::delta_time();
        rt::Object* t = _target.get();
        if (!t) co_return;
        t->transform().set_local_position(
            rt::lerp(start, end, std::clamp(elapsed / kScrewOutDuration, 0.0f, 1.0f)));
        co_await rt::NextFrame{};
    }
    // Has to wait until the joint is released, at 0.15 s against the 0.4 s slide; a piece that
    // still has its hinge would be skipped.
    CheckPieces();
    if (rt::Object* t = _target.get()) {
        if (rt::AutoRotation* spin = t->get_component<rt::AutoRotation>()) spin->set_enabled(false);
        // Until now the slide alone placed the screw; from here on the physics simulation moves
        // it.
        if (rt::Rigidbody* body = t->get_component<rt::Rigidbody>()) body->set_kinematic(false);
        if (rt::FeedbackPlayer* feedback = t->get_component<rt::FeedbackPlayer>()) feedback->play();
        t->set_parent(nullptr, true);
    }
    // Zero means the marker already stands at the lowest point, so later screws no longer move it.
    if (currentTargetY > 0) {
        // The release 0.15 s after the hit has run by now.
        currentTargetY = (m_ObstacleHitCount + 1) / 2;
        if (rt::Object* point = At(m_BulletSpawnPoints, currentTargetY))
            start_routine(IE_DropBullet(rt::Ref<rt::Object>(point)));
    }
}

rt::Routine BulletCollectible::IE_DropBullet(rt::Ref<rt::Object> _point) {
    rt::Object* marker = m_BulletParent.get();
    if (!marker || !_point) co_return;
    rt::Ref<rt::Object> markerRef(marker);
    const rt::Vec3 start = marker->transform().position();
    // Only the height comes from the spawn point; x and z stay where the marker is. The end is
    // fixed here, so later movement of the point is not followed.
    const rt::Vec3 end{start.x, _point->transform().position().y, start.z};
    float elapsed = 0.0f;
    while (elapsed < kDropBulletDuration) {
        elapsed += rt::Time::delta_time();
        rt::Object* m = markerRef.get();
        if (!m) co_return;
        m->transform().set_position(
            rt::lerp(start, end, std::clamp(elapsed / kDropBulletDuration, 0.0f, 1.0f)));
        co_await rt::NextFrame{};
    }
}

// Finds the pieces without a hinge and swaps their intact platform part for its fractures. Pieces,
// platform parts and fractures are matched by index, so the three lists must keep the same order.
void BulletCollectible::CheckPieces() {
    rt::Random& random = rt::Engine::current().random();
    for (int i = 0; i < static_cast<int>(m_Pieces.size()); ++i) {
        CollectiblePiece* piece = At(m_Pieces, i);
        if (!piece || piece->object().get_component<rt::HingeJoint>()) continue;
        // A piece without a hinge is met again on every later call; isDrop keeps its feedback to a
        // single play.
        if (!piece->isDrop) {
            if (rt::FeedbackPlayer* feedback = piece->object().get_component<rt::FeedbackPlayer>())
                feedback->play();
            piece->isDrop = true;
        }
        if (rt::Object* intact = At(m_Platform, i)) intact->set_active(false);
        rt::Object* fractures = At(m_Fractures, i);
        if (!fractures) continue;
        fractures->set_active(true);
        for (int c = 0; c < fractures->transform().child_count(); ++c) {
            rt::Object& fragment = fractures->transform().child(c)->object();
            // Each fragment draws its own sideways push, so the parts scatter instead of moving as
            // one; the upward push is the same for all of them.
            const float sideways = static_cast<float>(random.range(-300, 400));
            if (rt::Rigidbody* body = fragment.get_component<rt::Rigidbody>())
                body->add_force({sideways, 100.0f, 0.0f}, rt::ForceMode::ContinuousForce);
            if (rt::FeedbackPlayer* feedback = fragment.get_component<rt::FeedbackPlayer>())
                feedback->play();
        }
    }
}

void BulletCollectible::OnInteraction(rt::Collider& _collider) {
    // Switched off before the checks, so a block that is still screwed down or has no positive
    // value stays in place but no longer collides through this box.
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    if (m_ObstacleHitCount > 0 || m_Value <= 0.0f) return;
    if (rt::Object* rocket = m_Rocket.get()) {
        // The order matters: the parent is read while the rocket still has one, and the cargo
        // moves up to it before the rocket is detached. Otherwise the cargo would leave the block
        // along with the rocket.
        rt::Transform* parent = rocket->transform().parent();
        if (rt::Object* cargo = rocket->first_child())
            cargo->set_parent(parent ? &parent->object() : nullptr, true);
        rocket->set_parent(nullptr, true);
    }
    Interactable::OnInteraction(_collider);
    start_routine(IE_GoConveyor());
}

// Moves the block to the conveyor's fixed x and y, ending 13 units further along z than it
// started, and then leaves it to a constant force.
rt::Routine BulletCollectible::IE_GoConveyor() {
    const rt::Vec3 start = transform().position();
    const rt::Vec3 end{kConveyorX, kConveyorY, start.z + kConveyorAhead};
    float time = 0.0f;
    while (time < kMoveDuration) {
        // The factor 2 is 1 / kMoveDuration, so the two must change together.
        transform().set_position(rt::lerp(start, end, std::clamp(time * 2.0f, 0.0f, 1.0f)));
        time += rt::Time::delta_time();
        co_await rt::NextFrame{};
    }
    if (rt::MeshRenderer* body = m_MeshRenderer.get())
        body->transform().set_local_scale(rt::Vec3::one());
    if (rt::Object* holder = m_BulletHolder.get())
        holder->transform().set_local_scale(rt::Vec3::one() * kHolderScale);
    object().add_component<rt::ConstantForce>()->force = {0.0f, 0.0f, kConveyorForce};
    // The box has been off since OnInteraction and only returns once the block has been moved
    // over.
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(true);
}

void BulletCollectible::StopConveyor() {
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(true);
}

void BulletCollectible::GoSimulationTarget(rt::Object* _target) {
    start_routine(IE_GoSimulationTarget(rt::Ref<rt::Object>(_target)));
}

// Reads the target's position once at the start, so the block flies to that point even if the
// target moves on.
rt::Routine BulletCollectible::IE_GoSimulationTarget(rt::Ref<rt::Object> _target) {
    if (!_target) co_return;
    const rt::Vec3 start = transform().position();
    const rt::Vec3 end = _target->transform().position();
    float time = 0.0f;
    while (time < kMoveDuration) {
        transform().set_position(rt::lerp(start, end, std::clamp(time * 2.0f, 0.0f, 1.0f)));
        time += rt::Time::delta_time();
        co_await rt::NextFrame{};
    }
    if (rt::Object* rocket = m_Rocket.get())
        rocket->transform().set_local_scale(rt::Vec3::one() * kHolderScale);
    // The loop stops short of the end: with frames of 0.125 s its last write is at 0.375 s, or
    // 0.75 of the way. This line closes the rest.
    transform().set_position(end);
}

// Eases toward the parent's origin, starting each frame from the current position rather than a
// stored start. The share of the remaining gap grows with time, from 0 at first to a sixth after 1
// s and nearly a third at the end, so the path depends on the frame rate.
rt::Routine BulletCollectible::IE_GoWeaponTarget() {
    float time = 0.0f;
    while (time < kWeaponFlightTime) {
        transform().set_local_position(rt::lerp(transform().local_position(), rt::Vec3{},
                                                std::clamp(time / 6.0f, 0.0f, 1.0f)));
        time += rt::Time::delta_time();
        co_await rt::NextFrame{};
    }
}

}  // namespace Vantorel
