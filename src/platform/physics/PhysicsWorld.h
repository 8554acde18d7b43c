#pragma once
// The physics world: rigid bodies, colliders and hinge joints, stepped once per fixed step,
// with contact notifications after each step and ray, sphere and box casts. The engine makes
// it on first use (Engine::physics()); components reach it through the engine.
//
// The step, inside the engine's fixed step, after the fixed updates and the routines waiting
// for the physics step:
//   1. colliders, bodies and joints that went live or changed are built into the world
//   2. colliders and bodies follow their objects: what code moved, parented or scaled since
//      the last step is placed where its object now is (kinematic bodies get the velocity of
//      that move, dynamic bodies are teleported)
//   3. constant forces are applied, then the world advances by the fixed step
//   4. dynamic bodies write their new pose back to their objects
//   5. contacts are worked out from the touching pairs and diffed against the last step's;
//      trigger and collision enter, stay and exit are delivered to every live component of
//      both objects (and of the object holding the collider's rigid body, when that is
//      another one): exits first, then enters, then stays, each in collider-id order.
//
// Contacts: a trigger pair is touching when its shapes overlap (a contact point of negative
// distance), a solid pair when they are within 0.01 (a resting body must not flicker). A pair
// with a trigger in it is a trigger contact; a pair of two solid colliders is a collision
// contact, and exists only when at least one of them moves with a dynamic body. Two colliders
// of the same object or of the same body never meet. A collider switched off, deactivated or
// parented under an inactive object ends its contacts: the others get its exit after the next
// step, it gets nothing more. A destroyed collider cannot be handed to anyone, so its contacts
// end without an exit. A callback may switch off, deactivate or destroy anything: events are
// collected first and each delivery checks that both colliders and the receiving component are
// still there.
//
// Layers: an object's layer (0..31) and the layer collision matrix decide which pairs meet;
// by default every layer meets every layer. The matrix is authored in ProjectSettings.json:
//     "physics": { "gravity": [0, -9.81, 0],
//                  "collisionMatrix": { "ignore": [["Bullet", "Bullet"], ["Bullet", "Runner"]] } }
// A body's colliders meet others as the body's own object's layer; queries test each
// collider's own object's layer.
//
// Queries see colliders where the last step (or sync_transforms()) put them; colliders that
// went live since are built before the query runs. A cast that starts inside a shape reports
// it at distance 0, with the cast's origin as its point and the reverse direction as its
// normal. All-hits results are sorted by distance (ties by collider id). Distances to rounded
// shapes (spheres, capsules) are good to about 5 mm. No query allocates.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "platform/base/Math.h"

namespace rt {

class Collider;
class Rigidbody;
class HingeJoint;
class ConstantForce;
class Object;
class Transform;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// How add_force and add_torque change a body's motion.
enum class ForceMode : std::uint8_t {
    ContinuousForce,         // over the coming step, through the mass: dv = F * dt / m
    ContinuousAcceleration,  // over the coming step, whatever the mass: dv = a * dt
    Impulse,                 // at once, through the mass: dv = J / m
    VelocityChange,          // at once, whatever the mass: dv = v
};

struct CastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any

    Object& object() const;
    Transform& transform() const;
};

// What a query looks at.
struct QueryFilter {
    std::uint32_t layer_mask = kAllLayers;
    bool hit_triggers = true;
    const Collider* ignore = nullptr;  // the caster's own collider
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const std::filesystem::path& assets_root);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // One physics step of dt seconds (the engine calls it once per fixed step).
    void step(float dt);
    // Builds what went live or changed and places every collider where its object is now.
    void sync_transforms();

    Vec3 gravity() const;
    void set_gravity(Vec3 gravity);

    bool layers_collide(int a, int b) const;
    void set_layers_collide(int a, int b, bool collide);
    // The layers that layer meets.
    std::uint32_t collision_mask(int layer) const;

    // Nearest hit along the direction (normalised here), within max_distance.
    bool raycast(Vec3 origin, Vec3 direction, CastHit& hit, float max_distance = kInfiniteDistance,
                 const QueryFilter& filter = {});
    bool sphere_cast(Vec3 origin, float radius, Vec3 direction, CastHit& hit,
                     float max_distance = kInfiniteDistance, const QueryFilter& filter = {});
    bool box_cast(Vec3 center, Vec3 half_extents, Vec3 direction, CastHit& hit,
                  Quat orientation = Quat::identity(), float max_distance = kInfiniteDistance,
                  const QueryFilter& filter = {});

    // Every hit, nearest first, into `hits` (cleared first; its storage is reused). Returns
    // the count.
    int raycast_all(Vec3 origin, Vec3 direction, std::vector<CastHit>& hits,
                    float max_distance = kInfiniteDistance, const QueryFilter& filter = {});
    int sphere_cast_all(Vec3 origin, float radius, Vec3 direction, std::vector<CastHit>& hits,
                        float max_distance = kInfiniteDistance, const QueryFilter& filter = {});
    int box_cast_all(Vec3 center, Vec3 half_extents, Vec3 direction, std::vector<CastHit>& hits,
                     Quat orientation = Quat::identity(), float max_distance = kInfiniteDistance,
                     const QueryFilter& filter = {});

    // Colliders whose shapes touch the sphere or box, in collider-id order, into `out`.
    int overlap_sphere(Vec3 center, float radius, std::vector<Collider*>& out,
                       const QueryFilter& filter = {});
    int overlap_box(Vec3 center, Vec3 half_extents, std::vector<Collider*>& out,
                    Quat orientation = Quat::identity(), const QueryFilter& filter = {});

    // How many colliders and bodies are in the world now (for tests and the debug panel).
    int collider_count() const;
    int body_count() const;

    // Wall time spent in step() since the world was made, split into the simulation itself
    // (building, Bullet's step, writing poses back, finding contacts) and the contact hooks
    // it delivered; for benchmarks.
    struct StepCosts {
        std::uint64_t steps = 0;
        double simulate_seconds = 0.0;
        double deliver_seconds = 0.0;
    };
    const StepCosts& step_costs() const { return costs_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    StepCosts costs_;
};

// The running engine's physics world.
PhysicsWorld& physics();

}  // namespace rt
