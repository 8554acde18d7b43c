#pragma once
// A hinge between the Rigidbody on this object and a connected body (or the world): the two
// keep the anchor point together and turn only about the axis. The anchor and axis are in
// this object's local space; the connected side takes the anchor where it is when the joint
// is made (when it goes live with both bodies in the world). The two hinged bodies do not
// collide with each other. Switching the joint off or destroying it removes the hinge at once
// and wakes both bodies; "no hinge left" is get_component<HingeJoint>() == nullptr once the
// destruction has run.

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

namespace rt {

class Rigidbody;
struct JointSlot;

class HingeJoint : public Component {
public:
    Ref<Rigidbody> connected_body;  // null: hinged to the world
    Vec3 anchor;
    Vec3 axis = Vec3::right();
    bool use_limits = false;
    float min_angle = 0.0f;  // degrees
    float max_angle = 0.0f;

    ~HingeJoint() override;
    void on_enabled() override;
    void on_disabled() override;

    // Whether the hinge is in the world now (both bodies built and live).
    bool is_holding() const;

    static void Reflect(Fields<HingeJoint>& f) {
        f.field("m_ConnectedBody", &HingeJoint::connected_body);
        f.field("m_Anchor", &HingeJoint::anchor);
        f.field("m_Axis", &HingeJoint::axis);
        f.field("m_UseLimits", &HingeJoint::use_limits);
        f.field("m_MinAngle", &HingeJoint::min_angle);
        f.field("m_MaxAngle", &HingeJoint::max_angle);
    }

private:
    friend struct PhysicsWorld::Impl;
    PhysicsWorld* world_ = nullptr;
    JointSlot* slot_ = nullptr;
};

}  // namespace rt
