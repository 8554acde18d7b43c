#pragma once
// Colliders: the shapes physics sees. A collider moves with the nearest live Rigidbody on its
// object or above; without one it is static and follows its object wherever code puts it
// (moving it still raises trigger contacts). The object's scale scales the shape: a box by
// each axis, a sphere by the largest, a capsule's height by its axis and its radius by the
// larger of the other two. A trigger collider reports contacts and stops nothing.
//
// A collider is in the world while it is live (enabled, its object active); changes made
// through the setters are built in at the next step or query.

#include <cstdint>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

namespace rt {

class Rigidbody;
struct ColliderSlot;

class Collider : public Component {
public:
    enum class Shape : std::uint8_t { Box, Sphere, Capsule };

    ~Collider() override;

    virtual Shape shape() const = 0;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    // The shape's centre in the object's local space.
    Vec3 center() const { return center_; }
    void set_center(Vec3 center);
    // Combined with the other collider's by their average.
    float friction() const { return friction_; }
    void set_friction(float friction);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float bounciness);

    // The body this collider moves with, as of the last step or query; null when static.
    Rigidbody* attached_rigidbody() const;
    // Names this collider from its first time live until it is destroyed (0 before).
    std::uint32_t id() const;

    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(Fields<Collider>& f) {
        f.field("m_IsTrigger", &Collider::trigger_);
        f.field("m_Center", &Collider::center_);
        f.field("m_Friction", &Collider::friction_);
        f.field("m_Bounciness", &Collider::bounciness_);
    }

protected:
    // A field that shapes the collider changed.
    void shape_changed();

private:
    friend struct PhysicsWorld::Impl;
    friend struct ColliderSlot;

    bool trigger_ = false;
    Vec3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    ColliderSlot* slot_ = nullptr;  // the world's record, from the first time it went live
};

class BoxCollider : public Collider {
public:
    Shape shape() const override { return Shape::Box; }
    // Full size along each local axis.
    Vec3 size() const { return size_; }
    void set_size(Vec3 size);

    static void Reflect(Fields<BoxCollider>& f) {
        f.include<Collider>();
        f.field("m_Size", &BoxCollider::size_);
    }

private:
    Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
public:
    Shape shape() const override { return Shape::Sphere; }
    float radius() const { return radius_; }
    void set_radius(float radius);

    static void Reflect(Fields<SphereCollider>& f) {
        f.include<Collider>();
        f.field("m_Radius", &SphereCollider::radius_);
    }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Shape shape() const override { return Shape::Capsule; }
    float radius() const { return radius_; }
    void set_radius(float radius);
    // End to end, caps included (never less than the diameter).
    float height() const { return height_; }
    void set_height(float height);
    // The local axis the capsule lies along: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void set_direction(int axis);

    static void Reflect(Fields<CapsuleCollider>& f) {
        f.include<Collider>();
        f.field("m_Radius", &CapsuleCollider::radius_);
        f.field("m_Height", &CapsuleCollider::height_);
        f.field("m_Direction", &CapsuleCollider::direction_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace rt
