#pragma once
// Rigid bodies: the colliders on their object and below (down to another body) move as one.
//
// A dynamic body is moved by the world and writes its pose back to its object after each
// step; code that sets the object's transform teleports it. A kinematic body is moved only by
// code (through its transform) and pushes dynamic bodies and raises contacts as it goes.
// Switching between the two keeps the pose and starts from rest. Forces and impulses wake a
// sleeping body first. Continuous forces (ContinuousForce, ContinuousAcceleration, and
// ConstantForce) act over the next physics step only.

#include <cstdint>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

namespace rt {

struct BodySlot;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);
    // Each step the velocity is divided by (1 + drag * dt).
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    // Rotation about each world axis can be frozen.
    bool freeze_rotation_x() const { return freeze_x_; }
    bool freeze_rotation_y() const { return freeze_y_; }
    bool freeze_rotation_z() const { return freeze_z_; }
    void set_freeze_rotation(bool x, bool y, bool z);

    // Units per second, and radians per second about each world axis.
    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 velocity);

    void add_force(Vec3 force, ForceMode mode = ForceMode::ContinuousForce);
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::ContinuousForce);

    bool is_sleeping() const;
    void wake_up();

    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(Fields<Rigidbody>& f) {
        f.field("m_Mass", &Rigidbody::mass_);
        f.field("m_Drag", &Rigidbody::drag_);
        f.field("m_AngularDrag", &Rigidbody::angular_drag_);
        f.field("m_UseGravity", &Rigidbody::use_gravity_);
        f.field("m_IsKinematic", &Rigidbody::kinematic_);
        f.field("m_FreezeRotationX", &Rigidbody::freeze_x_);
        f.field("m_FreezeRotationY", &Rigidbody::freeze_y_);
        f.field("m_FreezeRotationZ", &Rigidbody::freeze_z_);
    }

private:
    friend struct PhysicsWorld::Impl;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    bool freeze_x_ = false;
    bool freeze_y_ = false;
    bool freeze_z_ = false;

    // Kept while the body is out of the world (not built yet, or switched off).
    Vec3 velocity_;
    Vec3 angular_velocity_;

    PhysicsWorld* world_ = nullptr;
    BodySlot* slot_ = nullptr;  // the world's record, from the first time it went live
};

// Pushes the Rigidbody on its object every physics step: a world-space force and torque and
// ones in the object's own axes, each as a continuous force.
class ConstantForce : public Component {
public:
    Vec3 force;
    Vec3 relative_force;
    Vec3 torque;
    Vec3 relative_torque;

    ~ConstantForce() override;
    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(Fields<ConstantForce>& f) {
        f.field("m_Force", &ConstantForce::force);
        f.field("m_RelativeForce", &ConstantForce::relative_force);
        f.field("m_Torque", &ConstantForce::torque);
        f.field("m_RelativeTorque", &ConstantForce::relative_torque);
    }

private:
    friend struct PhysicsWorld::Impl;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace rt
