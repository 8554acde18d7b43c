#include "interactables/Collectibles/CollectibleSoldierCard.h"

#include <algorithm>
#include <string>

#include "core/Utilities/Utilities.h"
#include "interactables/ModuleDamageable.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

namespace {
// What a released soldier keeps running: its looks and its physics. Everything
// else on it (its own behaviour, its animator) is switched off.
bool KeepsRunning(const rt::Component& _component) {
    return dynamic_cast<const rt::Renderer*>(&_component) ||
           dynamic_cast<const rt::Collider*>(&_component) ||
           dynamic_cast<const rt::Rigidbody*>(&_component) ||
           dynamic_cast<const rt::ConstantForce*>(&_component);
}

// A pooled soldier comes round again; it keeps the parts it was given the first
// time.
template <class T>
T* Ensure(rt::Object& _object) {
    if (T* existing = _object.get_component<T>()) return existing;
    return _object.add_component<T>();
}
}  // namespace

void CollectibleSoldierCard::on_started() {
    UpdateElements();
    Customize();
}

std::int32_t CollectibleSoldierCard::Count() const {
    const Game::ModuleDamageable* module = m_ModuleDamageable.get();
    return module ? module->m_DamageCount : 0;
}

void CollectibleSoldierCard::UpdateElements() {
    const std::int32_t count = Count();
    if (rt::TextLabel* text = m_InfoText.get())
        text->set_text(std::to_string(count) + "/" + std::to_string(m_MaxSoldier));
    const float fill =
        m_MaxSoldier != 0 ? static_cast<float>(count) / static_cast<float>(m_MaxSoldier) : 0.0f;
    Fill(std::clamp(fill, 0.0f, 1.0f));
}

void CollectibleSoldierCard::Customize() {
    m_isFull = false;
    if (Game::ModuleDamageable* module = m_ModuleDamageable.get()) module->m_DamageCount = 0;
    Fill(0.0f);
}

void CollectibleSoldierCard::Fill(float _fillAmount) {
    for (const rt::Ref<rt::Image>& image : m_FillList)
        if (rt::Image* i = image.get()) i->set_fill_amount(_fillAmount);
}

void CollectibleSoldierCard::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    _bullet.Deactive();
    if (Count() >= m_MaxSoldier) {
        Full();
        return;
    }
    Interactable::Damage(_bullet, _hitPoint);
    UpdateElements();
}

void CollectibleSoldierCard::Full() {
    if (m_isFull) return;
    m_isFull = true;
    Collect();
    if (rt::FeedbackPlayer* feedback = m_FullFeedbacks.get()) feedback->play();
}

void CollectibleSoldierCard::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Collect();
}

void CollectibleSoldierCard::Collect() {
    ToggleColliders(false);
    if (Count() > 0) start_routine(IE_GoConveyor(), "IE_GoConveyor");
}

rt::Routine CollectibleSoldierCard::IE_GoConveyor() {
    const rt::Vec3 start = transform().position();
    const rt::Vec3 end{kConveyorX, start.y + 2.0f, start.z + 15.0f};
    const float duration = m_ConveyorAnimDuration;
    // Time runs by the physics step's length, not the frame's, so the flight takes a set
    // number of frames. It is counted in whole steps, so fifteen steps of 0.02 reach 0.3
    // where a running float sum would fall just short and take one step more.
    const float step = rt::Time::fixed_delta_time();
    auto reached = [duration](float _tau) { return _tau >= duration - kTimeTolerance; };
    // A step that did not end the flight starts one that has not reached it either, so only
    // a flight with no length ends before its first move.
    if (reached(0.0f)) co_return;
    for (int steps = 0;; ++steps) {
        float tau = static_cast<float>(steps) * step;
        const float k = duration > 0.0f ? std::clamp(tau / duration, 0.0f, 1.0f) : 1.0f;
        transform().set_position(start + (end - start) * k);
        tau = static_cast<float>(steps + 1) * step;
        if (reached(tau)) {
            start_routine(IEStartSoldierSpawn(), "IEStartSoldierSpawn");
            co_return;
        }
        co_await rt::NextFrame{};
    }
}

rt::Routine CollectibleSoldierCard::IEStartSoldierSpawn() {
    for (std::int32_t i = 0; i < Count(); ++i) {
        Managers::Pooler* pooler = m_SoldierPooler.get();
        rt::Object* soldier = pooler ? pooler->GetPooledObject(0) : nullptr;
        if (soldier) {
            for (const auto& component : soldier->components())
                if (!KeepsRunning(*component)) component->set_enabled(false);
            // A soldier that comes round again waits for its push like a new one.
            if (auto* force = soldier->get_component<rt::ConstantForce>()) force->force = {};
            rt::Transform& t = soldier->transform();
            t.set_position(transform().position());
            t.set_local_euler_angles({0.0f, 0.0f, 0.0f});
            t.set_local_scale({5.0f, 5.0f, 5.0f});
            auto* box = Ensure<rt::BoxCollider>(*soldier);
            box->set_center({0.0f, 0.25f, 0.0f});
            box->set_size({0.3f, 0.5f, 0.3f});
            Ensure<rt::Rigidbody>(*soldier)->set_freeze_rotation(true, true, true);
            rt::Ref<rt::Object> pushed(soldier);
            Core::Utilities::Utilities::DelayedCall(kPushDelay, [pushed] {
                if (rt::Object* o = pushed.get())
                    Ensure<rt::ConstantForce>(*o)->force = {0.0f, 0.0f, 30.0f};
            });
        } else {
            Core::Logger::LogError("CollectibleSoldierCard",
                                   "No soldier in pool 0 of the card's pooler");
        }
        co_await rt::WaitSeconds{m_PerSoldierSpawnDelay};
    }
}

}  // namespace Vantorel::RunnerGenerator
