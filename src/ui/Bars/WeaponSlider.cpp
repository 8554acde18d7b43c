/*
 * Follows the gun's weapon forms frame by frame. Each update fetches the current and next entry,
 * detects a change by comparing entry pointers, then redraws icons, trigger values and the bar. A
 * change raises isEvolving, which bends the bar's target until a delayed call lowers it again.
 * Without a gun or either entry the last drawn state stays.
 */
#include "ui/Bars/WeaponSlider.h"

#include <algorithm>

#include "core/Utilities/Utilities.h"
#include "flow/GameManager.h"
#include "runner/Runner.h"
#include "shooting/BaseShooter.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::UI {

using RunnerGenerator::EvolveData;
using RunnerGenerator::RunnerShooterController;

namespace {

void ShowIcon(rt::Image* _image, const EvolveData& _entry) {
    if (!_image) return;
    const RunnerGenerator::BaseShooter* shooter = _entry.m_Shooter.get();
    const std::string icon = shooter ? shooter->m_Icon : std::string();
    // A name that no child carries hides them all. Only children whose state differs are touched,
    // as this runs every frame.
    rt::Transform& t = _image->transform();
    for (int i = 0; i < t.child_count(); ++i) {
        rt::Object& child = t.child(i)->object();
        const bool show = child.name() == icon;
        if (child.active_self() != show) child.set_active(show);
    }
}

void ShowTrigger(rt::TextLabel* _text, const EvolveData& _entry) {
    if (!_text) return;
    std::string value = rt::format_float(_entry.m_TriggerValue);
    if (_text->text != value) _text->set_text(std::move(value));
}

}  // namespace

void WeaponSlider::Reflect(rt::Fields<WeaponSlider>& f) {
    f.field("m_LerpSpeed", &WeaponSlider::m_LerpSpeed);
    f.field("m_CurrentImage", &WeaponSlider::m_CurrentImage);
    f.field("m_NextImage", &WeaponSlider::m_NextImage);
    f.field("m_CurrentText", &WeaponSlider::m_CurrentText);
    f.field("m_NextText", &WeaponSlider::m_NextText);
    f.field("m_Slider", &WeaponSlider::m_Slider);
    f.field("m_EvolveFeedbacks", &WeaponSlider::m_EvolveFeedbacks);
}

void WeaponSlider::on_started() {
    // Takes the starting form as already seen, so it plays no evolve feedback. If there is no gun
    // yet, UpdateElements() does the same once one appears.
    if (RunnerShooterController* gun = RunnerGenerator::Runner::FindShooter()) {
        m_SeenGun.reset(gun);
        _lastCurrentEvolveData = gun->GetCurrentEvolveData();
    }
}

void WeaponSlider::on_frame() {
    UpdateElements();
}

void WeaponSlider::UpdateElements() {
    RunnerShooterController* gun = RunnerGenerator::Runner::FindShooter();
    if (!gun) return;
    EvolveData* current = gun->GetCurrentEvolveData();
    EvolveData* next = gun->GetNextEvolveData();
    if (!current || !next) return;
    // Must come before the change test: the stored pointer belongs to the former gun's entries and
    // would otherwise count as a change of form.
    if (m_SeenGun.get() != gun) {
        m_SeenGun.reset(gun);
        _lastCurrentEvolveData = current;
    }

    // A form change while isEvolving is set is not lost: _lastCurrentEvolveData keeps the older
    // entry, so the test passes once the flag falls.
    if (!isEvolving && _lastCurrentEvolveData && current != _lastCurrentEvolveData) {
        _lastCurrentEvolveData = current;
        isEvolving = true;
        rt::Ref<WeaponSlider> self(this);
        Core::Utilities::Utilities::DelayedCall(kEvolveTime, [self] {
            if (WeaponSlider* slider = self.get()) slider->isEvolving = false;
        });
        if (Managers::GameManager::IsPlaying())
            if (rt::FeedbackPlayer* feedback = m_EvolveFeedbacks.get()) feedback->play();
    }

    ShowIcon(m_CurrentImage.get(), *current);
    ShowTrigger(m_CurrentText.get(), *current);
    ShowIcon(m_NextImage.get(), *next);
    ShowTrigger(m_NextText.get(), *next);

    // Using the next trigger as the year makes the target 1. With triggers 1900 and 1950 and year
    // 1910 the bar heads for full first, then for 10 / 50 = 0.2.
    const float a = isEvolving && Managers::GameManager::IsPlaying() ? next->m_TriggerValue
                                                                     : gun->m_ShootData.m_Year;
    const float span = next->m_TriggerValue - current->m_TriggerValue;
    // On the last form current and next are one entry: the bar stays full.
    const float target = span > 0.0f ? (a - current->m_TriggerValue) / span : 1.0f;
    // Closes a share of the gap: at speed 5 a 0.02 s frame closes a tenth, so from 0 toward 1 the
    // bar goes 0.1, then 0.19. The clamp keeps a frame longer than 0.2 s from overshooting.
    fill += (target - fill) * std::clamp(rt::Time::delta_time() * m_LerpSpeed, 0.0f, 1.0f);
    // A year outside the two triggers can carry fill beyond 0..1; only the drawn amount is
    // limited.
    if (rt::Image* bar = m_Slider.get()) bar->set_fill_amount(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace Vantorel::UI
