/*
 * Turns bullet hits into a chain of delayed steps: Damage sends a screw out and books
 * ReleaseScrew, which destroys that screw's joints and books two CheckReward passes, and a pass
 * that ends with no pieces books Finish. Finish and OnInteraction both lead to IE_GoWeaponTarget,
 * which hands m_Value to the gun. The steps share the cursors hitCount and whichScrew, the count
 * of releases still due, and isFinish, which closes the gate. Delayed calls hold a rt::Ref and
 * look the gate up again when they fire, so a gate destroyed in the meantime is skipped.
 */
#include "screws/SpecialGate.h"

#include <algorithm>
#include <string>

#include "core/Utilities/Utilities.h"
#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::Game {

using Core::Utilities::Utilities;
using Managers::GameManager;
using RunnerGenerator::Runner;
using RunnerGenerator::RunnerShooterController;

namespace {

// Calls a method of the gate by name after a delay, as long as the gate lives.
void CallLater(SpecialGate& _gate, const char* _method, float _delay) {
    // The lambda keeps the method name as a bare pointer, so callers must pass text that outlives
    // the delay, such as the literals in ReleaseScrew.
    rt::Ref<SpecialGate> self(&_gate);
    Utilities::DelayedCall(_delay, [self, _method] {
        if (SpecialGate* gate = self.get()) rt::call_method(*gate, _method);
    });
}

}  // namespace

// The run-time cursors and flags are not listed here. CheckReward has to stay registered, because
// ReleaseScrew reaches it by name through CallLater.
void SpecialGate::Reflect(rt::Fields<SpecialGate>& f) {
    f.include<RunnerGenerator::Gate>();
    f.field("m_ValueText", &SpecialGate::m_ValueText);
    f.field("m_Pieces", &SpecialGate::m_Pieces);
    f.field("m_PieceJoints", &SpecialGate::m_PieceJoints);
    f.field("m_Screws", &SpecialGate::m_Screws);
    f.field("m_Preset", &SpecialGate::m_Preset);
    f.field("m_FinishFeedbacks", &SpecialGate::m_FinishFeedbacks);
    f.field("m_NoRewardFeedbacks", &SpecialGate::m_NoRewardFeedbacks);
    f.field("m_InteractionFeedbacks", &SpecialGate::m_InteractionFeedbacks);
    f.field("m_DamageFeedbacks", &SpecialGate::m_DamageFeedbacks);
    f.field("m_RewardBullet", &SpecialGate::m_RewardBullet);
    f.field("m_AddValue", &SpecialGate::m_AddValue);
    f.field("m_Value", &SpecialGate::m_Value);
    f.method("CheckReward", &SpecialGate::CheckReward);
    f.method("UpdateGateElements", &SpecialGate::UpdateGateElements);
}

rt::MeshRenderer* SpecialGate::RewardBulletRenderer() const {
    rt::Object* bullet = m_RewardBullet.get();
    return bullet ? bullet->get_component_in_children<rt::MeshRenderer>() : nullptr;
}

// The gun's target and label pool are copied once. Without a gun at this point both stay empty,
// and IE_GoWeaponTarget then shows no label.
void SpecialGate::on_started() {
    UpdateGateElements();
    RunnerShooterController* gun = Runner::FindShooter();
    if (gun) weaponTarget = gun->m_RewardsTarget;
    CheckColorBullet(m_Value, RewardBulletRenderer());
    if (gun) m_TextPooler = gun->m_RewardTextPooler;
}

// The body runs once, on the first frame in which the game is playing, and replaces whatever
// m_Value held before. A gun damage of 3 with m_AddValue at -5 starts the gate at -2.
void SpecialGate::on_frame() {
    if (runnerStarted) return;
    if (!GameManager::IsPlaying()) return;
    const RunnerShooterController* gun = Runner::FindShooter();
    m_Value = (gun ? gun->m_ShootData.m_Damage : 0.0f) + m_AddValue;
    if (rt::TextLabel* text = m_ValueText.get()) text->set_text(rt::format_number(m_Value, "G3"));
    CheckColorBullet(m_Value, RewardBulletRenderer());
    runnerStarted = true;
}

void SpecialGate::UpdateGateElements() {
    if (rt::TextLabel* text = m_ValueText.get()) text->set_text(rt::format_number(m_Value, "G4"));
}

void SpecialGate::CheckColor(float _value, rt::MeshRenderer* _meshRenderer) {
    Data::ApplyBandColor(_meshRenderer, m_Preset.get(), _value);
}

void SpecialGate::CheckColorBullet(float _value, rt::MeshRenderer* _meshRenderer) {
    Data::ApplyBandColor(_meshRenderer, m_Preset.get(), _value);
    const Data::ScrewColorPreset* preset = m_Preset.get();
    // Written after the band colour so that it wins for values below zero; zero itself keeps the
    // band colour.
    if (preset && _meshRenderer && _value < 0.0f)
        _meshRenderer->property_block().set_color(rt::kBaseColor, preset->m_NegativeColor);
}

void SpecialGate::CheckColorText(rt::TextLabel* _text, float _value) {
    const Data::ScrewColorPreset* preset = m_Preset.get();
    if (!_text || !preset) return;
    // When the preset has no band colour for the value, the label keeps the colour it has, unless
    // the value is negative.
    if (std::optional<rt::Color> color = preset->BandColor(_value)) _text->color = *color;
    if (_value < 0.0f) _text->color = preset->m_NegativeColor;
}

// The bullet is put away before any check, so it is used up even when the gate has no screw left
// to give.
void SpecialGate::Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 /*_hitPoint*/) {
    _bullet.Deactive();
    // A bullet arriving before the last hit's release takes the next screw and its joints.
    const int joints = hitCount + JointsPerScrew() * pendingScrews;
    const int screwIndex = whichScrew + pendingScrews;
    // With two joints per screw, hitCount 2, whichScrew 1 and one release pending, joints is 4 and
    // screwIndex is 2, so this hit needs at least five joints and three screws in the lists.
    // Otherwise it changes nothing on the gate.
    if (static_cast<int>(m_PieceJoints.size()) < joints + 1) return;
    if (screwIndex >= static_cast<int>(m_Screws.size())) return;
    if (rt::Object* screw = m_Screws[static_cast<size_t>(screwIndex)].get()) {
        // The bullet's value, not the gate's, picks the colour of the screw model that IE_ScrewOut
        // switches on.
        if (rt::Object* model = screw->first_child())
            CheckColor(_bullet.m_Value, model->get_component<rt::MeshRenderer>());
        start_routine(IE_ScrewOut(rt::Ref<rt::Object>(screw)));
        if (rt::AutoRotation* spin = screw->get_component<rt::AutoRotation>())
            spin->set_enabled(true);
    }
    if (rt::FeedbackPlayer* feedback = m_DamageFeedbacks.get()) feedback->play();
    // Counted even when the screw reference is empty, so the joints of that slot are still
    // released and the next hit moves on.
    ++pendingScrews;
    rt::Ref<SpecialGate> self(this);
    Utilities::DelayedCall(kReleaseDelay, [self] {
        if (SpecialGate* gate = self.get()) gate->ReleaseScrew();
    });
}

// Advances both cursors by one screw while pendingScrews drops by one, so the slot a new hit would
// take stays the same: 2 + 2 * 1 is 4 before a release, and 4 + 2 * 0 is 4 after it. The clamps
// stop the cursors at the ends of the lists.
void SpecialGate::ReleaseScrew() {
    pendingScrews = std::max(pendingScrews - 1, 0);
    const int count = static_cast<int>(m_PieceJoints.size());
    // Destroyed joints keep their places in the list, because hitCount is an index into it and
    // erasing entries would shift the joints of later screws.
    for (int j = hitCount; j < hitCount + JointsPerScrew() && j < count; ++j)
        if (rt::HingeJoint* joint = m_PieceJoints[static_cast<size_t>(j)].get())
            rt::Engine::current().destroy(joint);
    hitCount = std::min(hitCount + JointsPerScrew(), count);
    whichScrew = std::min(whichScrew + 1, static_cast<int>(m_Screws.size()));
    if (isFinish) return;
    // Counting the 0.15 s release delay, the checks come 0.27 s and 0.49 s after the hit. The
    // second picks up pieces that the first skipped or found still hanging.
    CallLater(*this, "CheckReward", kFirstCheck);
    CallLater(*this, "CheckReward", kSecondCheck);
}

// Slides the screw along its parent's z axis by ScrewOutDepth, then hands it to physics. The
// object is looked up again after each wait, since it may be destroyed between frames.
rt::Routine SpecialGate::IE_ScrewOut(rt::Ref<rt::Object> _target) {
    if (!_target) co_return;
    if (rt::Object* model = _target->first_child()) model->set_active(true);
    const rt::Vec3 start = _target->transform().local_position();
    const rt::Vec3 end = start + rt::Vec3{0.0f, 0.0f, ScrewOutDepth()};
    float elapsed = 0.0f;
    while (elapsed < kScrewOutDuration) {
        elapsed += rt::Time::delta_time();
        rt::Object* t = _target.get();
        if (!t) co_return;
        t->transform().set_local_position(
            rt::lerp(start, end, std::clamp(elapsed / kScrewOutDuration, 0.0f, 1.0f)));
        co_await rt::NextFrame{};
    }
    if (rt::Object* t = _target.get()) {
        // The spin stops before the body becomes dynamic, so the two do not both turn the screw.
        // Clearing the parent keeps it from following the gate's transform.
        if (rt::AutoRotation* spin = t->get_component<rt::AutoRotation>()) spin->set_enabled(false);
        if (rt::Rigidbody* body = t->get_component<rt::Rigidbody>()) body->set_kinematic(false);
        if (rt::FeedbackPlayer* feedback = t->get_component<rt::FeedbackPlayer>()) feedback->play();
        t->set_parent(nullptr, true);
    }
}

// Pieces are counted in list order, and that order affects the result: from 10, a "+5" ahead of an
// "x2" gives 30, while the reverse gives 25.
void SpecialGate::CheckReward() {
    if (!isFinish) {
        // The index moves on after a removal too: the piece that slides into the removed
        // one's place waits for the next check.
        for (size_t i = 0; i < m_Pieces.size(); ++i) {
            SpecialGatePiece* piece = m_Pieces[i].get();
            // One remaining hinge joint on the piece's object is enough to hold it, so a piece
            // with several joints drops only after the last is gone.
            if (piece && piece->object().get_component<rt::HingeJoint>()) continue;
            if (piece) {
                piece->IncreaseValue();
                UpdateGateElements();
                if (rt::FeedbackPlayer* feedback =
                        piece->object().get_component<rt::FeedbackPlayer>())
                    feedback->play();
            }
            // Empty references are erased too, without adding a value; left in place they would
            // keep the list from ever becoming empty and Finish from being booked.
            m_Pieces.erase(m_Pieces.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // If the 0.12 s check empties the list, Finish is due 0.47 s after the release, yet the
        // 0.34 s check finds the list empty as well and books another for 0.69 s. The isFinish
        // test on entry to IE_GoWeaponTarget keeps the value from being paid twice.
        if (m_Pieces.empty()) {
            rt::Ref<SpecialGate> self(this);
            Utilities::DelayedCall(kFinishDelay, [self] {
                if (SpecialGate* gate = self.get()) gate->Finish();
            });
        }
    }
    CheckColorBullet(m_Value, RewardBulletRenderer());
}

void SpecialGate::Finish() {
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    rt::Object* bullet = m_RewardBullet.get();
    if (bullet) bullet->set_parent(nullptr, true);
    if (rt::FeedbackPlayer* feedback = m_FinishFeedbacks.get()) feedback->play();
    // The bullet has to be under the weapon target before the routine starts, since the flight
    // runs in local space toward the parent's origin. isFinish is set last because the routine
    // leaves at once if it finds the flag set on entry.
    if (bullet) bullet->set_parent(weaponTarget.get(), true);
    start_routine(IE_GoWeaponTarget());
    isFinish = true;
}

void SpecialGate::OnInteraction(rt::Collider& /*_collider*/) {
    if (isFinish) return;
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    // Zero counts as no reward. The gate closes in both branches, and releases already booked
    // still destroy joints but count no more pieces.
    if (m_Value <= 0.0f) {
        if (rt::FeedbackPlayer* feedback = m_NoRewardFeedbacks.get()) feedback->play();
    } else {
        rt::Object* bullet = m_RewardBullet.get();
        if (bullet) bullet->set_parent(nullptr, true);
        if (rt::FeedbackPlayer* feedback = m_InteractionFeedbacks.get()) feedback->play();
        if (bullet) bullet->set_parent(weaponTarget.get(), true);
        start_routine(IE_GoWeaponTarget());
    }
    isFinish = true;
}

rt::Routine SpecialGate::IE_GoWeaponTarget() {
    if (isFinish) co_return;
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    if (rt::Object* bullet = m_RewardBullet.get()) {
        rt::Ref<rt::Object> bulletRef(bullet);
        const rt::Vec3 start = bullet->transform().local_position();
        float elapsed = 0.0f;
        while (elapsed < kRewardFlight) {
            elapsed += rt::Time::delta_time();
            rt::Object* b = bulletRef.get();
            // Losing the bullet in flight ends only the animation; the value is still paid below.
            if (!b) break;
            b->transform().set_local_position(
                rt::lerp(start, rt::Vec3{}, std::clamp(elapsed / kRewardFlight, 0.0f, 1.0f)));
            co_await rt::NextFrame{};
        }
    }
    RunnerShooterController* gun = Runner::FindShooter();
    if (!gun) co_return;
    // The value is stored before a label is fetched, so an exhausted pool costs only the text.
    gun->m_BulletValues.push_back(m_Value);
    if (rt::FeedbackPlayer* feedback = gun->m_TakeRewardFeedbacks.get()) feedback->play();
    Plugins::Pool::ObjectPooler* pool = m_TextPooler.get();
    rt::Object* label = pool ? pool->GetPooledObject() : nullptr;
    if (!label) co_return;
    if (rt::TextLabel* text = label->get_component<rt::TextLabel>()) {
        CheckColorText(text, m_Value);
        text->set_text("+" + rt::format_number(m_Value, "G4") + " Damage");
    }
    rt::Object* target = gun->m_RewardsTarget.get();
    if (target && target->transform().child_count() > 0)
        label->transform().set_position(target->transform().child(0)->position());
    // Activated last, when text, colour and position are already set.
    label->set_active(true);
}

}  // namespace Vantorel::Game

namespace Vantorel {

void SpecialGatePiece::on_started() {
    SetText();
}

void SpecialGatePiece::SetText() {
    const std::string text = (m_Multiply ? "x" : "+") + rt::format_float(m_Value);
    if (rt::TextLabel* label = m_ValueText.get()) label->set_text(text);
    if (rt::TextLabel* label = m_RewardText.get()) label->set_text(text);
}

// Only the reference matching m_WhichVersion is read. From a gate value of 12, a "+5" piece gives
// 17 and an "x2" piece gives 24. Another version number or an empty reference leaves the value
// alone, but the feedback still plays.
void SpecialGatePiece::IncreaseValue() {
    Game::SpecialGate* gate = nullptr;
    switch (m_WhichVersion) {
        case 0:
            gate = m_SpecialGate.get();
            break;
        case 1:
            gate = m_SpecialGateV2.get();
            break;
        case 2:
            gate = m_SpecialGateV3.get();
            break;
        default:
            break;
    }
    if (gate) {
        if (m_Multiply)
            gate->m_Value *= m_Value;
        else
            gate->m_Value += m_Value;
    }
    if (rt::TextLabel* label = m_RewardText.get())
        if (rt::FeedbackPlayer* feedback = label->object().get_component<rt::FeedbackPlayer>())
            feedback->play();
}

}  // namespace Vantorel
