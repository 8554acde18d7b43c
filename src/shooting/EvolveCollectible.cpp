/*
 * Runs a block of layers that bullets break one after another. The first frame of play fills the
 * layer healths; Damage then takes each hit off the front layer and either turns the screw or, at
 * zero health, starts IE_ScrewOut. When the screw's flight ends, that routine calls BreakLayer,
 * which advances whichLayer and spends the surplus in extraDamage on the layers behind, and then
 * seats a new screw from the pool. While screwLeaving is set the front layer is already broken but
 * whichLayer still names it.
 */
#include "shooting/EvolveCollectible.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/Utilities/Utilities.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::Game {

using RunnerGenerator::Runner;
using RunnerGenerator::RunnerShooterController;

namespace {

// Where a new screw sits, in the local space of targetParent.
const rt::Vec3 kScrewSeat{-0.08079458f, 0.003220201f, 2.002435f};

// Gives null for a null parent or an index out of range, so calls can be nested without a check
// between them.
rt::Object* ChildObject(const rt::Object* _parent, int _index) {
    if (!_parent || _index < 0 || _index >= _parent->transform().child_count()) return nullptr;
    return &_parent->transform().child(_index)->object();
}

}  // namespace

void EvolveCollectible::Reflect(rt::Fields<EvolveCollectible>& f) {
    f.include<RunnerGenerator::Interactable>();
    f.field("m_Preset", &EvolveCollectible::m_Preset);
    f.field("m_Layers", &EvolveCollectible::m_Layers);
    f.field("m_FractureLayers", &EvolveCollectible::m_FractureLayers);
    f.field("m_ScrewPooler", &EvolveCollectible::m_ScrewPooler);
    f.field("m_HealthText", &EvolveCollectible::m_HealthText);
    f.field("m_DamageFeedbacks", &EvolveCollectible::m_DamageFeedbacks);
    f.field("targetParent", &EvolveCollectible::targetParent);
    f.field("m_FractureManager", &EvolveCollectible::m_FractureManager);
    f.field("currentScrew", &EvolveCollectible::currentScrew);
    f.field("m_Healths", &EvolveCollectible::m_Healths);
    f.field("m_EvolveReward", &EvolveCollectible::m_EvolveReward);
}

void EvolveCollectible::on_started() {
    layerCount = static_cast<int>(m_Layers.size());
    // The lists are read with one shared index, so the shortest of them sets the bound: seven
    // layers with five rewards leave layerCount at 5.
    const int expected = std::min({layerCount, static_cast<int>(m_FractureLayers.size()),
                                   static_cast<int>(m_Healths.size()),
                                   static_cast<int>(m_EvolveReward.size()), kMaxLayers});
    if (expected != layerCount || layerCount != kMaxLayers) {
        Core::Logger::LogError(
            "EvolveCollectible",
            "\"" + object().name() + "\" wants " + std::to_string(kMaxLayers) +
                " layers, fractures, healths and rewards; it uses the " +
                std::to_string(expected) + " it has of each");
        layerCount = expected;
    }
}

// Null means an index outside the layers in use, an empty reference or an object without the layer
// component. Damage takes null for whichLayer as nothing left to hit.
EvolveCollectibleLayer* EvolveCollectible::Layer(int _index) const {
    if (_index < 0 || _index >= layerCount) return nullptr;
    rt::Object* o = m_Layers[static_cast<size_t>(_index)].get();
    return o ? o->get_component<EvolveCollectibleLayer>() : nullptr;
}

float EvolveCollectible::LayerHealth(int _index) const {
    const EvolveCollectibleLayer* layer = Layer(_index);
    return layer ? layer->health : 0.0f;
}

void EvolveCollectible::ShowHealth() {
    if (rt::TextLabel* text = m_HealthText.get())
        text->set_text(rt::format_number(totalHealth, "G4"));
}

// One-time setup that waits for the Playing state. The runnerStarted flag must be set at the end,
// since totalHealth is added to and would grow on every further frame.
void EvolveCollectible::on_frame() {
    if (runnerStarted) return;
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game || game->m_State != Managers::GameManager::State::Playing) return;
    Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    const float loops =
        player && player->m_Data ? static_cast<float>(player->m_Data->m_LevelLoopCount) : 0.0f;
    for (int i = 0; i < layerCount; ++i) {
        if (EvolveCollectibleLayer* layer = Layer(i)) {
            // Each finished loop adds the base health once more: a base of 10 at loop count 2
            // gives 30.
            layer->health = m_Healths[static_cast<size_t>(i)] * (loops + 1.0f);
            totalHealth += layer->health;
        }
    }
    ShowHealth();
    runnerStarted = true;
}

void EvolveCollectible::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    // From here on IE_ScrewOut adds no more time, so a screw still in flight holds its position.
    interacted = true;
}

void EvolveCollectible::CheckColor(float m_Value, rt::MeshRenderer* m_MeshRenderer) {
    Data::ApplyBandColor(m_MeshRenderer, m_Preset.get(), m_Value);
}

// A hit takes one of three ways: no layer left, screw already leaving, or a normal hit. In each of
// them the bullet is put away here, because it does not do so itself.
void EvolveCollectible::Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) {
    EvolveCollectibleLayer* current = Layer(whichLayer);
    // A bullet that arrives after the last layer broke has nothing left to wear down.
    if (!current) {
        _bullet.Deactive();
        return;
    }
    const float value = _bullet.m_Value;
    if (screwLeaving) {
        // The layer is already broken and its screw on the way out: the hit only adds to the
        // carry, so one layer never breaks twice.
        current->health -= value;
        totalHealth -= value;
        // Health is already below zero, so its negative is the whole surplus: at -2, a further hit
        // of 3 leaves -5 and a carry of 5.
        extraDamage = -current->health;
        ShowHealth();
        if (rt::FeedbackPlayer* feedback = m_DamageFeedbacks.get()) feedback->play();
        Interactable::Damage(_bullet, _hitPoint);
        _bullet.Deactive();
        return;
    }

    currenyDamage = value;
    // Works out how many layers the hit goes through, which sets how far the screw flies. A hit of
    // 25 on healths 10, 10 and 20 counts two layers and has 5 left. This must come before the hit
    // is taken off the front layer, as it compares against the health from before the hit.
    for (int i = whichLayer; i < layerCount; ++i) {
        const float health = LayerHealth(i);
        if (health <= currenyDamage) {
            ++screwLongDistance;
            currenyDamage -= health;
        }
    }
    if (screwLongDistance > kMaxLayers - 1) screwLongDistance = kMaxLayers;

    current->health -= value;
    totalHealth -= value;
    ShowHealth();
    if (rt::FeedbackPlayer* feedback = m_DamageFeedbacks.get()) feedback->play();

    rt::Object* screw = currentScrew.get();
    // The stuck bullet is the first child of the screw's first child. It is shown in the colour of
    // this hit's value, and IE_ScrewTurn hides it when the turn ends.
    stuckBullet.reset(ChildObject(ChildObject(screw, 0), 0));
    if (rt::Object* stuck = stuckBullet.get()) {
        stuck->set_active(true);
        CheckColor(value, stuck->get_component<rt::MeshRenderer>());
    }

    if (current->health <= 0.0f) {
        if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) {
            rt::Vec3 centre = box->center();
            centre.z += kColliderStep;
            box->set_center(centre);
        }
        // A hit of 25 on a health of 10 leaves -15, so 15 is carried to the next layers by
        // BreakLayer.
        extraDamage = -current->health;
        if (screw) {
            // Set before the routine starts, so that hits during the flight take the carry path
            // above and cannot start a second flight for the same layer.
            screwLeaving = true;
            if (auto* spin = screw->get_component<rt::AutoRotation>()) spin->set_enabled(true);
            start_routine(IE_ScrewOut(rt::Ref<rt::Object>(screw)));
        } else {
            BreakLayer();  // no screw to throw: the layer goes at once
        }
    } else if (rt::Object* body = ChildObject(screw, 0)) {
        start_routine(IE_ScrewTurn(rt::Ref<rt::Object>(body)));
    }

    // The object hidden is two levels above the label, so the whole health display goes and not
    // just its text.
    if (totalHealth <= 0.0f) {
        if (rt::TextLabel* text = m_HealthText.get()) {
            rt::Transform* parent = text->transform().parent();
            rt::Transform* display = parent ? parent->parent() : nullptr;
            if (display) display->object().set_active(false);
        }
        if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    }

    Interactable::Damage(_bullet, _hitPoint);
    _bullet.Deactive();
}

// Turns the screw body back by 30 degrees about y and raises it by 0.15, both from the pose it has
// when the routine starts. The target is checked again after each wait because it may have gone in
// the meantime.
rt::Routine EvolveCollectible::IE_ScrewTurn(rt::Ref<rt::Object> target) {
    if (!target) co_return;
    rt::Transform& t = target->transform();
    const rt::Vec3 startEuler = t.local_euler_angles();
    const rt::Quat startRotation = t.local_rotation();
    const rt::Quat endRotation = rt::Quat::euler(startEuler - rt::Vec3{0, kScrewTurnDegrees, 0});
    const rt::Vec3 startPosition = t.local_position();
    rt::Vec3 endPosition = startPosition + rt::Vec3{0, kScrewRise, 0};
    // The rise stops at the top: from 2.6 it would reach 2.75 and is held at 2.7.
    if (endPosition.y >= kScrewTopY) endPosition.y = kScrewTopY;
    float elapsed = 0.0f;
    while (elapsed < kScrewTurnTime) {
        if (!target) co_return;
        elapsed += rt::Time::delta_time();
        const float k = std::clamp(elapsed / kScrewTurnTime, 0.0f, 1.0f);
        target->transform().set_local_rotation(rt::slerp(startRotation, endRotation, k));
        target->transform().set_local_position(rt::lerp(startPosition, endPosition, k));
        co_await rt::NextFrame{};
    }
    if (!target) co_return;
    target->transform().set_local_rotation(endRotation);
    target->transform().set_local_position(endPosition);
    if (rt::Object* stuck = stuckBullet.get()) stuck->set_active(false);
}

// Flies the screw out along negative local z, lets physics take it, breaks the layer and seats the
// next screw. The layer stays in place until the flight is over.
rt::Routine EvolveCollectible::IE_ScrewOut(rt::Ref<rt::Object> target) {
    RunnerShooterController* gun = Runner::FindShooter();
    float fireRate = gun ? gun->m_ShootData.m_FireRate : 1.0f;
    // A stopped gun would keep the screw in the air for ever; it flies at the base rate.
    if (fireRate <= 0.0f) fireRate = 1.0f;
    // A faster gun gets a shorter flight: a fire rate of 2 gives 0.3 seconds.
    const float duration = 0.6f / fireRate;
    const rt::Vec3 start = target->transform().local_position();
    // One layer pierced gives a flight of 1.7, and each further one adds 1.2, so three give 4.1.
    const rt::Vec3 end =
        start - rt::Vec3{0, 0, 1.7f + 1.2f * static_cast<float>(screwLongDistance - 1)};
    // Shows one child of the screw for each layer pierced, as far as it has children.
    for (int i = 0; i < screwLongDistance && i < target->transform().child_count(); ++i)
        target->transform().child(i)->object().set_active(true);

    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        if (!interacted) {
            elapsed += rt::Time::delta_time();
            target->transform().set_local_position(
                rt::lerp(start, end, std::clamp(elapsed / duration, 0.0f, 1.0f)));
        }
        co_await rt::NextFrame{};
    }
    if (!target) co_return;
    if (auto* spin = target->get_component<rt::AutoRotation>()) spin->set_enabled(false);
    if (auto* body = target->get_component<rt::Rigidbody>()) body->set_kinematic(false);
    if (!interacted)
        if (auto* feedback = target->get_component<rt::FeedbackPlayer>()) feedback->play();
    // The screw leaves its parent before BreakLayer moves targetParent, under which later screws
    // are seated; otherwise that step would drag it along.
    target->set_parent(nullptr, true);
    // The thrown screw falls out of sight; it is put away before it falls for ever.
    rt::Ref<rt::Object> thrown = target;
    Core::Utilities::Utilities::DelayedCall(kThrownScrewLife, [thrown] {
        if (rt::Object* o = thrown.get()) o->set_active(false);
    });

    // Cleared together with the layer change, so the next bullet is a normal hit on the new front
    // layer.
    screwLeaving = false;
    BreakLayer();

    if (whichLayer >= layerCount) co_return;
    Managers::Pooler* pool = m_ScrewPooler.get();
    rt::Object* next = pool ? pool->GetPooledObject(0) : nullptr;
    // With no screw to be had, currentScrew stays empty and Damage breaks the next layer directly.
    if (!next) {
        currentScrew.reset();
        screwLongDistance = 0;
        co_return;
    }
    // The parent is set first because the seat position is relative to it.
    next->set_parent(targetParent.get(), false);
    next->transform().set_local_position(kScrewSeat);
    next->set_active(true);
    currentScrew.reset(next);
    screwLongDistance = 0;
}

// Swaps the front layer for its fractured copy, moves on to the next one and applies the carry to
// it. It calls itself while the carry also breaks that next layer; whichLayer rises each time, so
// this ends at layerCount at the latest. The total is not reduced here, since Damage has already
// taken the full hit off it.
void EvolveCollectible::BreakLayer() {
    if (whichLayer >= layerCount) {
        if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
        return;
    }
    const size_t index = static_cast<size_t>(whichLayer);
    if (rt::Object* layer = m_Layers[index].get()) layer->set_active(false);
    if (rt::Object* fracture = m_FractureLayers[index].get()) {
        fracture->set_active(true);
        fracture->set_parent(nullptr, true);
        FracturesUIManager* manager = m_FractureManager.get();
        rt::Random& random = rt::Engine::current().random();
        const int pushed = std::min(kFragmentsPushed, fracture->transform().child_count());
        for (int i = 0; i < pushed; ++i) {
            rt::Object& piece = fracture->transform().child(i)->object();
            if (auto* body = piece.get_component<rt::Rigidbody>())
                body->add_force({static_cast<float>(random.range(-300, 400)), 100.0f, 0.0f},
                                rt::ForceMode::ContinuousForce);
            // The pieces must be in the list before GoToWeaponSlider is called, as it starts
            // flights only for what the list holds then.
            if (manager) manager->targetObjects.emplace_back(&piece);
        }
        if (manager) manager->GoToWeaponSlider();
    }
    // Steps the parent along z by one layer depth for each layer broken.
    if (rt::Object* parent = targetParent.get()) {
        rt::Vec3 p = parent->transform().local_position();
        p.z += kLayerDepth;
        parent->transform().set_local_position(p);
    }
    ++whichLayer;
    if (EvolveCollectibleLayer* next = Layer(whichLayer)) {
        // With a carry of 15 and a next health of 10, the layer ends at -5 and breaks with 5 left
        // over; a following layer of 20 then stops at 15.
        next->health -= extraDamage;
        if (next->health <= 0.0f) {
            extraDamage = -next->health;
            BreakLayer();
        }
    }
    ShowHealth();
    // The delayed call can outlast the block, so it holds a reference and checks it before use.
    rt::Ref<EvolveCollectible> self(this);
    Core::Utilities::Utilities::DelayedCall(kYearDelay, [self] {
        EvolveCollectible* block = self.get();
        if (!block) return;
        const int broken = block->whichLayer - 1;
        if (broken < 0 || broken >= static_cast<int>(block->m_EvolveReward.size())) return;
        if (RunnerShooterController* gun = Runner::FindShooter())
            gun->m_ShootData.IncreaseYear(block->m_EvolveReward[static_cast<size_t>(broken)]);
    });
}

}  // namespace Vantorel::Game
