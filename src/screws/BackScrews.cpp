/*
 * Cycles a value cursor through the gun's target slots. Next picks the slot and on_frame glides
 * toward it, so the logical step is immediate and the motion follows. A cursor stepping past slot
 * 0 is hidden, moved to the entry slot and finished by a delayed Reenter, which loads its new
 * value.
 */
#include "screws/BackScrews.h"

#include <algorithm>

#include "core/Utilities/Utilities.h"
#include "shooting/BaseShooter.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::Game {

using RunnerGenerator::RunnerShooterController;

namespace {

// Null for an index outside the gun's list, which leaves the cursor without a target and standing
// still.
rt::Object* Slot(const RunnerShooterController& _gun, int _index) {
    if (_index < 0 || _index >= static_cast<int>(_gun.m_Targets.size())) return nullptr;
    return _gun.m_Targets[static_cast<size_t>(_index)].get();
}

}  // namespace

void BackScrews::on_created() {
    runnerShooterController.reset(object().get_component_in_parent<RunnerShooterController>());
    rt::Transform* parent = transform().parent();
    cursorParent.reset(parent ? &parent->object() : nullptr);
    if (RunnerShooterController* gun = runnerShooterController.get())
        gun->m_BackScrews.emplace_back(this);
}

void BackScrews::on_frame() {
    rt::Object* slot = target.get();
    if (!slot) return;
    const float dt = rt::Time::delta_time();
    const rt::Vec3 goal = slot->transform().position();
    rt::Transform& t = transform();
    rt::Vec3 p = t.position();
    // The axes ease separately and y is never changed. At 0.02 s a frame, x closes a tenth of its
    // gap, while the depth share of 2 is clamped to 1 and z arrives at once.
    p = rt::lerp(p, {goal.x, p.y, p.z}, std::clamp(dt * kSideRate, 0.0f, 1.0f));
    p = rt::lerp(p, {p.x, p.y, goal.z}, std::clamp(dt * kDepthRate, 0.0f, 1.0f));
    t.set_position(p);
}

void BackScrews::UpdateValue(float _value) {
    m_Value = _value;
    if (rt::TextLabel* text = m_ValueText.get()) text->set_text(rt::format_number(_value, "G3"));
    CheckColor();
}

void BackScrews::CheckColor() {
    Data::ApplyBandColor(m_MeshRenderer.get(), m_Preset.get(), m_Value);
}

void BackScrews::Next() {
    RunnerShooterController* gun = runnerShooterController.get();
    --targetInt;
    if (targetInt == 0) {
        // The value is handed over on arrival at slot 0, so UpdateValue must have set it before
        // this step.
        if (RunnerGenerator::BaseShooter* shooter = gun ? gun->GetCurrentShooter() : nullptr)
            shooter->m_BulletValue = m_Value;
    } else if (targetInt < 0) {
        targetInt = kLastSlot;
        if (transform().child_count() > 0) transform().child(0)->object().set_active(false);
        // The jump to slot 4 happens while the model is hidden; the target set below is slot 3, so
        // the cursor then slides in from behind.
        if (rt::Object* entry = gun ? Slot(*gun, kEntrySlot) : nullptr)
            transform().set_position(entry->transform().position());
        rt::Ref<BackScrews> self(this);
        Core::Utilities::Utilities::DelayedCall(kReentryDelay, [self] {
            // The cursor may be destroyed during the delay, hence the check through the reference.
            if (BackScrews* cursor = self.get()) cursor->Reenter();
        });
    }
    target.reset(gun ? Slot(*gun, targetInt) : nullptr);
}

void BackScrews::Reenter() {
    if (transform().child_count() > 0) transform().child(0)->object().set_active(true);
    if (RunnerShooterController* gun = runnerShooterController.get()) {
        const int count = static_cast<int>(gun->m_BulletValues.size());
        // Past the end of the sequence the last value repeats: with 10 values and a shootCount of
        // 12, index 9 is used.
        if (count > 0)
            UpdateValue(gun->m_BulletValues[static_cast<size_t>(
                std::clamp(gun->shootCount, 0, count - 1))]);
    }
    // The cursor that left slot 0 was first among its siblings; it now stands last, so child
    // order stays slot order.
    rt::Object* parent = cursorParent.get();
    if (parent && parent->transform().child_count() > 0)
        parent->transform().child(0)->set_as_last_sibling();
}

}  // namespace Vantorel::Game
