/*
 * Connects collider components to their records in the physics world. Enabling gets the slot and
 * queues it for building; the setters store a value and, if the slot is live, queue it again, so
 * the shape is rebuilt later rather than inside the call. Until a collider is first enabled it has
 * no world or slot, which is why the methods test for them.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/Object.h"

namespace rt {

Collider::~Collider() {
    if (world_ && slot_) world_->impl().forget(*slot_);
}

void Collider::on_enabled() {
    world_ = &Engine::current().physics();
    PhysicsWorld::Impl& w = world_->impl();
    ColliderSlot& s = w.slot_for(*this);
    s.live = true;
    w.queue(s);
}

void Collider::on_disabled() {
    if (world_ && slot_) world_->impl().collider_off(*slot_);
}

void Collider::shape_changed() {
    // A collider that is not live needs no queueing here, because on_enabled queues it when it
    // comes back.
    if (world_ && slot_ && slot_->live) world_->impl().queue(*slot_);
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    // Moves between its body's compound and a standalone object: detach, then build again.
    if (world_ && slot_ && slot_->live) {
        PhysicsWorld::Impl& w = world_->impl();
        // Detached while trigger_ still holds the value it was built with; queued only after the
        // change, so the new build sees the new value.
        w.detach(*slot_);
        trigger_ = trigger;
        w.queue(*slot_);
        return;
    }
    trigger_ = trigger;
}

void Collider::set_center(Vec3 center) {
    if (center_ == center) return;
    center_ = center;
    shape_changed();
}

void Collider::set_friction(float friction) {
    friction_ = std::max(0.0f, friction);
    shape_changed();
}

void Collider::set_bounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    shape_changed();
}

std::uint32_t Collider::id() const {
    return slot_ ? slot_->id : 0;
}

Rigidbody* Collider::attached_rigidbody() const {
    return slot_ && slot_->body ? slot_->body->rigidbody : nullptr;
}

void BoxCollider::set_size(Vec3 size) {
    if (size_ == size) return;
    size_ = size;
    shape_changed();
}

void SphereCollider::set_radius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_radius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    if (height_ == height) return;
    height_ = height;
    shape_changed();
}

// A rejected axis leaves the old direction in place: 3 is logged and changes nothing.
void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        log_error("[Physics] CapsuleCollider on '" + object().name() +
                  "': direction is 0 (x), 1 (y) or 2 (z), got " + std::to_string(axis));
        return;
    }
    if (direction_ == axis) return;
    direction_ = axis;
    shape_changed();
}

}  // namespace rt
