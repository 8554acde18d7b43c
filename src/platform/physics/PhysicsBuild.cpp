// Registration and building: colliders, bodies and joints go live, change and go away here;
// what went live or changed is built into Bullet's world at the next step or query.

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

// Drops the sign and keeps at least 1e-4, so a zero size or a mirrored scale still gives a shape
// with some extent.
float safe_dim(float v) {
    return std::max(std::fabs(v), 1e-4f);
}

// Reduces a collider and its scale to a kind and up to three numbers, which rebuild_shape compares
// to see whether a new Bullet shape is needed. A box uses x, y and z as half extents, a sphere
// uses x as radius, and a capsule uses x as radius, y as the length between its caps and z as its
// axis.
ShapeForm form_of(const Collider& c, Vec3 scale) {
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ShapeForm form;
    form.kind = c.shape();
    switch (c.shape()) {
        case Collider::Shape::Box: {
            const Vec3 size = static_cast<const BoxCollider&>(c).size();
            form.x = safe_dim(size.x * s.x) * 0.5f;
            form.y = safe_dim(size.y * s.y) * 0.5f;
            form.z = safe_dim(size.z * s.z) * 0.5f;
            break;
        }
        case Collider::Shape::Sphere:
            form.x = safe_dim(static_cast<const SphereCollider&>(c).radius() *
                              std::max({s.x, s.y, s.z}));
            break;
        case Collider::Shape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const int axis = std::clamp(cap.direction(), 0, 2);
            const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
            const float across = axis == 0   ? std::max(s.y, s.z)
                                 : axis == 1 ? std::max(s.x, s.z)
                                             : std::max(s.x, s.y);
            form.x = safe_dim(cap.radius() * across);
            // Radius 0.5 and height 2 along y under scale (1, 3, 2) give radius 1 and a middle
            // part of 6 - 2 = 4. When the caps alone use up the height the middle is 0 and the
            // capsule is a ball.
            form.y = std::max(0.0f, cap.height() * along - 2.0f * form.x);
            form.z = static_cast<float>(axis);
            break;
        }
    }
    return form;
}

std::unique_ptr<btConvexShape> make_shape(const ShapeForm& form) {
    switch (form.kind) {
        case Collider::Shape::Box: {
            const btVector3 half(form.x, form.y, form.z);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; a thin box needs a thin one.
            box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.2)));
            return box;
        }
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(form.x);
        case Collider::Shape::Capsule:
            // The axis was stored from an int of 0, 1 or 2, so comparing floats exactly works.
            // Bullet's capsule height leaves out the caps, which is what form.y holds.
            if (form.z == 0.0f) return std::make_unique<btCapsuleShapeX>(form.x, form.y);
            if (form.z == 2.0f) return std::make_unique<btCapsuleShapeZ>(form.x, form.y);
            return std::make_unique<btCapsuleShape>(form.x, form.y);
    }
    return nullptr;
}

template <class Slot>
void erase_from(std::vector<Slot*>& list, Slot* slot) {
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

// Swap-remove keeping each slot's index.
template <class Slot>
void remove_owned(std::vector<std::unique_ptr<Slot>>& list, Slot& slot) {
    // Copied first, because overwriting or popping the entry destroys the slot that the reference
    // names.
    const std::size_t i = slot.index;
    // Removing index 1 of four moves the slot at 3 into place 1 and renumbers it. The last slot
    // needs no move.
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

bool is_identity(const btTransform& t) {
    return t.getOrigin().length2() < btScalar(1e-12) &&
           t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < btScalar(1e-5);
}

}  // namespace

// ---- registration --------------------------------------------------------------------------

ColliderSlot& PhysicsWorld::Impl::slot_for(Collider& c) {
    // A slot outlives being switched off, so a collider that goes live again keeps its id and any
    // shape already built.
    if (c.slot_) return *c.slot_;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->object = &c.object();
    slot->id = next_id++;
    slot->index = colliders.size();
    // The raw pointer stays good while the list grows, because the vector moves only the owning
    // pointers and not the slots.
    c.slot_ = slot.get();
    colliders.push_back(std::move(slot));
    return *colliders.back();
}

BodySlot& PhysicsWorld::Impl::slot_for(Rigidbody& r) {
    if (r.slot_) return *r.slot_;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &r;
    slot->object = &r.object();
    slot->index = bodies.size();
    r.slot_ = slot.get();
    bodies.push_back(std::move(slot));
    return *bodies.back();
}

JointSlot& PhysicsWorld::Impl::slot_for(HingeJoint& j) {
    if (j.slot_) return *j.slot_;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &j;
    slot->index = joints.size();
    j.slot_ = slot.get();
    joints.push_back(std::move(slot));
    return *joints.back();
}

void PhysicsWorld::Impl::queue(ColliderSlot& s) {
    // The flag keeps a slot in the queue at most once, however many setters run before the next
    // flush.
    if (s.queued) return;
    s.queued = true;
    queued_colliders.push_back(&s);
}

void PhysicsWorld::Impl::queue(BodySlot& s) {
    if (s.queued) return;
    s.queued = true;
    queued_bodies.push_back(&s);
}

void PhysicsWorld::Impl::queue(JointSlot& s) {
    if (s.queued) return;
    s.queued = true;
    queued_joints.push_back(&s);
}

void PhysicsWorld::Impl::collider_off(ColliderSlot& s) {
    s.live = false;
    detach(s);
}

void PhysicsWorld::Impl::body_off(BodySlot& b) {
    b.live = false;
    // Constraints go first, since they refer to a Bullet body that is about to leave the world.
    drop_constraints_of(b);
    if (b.in_world) remove_body(b);
    // Switched on again it starts from rest, as a pooled object handed out again expects.
    if (b.rigidbody) {
        // Must follow remove_body, which copies the last simulated velocities into these fields.
        b.rigidbody->velocity_ = Vec3{};
        b.rigidbody->angular_velocity_ = Vec3{};
    }
    // Its colliders find their place again at the next build.
    for (ColliderSlot* s : b.attached) {
        // Triggers that follow a solid body are in the world as objects of their own, so they are
        // taken out here one by one.
        if (s->in_world) remove_standalone(*s);
        s->body = nullptr;
        s->part = false;
        queue(*s);
    }
    b.attached.clear();
    b.parts.clear();
    // Makes the next flush give the body a proper shape before it is added again.
    b.shape_dirty = true;
    if (b.rb) b.rb->setCollisionShape(b.placeholder.get());  // its parts may go while it is out
}

void PhysicsWorld::Impl::joint_off(JointSlot& j) {
    j.live = false;
    drop_constraint(j);
}

void PhysicsWorld::Impl::forget(ColliderSlot& s) {
    // The order matters: the slot leaves its body and the world, then the queue that holds a raw
    // pointer to it, then its component, and only then is it freed.
    if (s.live) collider_off(s);
    if (s.queued) erase_from(queued_colliders, &s);
    if (s.collider) s.collider->slot_ = nullptr;
    remove_owned(colliders, s);
}

void PhysicsWorld::Impl::forget(BodySlot& b) {
    if (b.live) body_off(b);
    if (b.queued) erase_from(queued_bodies, &b);
    // No joint slot may keep a pointer to a body slot that is about to be freed.
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) drop_constraint(*j);
    if (b.rigidbody) b.rigidbody->slot_ = nullptr;
    remove_owned(bodies, b);
}

void PhysicsWorld::Impl::forget(JointSlot& j) {
    if (j.live) joint_off(j);
    if (j.queued) erase_from(queued_joints, &j);
    if (j.joint) j.joint->slot_ = nullptr;
    remove_owned(joints, j);
}

// ---- building ------------------------------------------------------------------------------

void PhysicsWorld::Impl::flush() {
    // Lets callers flush freely, as nothing is done when no work is waiting.
    if (queued_bodies.empty() && queued_colliders.empty() && queued_joints.empty()) return;
    // Bodies first, so colliders find them; a body's build may queue colliders below it.
    for (std::size_t i = 0; i < queued_bodies.size(); ++i) {
        BodySlot* b = queued_bodies[i];
        b->queued = false;
        // A slot switched off since it was queued is skipped; going live again queues it anew.
        if (b->live) build_body(*b);
    }
    queued_bodies.clear();
    for (std::size_t i = 0; i < queued_colliders.size(); ++i) {
        ColliderSlot* s = queued_colliders[i];
        s->queued = false;
        if (s->live) build(*s);
    }
    queued_colliders.clear();
    // All live bodies are checked, not just the queued ones, because attaching a collider marks
    // its body dirty without queueing it. The shape is made before the body is added, since mass,
    // inertia and collision filters depend on its parts.
    for (auto& b : bodies) {
        if (!b->live) continue;
        if (b->shape_dirty) rebuild_body_shape(*b);
        if (!b->in_world) add_body(*b);
    }
    // Joints come last because they need their bodies in the world. The loop above may also have
    // queued joints that were waiting for a body.
    for (std::size_t i = 0; i < queued_joints.size(); ++i) {
        JointSlot* j = queued_joints[i];
        j->queued = false;
        if (j->live) build_joint(*j);
    }
    queued_joints.clear();
}

BodySlot* PhysicsWorld::Impl::owner_of(const ColliderSlot& s) const {
    // Starts at the collider's own object and climbs, so the nearest live body wins. One that is
    // switched off is passed over, and the collider goes to a live body further up if there is
    // one.
    for (const Object* o = s.object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* r = dynamic_cast<Rigidbody*>(c.get());
            if (r && r->slot_ && r->slot_->live) return r->slot_;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::build(ColliderSlot& s) {
    BodySlot* owner = owner_of(s);
    if (owner != s.body) {
        detach(s);
        attach(s, owner);
    }
    const WorldPose pose = world_pose_of(*s.object);
    s.scale = pose.scale;
    rebuild_shape(s);
    s.layer = s.object->layer();
    // Taken out even when it will stay standalone, so that adding it again applies the current
    // layer. A trigger that follows a solid body is put back by rebuild_body_shape.
    if (s.in_world) remove_standalone(s);
    if (s.body) {
        s.body->shape_dirty = true;  // its shape, or its followers, are made again
        return;
    }
    place_standalone(s);
    add_standalone(s);
}

void PhysicsWorld::Impl::attach(ColliderSlot& s, BodySlot* body) {
    s.body = body;
    if (!body) return;
    body->attached.push_back(&s);
    // The flush that runs this build goes over the dirty bodies right after the colliders.
    body->shape_dirty = true;
}

void PhysicsWorld::Impl::detach(ColliderSlot& s) {
    if (s.in_world) remove_standalone(s);
    if (!s.body) return;
    BodySlot& b = *s.body;
    erase_from(b.attached, &s);
    // Remembered before it is cleared below. A trigger that only follows the body is not in its
    // shape, so its leaving calls for no rebuild.
    const bool was_part = s.part;
    s.body = nullptr;
    s.part = false;
    // The body must not keep this shape a moment longer: the slot may be going.
    if (was_part) rebuild_body_shape(b);
}

void PhysicsWorld::Impl::rebuild_shape(ColliderSlot& s) {
    const ShapeForm form = form_of(*s.collider, s.scale);
    if (s.shape && form == s.form) return;  // a pool's bullet comes back with the shape it had
    s.form = form;
    std::unique_ptr<btConvexShape> shape = make_shape(form);
    shape->setUserPointer(&s);
    // The standalone object switches to the new shape before the next statement frees the old one.
    // A body holding the old shape is switched only by rebuild_body_shape, so that has to run
    // before the world is used again.
    if (s.standalone) s.standalone->setCollisionShape(shape.get());
    s.shape = std::move(shape);
}

// Prepares the Bullet object without adding it to the world. The object is made once and reused,
// while its shape, flags, material and pose are set afresh on each call.
void PhysicsWorld::Impl::place_standalone(ColliderSlot& s) {
    if (!s.standalone) {
        s.standalone = std::make_unique<btCollisionObject>();
        // Cast to the base before it becomes a void pointer, so that bodies and colliders can both
        // be read back as the same type.
        s.standalone->setUserPointer(static_cast<PhysicsEntry*>(&s));
    }
    btCollisionObject& o = *s.standalone;
    o.setCollisionShape(s.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found for such an object, but they push nothing.
    if (s.collider->is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(s.collider->friction());
    o.setRestitution(s.collider->bounciness());
    const WorldPose pose = world_pose_of(*s.object);
    o.setWorldTransform(collider_pose(*s.collider, pose));
    // Both transforms are made equal so that no motion from an earlier place is left over.
    o.setInterpolationWorldTransform(o.getWorldTransform());
    s.synced_stamp = s.object->transform().world_stamp();
}

void PhysicsWorld::Impl::add_standalone(ColliderSlot& s) {
    btCollisionObject& o = *s.standalone;
    world.addCollisionObject(&o, group_of(s.layer), mask_of(s.layer));
    // Resting objects keep their bounds until moved (the sync updates them).
    o.forceActivationState(ISLAND_SLEEPING);
    o.setUserIndex2(dispatcher.step);
    s.in_world = true;
}

void PhysicsWorld::Impl::remove_standalone(ColliderSlot& s) {
    // Waking comes before removal, because Bullet discards the contact manifolds along with the
    // object. A trigger holds nothing up, so nobody needs waking for it.
    if (!s.collider->is_trigger()) wake_touching(*s.standalone);
    world.removeCollisionObject(s.standalone.get());
    s.in_world = false;
}

void PhysicsWorld::Impl::wake_touching(const btCollisionObject& o) {
    // Bullet leaves a body asleep on what is taken from under it.
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist for objects whose bounds overlap without touching.
        if (m->getNumContacts() == 0) continue;
        // Picks whichever side is not the given object, or null when the manifold belongs to two
        // others.
        const btCollisionObject* other = m->getBody0() == &o   ? m->getBody1()
                                         : m->getBody1() == &o ? m->getBody0()
                                                               : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::Impl::build_body(BodySlot& b) {
    // The Bullet body is made once and kept while the component goes on and off. Bullet wants a
    // shape from the start, so a small sphere stands in until colliders attach; the mass of 1 is
    // replaced by apply_body_settings.
    if (!b.rb) {
        b.compound = std::make_unique<btCompoundShape>();
        b.placeholder = std::make_unique<btSphereShape>(btScalar(0.05));
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.placeholder.get());
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(static_cast<PhysicsEntry*>(&b));
        b.shape_dirty = true;
    }
    b.layer = b.object->layer();
    // Colliders below that went live before this body move onto it.
    b.object->visit([&](Object& o) {
        for (const auto& c : o.components()) {
            auto* col = dynamic_cast<Collider*>(c.get());
            // Queues more than will move: owner_of decides at the build, so a collider with a
            // nearer live body of its own stays there.
            if (col && col->slot_ && col->slot_->live && col->slot_->body != &b) queue(*col->slot_);
        }
    });
}

// Sorts the attached colliders into parts, which make up the body's own shape, and triggers that
// follow it as standalone objects. Then it picks the Bullet shape and, if the body is in the
// world, refreshes its mass, filters and bounds.
void PhysicsWorld::Impl::rebuild_body_shape(BodySlot& b) {
    b.parts.clear();
    const bool solid = std::any_of(b.attached.begin(), b.attached.end(), [](const ColliderSlot* s) {
        return !s->collider->is_trigger();
    });
    // A body with nothing but triggers carries them itself and pushes nothing. With a box and a
    // trigger sphere, the box is a part and the sphere stands alone; take the box away and the
    // sphere becomes the part.
    b.ghost = !solid && !b.attached.empty();
    for (ColliderSlot* s : b.attached) {
        s->part = b.ghost || !s->collider->is_trigger();
        if (s->part) {
            // A collider that becomes a part must leave the world as a standalone object, or it
            // would be there twice.
            if (s->in_world) remove_standalone(*s);
            b.parts.push_back(s);
        } else if (!s->in_world) {
            place_standalone(*s);
            add_standalone(*s);
        }
    }
    const btTransform inverse = to_bt(world_pose_of(*b.object)).inverse();
    for (ColliderSlot* s : b.parts) {
        const WorldPose pose = world_pose_of(*s->object);
        // The object may have been rescaled since the shape was made, and the pose carries no
        // scale into Bullet, so the shape itself has to be made again.
        if (!(pose.scale == s->scale) || !s->shape) {
            s->scale = pose.scale;
            rebuild_shape(*s);
        }
        s->local = inverse * collider_pose(*s->collider, pose);
        s->synced_stamp = chain_stamp(s->object, b.object);
    }
    btCollisionShape* shape = b.placeholder.get();
    // A single part lying exactly on the body is used as it is, without a compound around it. One
    // part set off from the body, or several parts, need the compound to hold their local poses.
    // With no parts the placeholder stays.
    b.direct = b.parts.size() <= 1 && (b.parts.empty() || is_identity(b.parts[0]->local));
    if (b.direct && !b.parts.empty()) shape = b.parts[0]->shape.get();
    if (!b.direct) {
        btCompoundShape& compound = *b.compound;
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (ColliderSlot* s : b.parts) compound.addChildShape(s->local, s->shape.get());
        shape = &compound;
    }
    // Has to be compared before the next call replaces the old pointer.
    const bool new_shape = b.rb->getCollisionShape() != shape;
    b.rb->setCollisionShape(shape);
    b.shape_dirty = false;
    // A body outside the world has no broadphase proxy to update; add_body applies its settings
    // and filters on the way in.
    if (!b.in_world) return;
    apply_body_settings(b);
    // Group and mask 0 keep the placeholder of a body without colliders from meeting anything.
    const int group = b.parts.empty() ? 0 : group_of(b.layer);
    const int mask = b.parts.empty() ? 0 : mask_of(b.layer);
    btBroadphaseProxy* proxy = b.rb->getBroadphaseHandle();
    if (new_shape || proxy->m_collisionFilterGroup != group ||
        proxy->m_collisionFilterMask != mask) {
        // New pairs for the new shape: the old ones hold algorithms made for the old one.
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        world.refreshBroadphaseProxy(b.rb.get());
    }
    world.updateSingleAabb(b.rb.get());
    // Its support, mass or contacts may have changed, so a sleeping body must be simulated again.
    b.rb->activate(true);
}

void PhysicsWorld::Impl::apply_body_settings(BodySlot& b) {
    const Rigidbody& r = *b.rigidbody;
    btRigidBody& rb = *b.rb;
    // Old state is stripped first, so a body can change between kinematic and dynamic, or between
    // ghost and solid. Bullet's setMassProps also sets the static flag for mass 0, which is why
    // that flag is cleared as well.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.ghost) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r.is_kinematic()) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        // Mass 0 means immovable to Bullet, so a dynamic body keeps at least a tiny one.
        const btScalar mass = std::max(r.mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (b.parts.empty())
            inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);  // a ball of radius 0.5
        else
            b.rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
    }
    rb.updateInertiaTensor();
    // Stops Bullet from giving the body the world's gravity when it is added, so use_gravity is
    // decided per body.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Comes after the mass is set, because Bullet turns the acceleration into a force with the
    // mass it has at that moment.
    rb.setGravity(r.use_gravity() ? to_bt(gravity) : btVector3(0, 0, 0));
    rb.setDamping(damping_for(r.drag(), dt), damping_for(r.angular_drag(), dt));
    // A factor of 0 cancels turning about that axis, and 1 leaves it free.
    rb.setAngularFactor(btVector3(r.freeze_rotation_x() ? 0 : 1, r.freeze_rotation_y() ? 0 : 1,
                                  r.freeze_rotation_z() ? 0 : 1));
    rb.setSleepingThresholds(0.05f, 0.05f);
    // A Bullet body holds a single friction and restitution, so those of the first part go on the
    // whole body. Without parts it gets the same values a new collider starts with.
    const Collider* first = b.parts.empty() ? nullptr : b.parts.front()->collider;
    rb.setFriction(first ? first->friction() : 0.6f);
    rb.setRestitution(first ? first->bounciness() : 0.0f);
}

void PhysicsWorld::Impl::add_body(BodySlot& b) {
    btRigidBody& rb = *b.rb;
    const WorldPose pose = world_pose_of(*b.object);
    const btTransform t = to_bt(pose);
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    apply_body_settings(b);
    const int group = b.parts.empty() ? 0 : group_of(b.layer);
    const int mask = b.parts.empty() ? 0 : mask_of(b.layer);
    world.addRigidBody(&rb, group, mask);
    const Rigidbody& r = *b.rigidbody;
    rb.setGravity(r.use_gravity() ? to_bt(gravity) : btVector3(0, 0, 0));
    if (r.is_kinematic()) {
        // A kinematic body is moved by code, so it must not fall asleep between moves.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
        // Starts with the velocity stored in the component, which remove_body saved or body_off
        // cleared.
        rb.setLinearVelocity(to_bt(r.velocity_));
        // Multiplied by the factor so that a frozen axis does not start out turning.
        rb.setAngularVelocity(to_bt(r.angular_velocity_) * rb.getAngularFactor());
    }
    b.in_world = true;
    b.synced_stamp = b.object->transform().world_stamp();
    // A joint may have been waiting for this body. If its other body is still out, build_joint
    // gives up and the joint is queued again when that one arrives.
    for (auto& j : joints)
        if (j->live && !j->constraint) queue(*j);
}

void PhysicsWorld::Impl::remove_body(BodySlot& b) {
    btRigidBody& rb = *b.rb;
    // Saves the simulated motion so that the body can resume it when added again. A kinematic
    // body's stored values are left as they are.
    if (!b.rigidbody->is_kinematic()) {
        b.rigidbody->velocity_ = from_bt(rb.getLinearVelocity());
        b.rigidbody->angular_velocity_ = from_bt(rb.getAngularVelocity());
    }
    if (!b.ghost) wake_touching(rb);
    world.removeRigidBody(&rb);
    b.in_world = false;
}

void PhysicsWorld::Impl::build_joint(JointSlot& j) {
    // Lets a joint that is queued again replace its hinge instead of gaining a second one. It also
    // clears a and b, so an early return below leaves them null.
    drop_constraint(j);
    HingeJoint& joint = *j.joint;
    // A reference that was set but no longer resolves must not be taken for an empty one, which
    // would hinge this body to the world.
    if (joint.connected_body.raw() && !joint.connected_body.get()) return;  // its body is gone
    Rigidbody* own = joint.get_component<Rigidbody>();
    if (!own) {
        log_warning("[Physics] HingeJoint on '" + joint.object().name() +
                    "' has no Rigidbody on its object; no hinge made");
        return;
    }
    BodySlot* a = own->slot_;
    if (!a || !a->in_world) return;  // made when the body comes into the world
    BodySlot* b = nullptr;
    if (Rigidbody* other = joint.connected_body.get()) {
        b = other->slot_;
        if (!b || !b->in_world) return;
    }
    const WorldPose pose = world_pose_of(joint.object());
    // Bullet's bodies carry no scale, so the anchor is scaled beforehand.
    const btVector3 pivot_a = to_bt(scale(pose.scale, joint.anchor));
    const Vec3 axis_local = joint.axis.normalized();
    // An axis without a direction falls back to the local x axis, as Bullet needs one to build the
    // hinge.
    const btVector3 axis_a = to_bt(axis_local.length() > 0 ? axis_local : Vec3::right());
    if (b) {
        const btTransform& ta = a->rb->getWorldTransform();
        const btTransform& tb = b->rb->getWorldTransform();
        // Takes the anchor out to the world through this body and back into the other's space.
        // With unrotated bodies at x = 0 and x = 3 and an anchor at x = 1, the other side gets x =
        // -2. The axis goes the same way by rotation alone, for which the transpose is the
        // inverse.
        const btVector3 pivot_b = tb.inverse() * (ta * pivot_a);
        const btVector3 axis_b = tb.getBasis().transpose() * (ta.getBasis() * axis_a);
        j.constraint =
            std::make_unique<btHingeConstraint>(*a->rb, *b->rb, pivot_a, pivot_b, axis_a, axis_b);
    } else {
        j.constraint = std::make_unique<btHingeConstraint>(*a->rb, pivot_a, axis_a);
    }
    if (joint.use_limits)
        j.constraint->setLimit(joint.min_angle * kDegToRad, joint.max_angle * kDegToRad);
    // The second argument turns off collisions between the two linked bodies.
    world.addConstraint(j.constraint.get(), true);
    j.a = a;
    j.b = b;
}

void PhysicsWorld::Impl::drop_constraint(JointSlot& j) {
    if (!j.constraint) return;
    // Taken out of the world before it is freed, as the world holds only a raw pointer.
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    // A body asleep on its hinge would otherwise go on hanging in the air. One that has already
    // left the world is skipped.
    if (j.a && j.a->in_world) j.a->rb->activate(true);
    if (j.b && j.b->in_world) j.b->rb->activate(true);
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::drop_constraints_of(BodySlot& b) {
    for (auto& j : joints) {
        // A joint without a hinge has both pointers null, so it is passed over here.
        if (j->a != &b && j->b != &b) continue;
        drop_constraint(*j);
        if (j->live) queue(*j);  // made again when both bodies are back
    }
}

void PhysicsWorld::Impl::refresh_filters() {
    for (auto& s : colliders) {
        // Colliders that are part of a body are not in the world themselves; their filter is that
        // of the body, set in the second loop.
        if (!s->in_world) continue;
        btBroadphaseProxy* proxy = s->standalone->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = group_of(s->layer);
        proxy->m_collisionFilterMask = mask_of(s->layer);
        // Changing the group and mask does not touch pairs already found, so Bullet has to drop
        // them and look again.
        world.refreshBroadphaseProxy(s->standalone.get());
        s->standalone->setUserIndex2(dispatcher.step);
    }
    for (auto& b : bodies) {
        // A body without parts keeps group and mask 0, so its placeholder still meets nothing.
        if (!b->in_world || b->parts.empty()) continue;
        btBroadphaseProxy* proxy = b->rb->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = group_of(b->layer);
        proxy->m_collisionFilterMask = mask_of(b->layer);
        world.refreshBroadphaseProxy(b->rb.get());
    }
}

}  // namespace rt
