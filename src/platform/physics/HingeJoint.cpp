/*
 * Registers the joint with the physics world on enabling and only queues it there, leaving the
 * Bullet constraint to the world's next flush.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsInternal.h"

namespace rt {

HingeJoint::~HingeJoint() {
    if (world_ && slot_) world_->impl().forget(*slot_);
}

void HingeJoint::on_enabled() {
    world_ = &Engine::current().physics();
    PhysicsWorld::Impl& w = world_->impl();
    JointSlot& j = w.slot_for(*this);
    j.live = true;
    w.queue(j);
}

void HingeJoint::on_disabled() {
    if (world_ && slot_) world_->impl().joint_off(*slot_);
}

bool HingeJoint::is_holding() const {
    // Flushes pending builds first, so a joint enabled moments ago gives a true answer.
    if (world_ && slot_ && slot_->live && !slot_->constraint) world_->impl().flush();
    return slot_ && slot_->constraint != nullptr;
}

}  // namespace rt
