/*
 * Each change to a body is written to the component's own fields, and also to its Bullet body when
 * the slot says that one is in the world. Enabling only queues the slot; the Bullet body appears
 * when the world next flushes its queue, and the fields hold mass, drag, freezes and velocities
 * until then. Forces have no field to wait in, so add_force and add_torque flush the queue first
 * and are dropped if there is still no body. Constant forces take another path: they register in a
 * list that the world owns and leave it when disabled or destroyed.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

// The Bullet body when it is in the world (after building anything queued).
btRigidBody* live_body(PhysicsWorld* world, BodySlot* slot) {
    // A switched-off body gives null here, so a force on it is lost rather than kept for later. A
    // live one still waiting in the queue is built on the spot, which lets code enable a body and
    // push it in the same frame.
    if (!world || !slot || !slot->live) return nullptr;
    if (!slot->in_world) world->impl().flush();
    return slot->in_world ? slot->rb.get() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (world_ && slot_) world_->impl().forget(*slot_);
}

void Rigidbody::on_enabled() {
    world_ = &Engine::current().physics();
    PhysicsWorld::Impl& w = world_->impl();
    BodySlot& b = w.slot_for(*this);
    b.live = true;
    w.queue(b);
}

void Rigidbody::on_disabled() {
    if (world_ && slot_) world_->impl().body_off(*slot_);
}

void Rigidbody::set_mass(float mass) {
    // Bullet takes a mass of zero to mean an immovable body, so zero and negative masses become
    // 1e-7 and the inverse mass stays finite.
    mass_ = std::max(mass, 1e-7f);
    if (slot_ && slot_->in_world) world_->impl().apply_body_settings(*slot_);
}

void Rigidbody::set_use_gravity(bool use) {
    use_gravity_ = use;
    if (slot_ && slot_->in_world) {
        slot_->rb->setGravity(use ? to_bt(world_->gravity()) : btVector3(0, 0, 0));
        // A sleeping body would hang where it is when gravity comes back; turning gravity off
        // wakes nothing.
        if (use) slot_->rb->activate(true);
    }
}

void Rigidbody::set_kinematic(bool kinematic) {
    // Setting the current value again must not reach the code below, which zeroes both velocities.
    if (kinematic_ == kinematic) return;
    if (!slot_ || !slot_->in_world) {
        kinematic_ = kinematic;
        return;
    }
    // Bullet keeps static and dynamic bodies in different lists: out, changed, back in.
    PhysicsWorld::Impl& w = world_->impl();
    // Bullet's constraints refer to the bodies they join, so they go before the body leaves the
    // world.
    w.drop_constraints_of(*slot_);
    w.remove_body(*slot_);
    kinematic_ = kinematic;
    velocity_ = Vec3{};
    angular_velocity_ = Vec3{};
    w.add_body(*slot_);
}

void Rigidbody::set_drag(float drag) {
    // The velocity is divided by 1 + drag * dt, so a negative drag would speed the body up.
    drag_ = std::max(0.0f, drag);
    if (slot_ && slot_->in_world) world_->impl().apply_body_settings(*slot_);
}

void Rigidbody::set_angular_drag(float drag) {
    angular_drag_ = std::max(0.0f, drag);
    if (slot_ && slot_->in_world) world_->impl().apply_body_settings(*slot_);
}

void Rigidbody::set_freeze_rotation(bool x, bool y, bool z) {
    freeze_x_ = x;
    freeze_y_ = y;
    freeze_z_ = z;
    const btVector3 factor(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1);
    // The factor is 0 on frozen axes: freezing x and z turns a spin of (1, 2, 3) into (0, 2, 0).
    // The stored spin and Bullet's are both cut, since the angular factor limits later torques but
    // leaves the present spin alone.
    angular_velocity_ = from_bt(to_bt(angular_velocity_) * factor);
    if (slot_ && slot_->in_world) {
        btRigidBody& rb = *slot_->rb;
        rb.setAngularFactor(factor);
        rb.setAngularVelocity(rb.getAngularVelocity() * factor);
    }
}

Vec3 Rigidbody::velocity() const {
    // Steps change Bullet's velocity without touching the field, so the field counts only while
    // the body is out of the world.
    if (slot_ && slot_->in_world) return from_bt(slot_->rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::set_velocity(Vec3 velocity) {
    if (kinematic_) return;
    velocity_ = velocity;
    if (slot_ && slot_->in_world) {
        slot_->rb->setLinearVelocity(to_bt(velocity));
        // Setting zero on a resting body leaves it asleep.
        if (!(velocity == Vec3{})) slot_->rb->activate(true);
    }
}

Vec3 Rigidbody::angular_velocity() const {
    if (slot_ && slot_->in_world) return from_bt(slot_->rb->getAngularVelocity());
    return angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 velocity) {
    if (kinematic_) return;
    const btVector3 factor(freeze_x_ ? 0 : 1, freeze_y_ ? 0 : 1, freeze_z_ ? 0 : 1);
    angular_velocity_ = from_bt(to_bt(velocity) * factor);
    if (slot_ && slot_->in_world) {
        slot_->rb->setAngularVelocity(to_bt(angular_velocity_));
        if (!(velocity == Vec3{})) slot_->rb->activate(true);
    }
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    if (kinematic_ || force == Vec3{}) return;
    btRigidBody* rb = live_body(world_, slot_);
    if (!rb) return;
    // A sleeping body would drop it.
    rb->activate(true);
    const btVector3 f = to_bt(force);
    switch (mode) {
        case ForceMode::ContinuousForce:
            rb->applyCentralForce(f);
            break;
        case ForceMode::ContinuousAcceleration:
            // Dividing by the inverse mass multiplies by the mass, which the step divides out
            // again. With mass 4 and acceleration 2 the force is 2 / 0.25 = 8, and the velocity
            // gains 8 * dt / 4 = 2 * dt.
            rb->applyCentralForce(f / rb->getInvMass());
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity ignores the linear factor, so it is applied by hand to the added
            // part.
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
}

void Rigidbody::add_torque(Vec3 torque, ForceMode mode) {
    if (kinematic_ || torque == Vec3{}) return;
    btRigidBody* rb = live_body(world_, slot_);
    if (!rb) return;
    rb->activate(true);
    const btVector3 t = to_bt(torque);
    // The world inertia tensor turns an angular acceleration into the torque that gives it.
    auto inertia_times = [rb](const btVector3& v) {
        // Bullet stores only the inverse tensor, so it is inverted back.
        return rb->getInvInertiaTensorWorld().inverse() * v;
    };
    switch (mode) {
        case ForceMode::ContinuousForce:
            rb->applyTorque(t);
            break;
        case ForceMode::ContinuousAcceleration:
            rb->applyTorque(inertia_times(t));
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
}

bool Rigidbody::is_sleeping() const {
    return slot_ && slot_->in_world && !slot_->rb->isActive();
}

void Rigidbody::wake_up() {
    if (slot_ && slot_->in_world) slot_->rb->activate(true);
}

// ---- ConstantForce -------------------------------------------------------------------------

ConstantForce::~ConstantForce() {
    // on_disabled clears world_, so a component that was already disabled is not taken off the
    // list twice.
    if (world_) on_disabled();
}

void ConstantForce::on_enabled() {
    world_ = &Engine::current().physics();
    world_->impl().constant_forces.push_back(this);
}

void ConstantForce::on_disabled() {
    if (!world_) return;
    auto& list = world_->impl().constant_forces;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    world_ = nullptr;
}

}  // namespace rt
