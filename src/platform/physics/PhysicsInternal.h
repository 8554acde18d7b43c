#pragma once
// The physics layer's own header: the Bullet objects behind colliders, bodies and joints, and
// the state of the world that owns them. Only the physics sources include it; no header that
// game code sees does.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rt {

struct BodySlot;

// What a Bullet collision object stands for; its user pointer.
struct PhysicsEntry {
    enum class Kind : std::uint8_t { Collider, Body };
    explicit PhysicsEntry(Kind k) : kind(k) {}
    Kind kind;
    Object* object = nullptr;
    BodySlot* body = nullptr;  // the body it moves with (a body's entry names itself)
};

// What a collider's Bullet shape is made from: its fields and its object's scale, worked out.
struct ShapeForm {
    Collider::Shape kind = Collider::Shape::Box;
    float x = 0, y = 0, z = 0;  // box: half extents; sphere: radius; capsule: radius, length, axis
    bool operator==(const ShapeForm&) const = default;
};

// A collider's record, from its first time live until it is destroyed.
struct ColliderSlot : PhysicsEntry {
    ColliderSlot() : PhysicsEntry(Kind::Collider) {}

    Collider* collider = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btConvexShape> shape;
    ShapeForm form;  // what `shape` was made from
    // Its own collision object, for a trigger or a collider without a body; made when needed.
    std::unique_ptr<btCollisionObject> standalone;
    btTransform local = btTransform::getIdentity();  // pose in its body's frame
    Vec3 scale = Vec3::one();                        // the object scale the shape was made for
    std::uint64_t synced_stamp = 0;
    int layer = 0;
    bool live = false;      // the collider wants to be in the world
    bool in_world = false;  // its standalone object is in the world
    bool part = false;      // one of its body's own shapes (else, with a body, it follows it)
    bool queued = false;    // waiting in the build queue
    std::size_t index = 0;  // in Impl::colliders

    // In the world now, on its own or as part of a body in the world.
    bool present() const;
};

struct BodySlot : PhysicsEntry {
    BodySlot() : PhysicsEntry(Kind::Body) { body = this; }

    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // stands in while no solid collider is on it
    std::unique_ptr<btRigidBody> rb;
    // Every collider moving with it. Its solid ones are its shape; so are its triggers when it
    // has nothing solid (the body is then a trigger itself), else they follow it on their own.
    std::vector<ColliderSlot*> attached;
    std::vector<ColliderSlot*> parts;  // its shape: child i of the compound is parts[i]
    bool direct = true;                // one part and no offset: that part's shape is its own
    bool ghost = false;                // only triggers on it
    std::uint64_t synced_stamp = 0;
    int layer = 0;
    bool live = false;
    bool in_world = false;
    bool queued = false;
    bool shape_dirty = true;
    std::size_t index = 0;
};

struct JointSlot {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;
    bool live = false;
    bool queued = false;
    std::size_t index = 0;
};

// Runs narrow-phase tests for pairs of colliders without bodies when code moved one of them in
// this step (or it just came into the world): Bullet alone would skip two resting objects.
class StepDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    int step = 1;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Lets pairs into the broadphase only when they can make something: the layers meet, they are
// not parts of one object or one body, and there is a trigger or a dynamic body in the pair.
// Past `kMaxPairs` pairs only pairs with a body in them are let in: colliders heaped on one
// spot (ten thousand coins in one place) would otherwise pair in the square of their number
// until memory runs out, while the runner must still meet them.
class PairFilter : public btOverlapFilterCallback {
public:
    static constexpr int kMaxPairs = 20000;
    const btOverlappingPairCache* cache = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    mutable bool warned_ = false;
};

struct ContactPair {
    std::uint64_t key = 0;  // smaller id high, larger id low
    bool trigger = false;
    Ref<Collider> a;  // the one with the smaller id
    Ref<Collider> b;

    bool operator<(const ContactPair& o) const {
        return key != o.key ? key < o.key : trigger < o.trigger;
    }
    bool same(const ContactPair& o) const { return key == o.key && trigger == o.trigger; }
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    StepDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pair_filter;

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t masks[32];
    float dt = 0.02f;
    std::uint32_t next_id = 1;
    std::uint64_t parent_change_seen = 0;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<ConstantForce*> constant_forces;
    std::vector<ColliderSlot*> queued_colliders;
    std::vector<BodySlot*> queued_bodies;
    std::vector<JointSlot*> queued_joints;

    std::vector<ContactPair> previous;  // touching after the last step, sorted
    std::vector<ContactPair> current;
    std::vector<ContactPair> exits, enters, stays;
    std::vector<Ref<Component>> receivers;

    // Registration (PhysicsWorld.cpp).
    ColliderSlot& slot_for(Collider& c);
    BodySlot& slot_for(Rigidbody& r);
    JointSlot& slot_for(HingeJoint& j);
    void queue(ColliderSlot& s);
    void queue(BodySlot& s);
    void queue(JointSlot& s);
    void collider_off(ColliderSlot& s);
    void body_off(BodySlot& s);
    void joint_off(JointSlot& s);
    void forget(ColliderSlot& s);
    void forget(BodySlot& s);
    void forget(JointSlot& s);

    // Building (PhysicsWorld.cpp).
    void flush();
    void build(ColliderSlot& s);
    void attach(ColliderSlot& s, BodySlot* body);
    void detach(ColliderSlot& s);
    void rebuild_shape(ColliderSlot& s);
    void place_standalone(ColliderSlot& s);
    void add_standalone(ColliderSlot& s);
    void remove_standalone(ColliderSlot& s);
    void wake_touching(const btCollisionObject& o);
    void build_body(BodySlot& b);
    void rebuild_body_shape(BodySlot& b);
    void add_body(BodySlot& b);
    void remove_body(BodySlot& b);
    void apply_body_settings(BodySlot& b);
    void build_joint(JointSlot& j);
    void drop_constraint(JointSlot& j);
    void drop_constraints_of(BodySlot& b);
    BodySlot* owner_of(const ColliderSlot& s) const;
    void refresh_filters();

    // Following the scene (PhysicsWorld.cpp).
    void sync();
    void write_back();
    void apply_constant_forces();

    // Contacts (PhysicsContacts.cpp).
    void collect_contacts();
    void deliver_contacts();
    void deliver(Collider& self, Collider& other, bool trigger, int phase);
    void forget_pair(const ContactPair& pair);

    int group_of(int layer) const { return static_cast<int>(1u << (layer & 31)); }
    int mask_of(int layer) const { return static_cast<int>(masks[layer & 31]); }
};

// Helpers shared by the physics sources.
inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat from_bt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline const PhysicsEntry* entry_of(const btCollisionObject* o) {
    return static_cast<const PhysicsEntry*>(o->getUserPointer());
}

// An object's world pose and scale, worked out in one walk up its parents.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
};
WorldPose world_pose_of(const Object& object);
btTransform to_bt(const WorldPose& pose);

// The collider's shape pose in world space: its object's pose moved by the scaled centre.
btTransform collider_pose(const Collider& c, const WorldPose& pose);

// The collider behind a contact point or hit: the standalone object's own, or the body's part
// `index` (a compound child index; any index when the body has one part).
ColliderSlot* collider_at(const btCollisionObject* object, int index);

// Bullet's damping factor for a drag: the velocity divided by (1 + drag * dt) each step.
btScalar damping_for(float drag, float dt);
// The newest stamp on the chain from `from` up to, not including, `stop`.
std::uint64_t chain_stamp(const Object* from, const Object* stop);

}  // namespace rt
