/*
 * Keeps a Bullet world in step with the scene's colliders, bodies and constant forces. A step
 * carries scene changes into Bullet, applies constant forces, simulates, writes moving bodies back
 * to their transforms, and last collects and delivers contacts. Transform stamps decide what is
 * copied: a slot remembers the stamp it was synced at, and the write-back stores the new one so
 * that simulated motion is not mistaken for an edit by code. Layer masks are kept in one table and
 * copied into Bullet's broadphase proxies, where the pair filter reads them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/reflect/Json.h"
#include "platform/scene/ContentBuilder.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

void* bullet_allocate(size_t size) {
    return ::operator new(size);
}
void bullet_free(void* memory) {
    ::operator delete(memory);
}
// Friction 0.2 against 0.6 gives 0.4; Bullet's own rule would multiply them to 0.12.
btScalar average_friction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar average_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Once per process, before the first Bullet object: Bullet's heap goes through operator new
// (so the allocation counts of tests and benchmarks see it), and contact materials combine by
// their average.
void configure_bullet() {
    // The static's initializer runs just once, however many worlds are made. Swapping the
    // allocator later would hand blocks from the old one to bullet_free.
    static const bool configured = [] {
        btAlignedAllocSetCustom(bullet_allocate, bullet_free);
        gCalculateCombinedFrictionCallback = average_friction;
        gCalculateCombinedRestitutionCallback = average_restitution;
        return true;
    }();
    (void)configured;
}

void read_settings(PhysicsWorld& world, const std::filesystem::path& assets_root) {
    const std::filesystem::path file = assets_root / "ProjectSettings.json";
    auto text = read_text_file(file);
    // No file, or no "physics" section, quietly leaves the defaults; malformed parts are logged
    // and passed over, so one bad entry does not cost the others.
    if (!text) return;
    Json doc = parse_json(*text);
    if (!doc.is_object() || !doc.contains("physics")) return;
    const Json& physics = doc["physics"];
    const std::string where = "[Physics] " + file.filename().string() + ": ";
    if (!physics.is_object()) {
        log_warning(where + "\"physics\" must be an object; defaults used");
        return;
    }
    if (auto g = physics.find("gravity"); g != physics.end()) {
        if (g->is_array() && g->size() == 3 && (*g)[0].is_number() && (*g)[1].is_number() &&
            (*g)[2].is_number())
            world.set_gravity({(*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()});
        else
            log_warning(where + "\"gravity\" must be [x, y, z]; default gravity used");
    }
    auto matrix = physics.find("collisionMatrix");
    if (matrix == physics.end()) return;
    auto ignore = matrix->is_object() ? matrix->find("ignore") : matrix->end();
    if (!matrix->is_object() || ignore == matrix->end() || !ignore->is_array()) {
        log_warning(where + "\"collisionMatrix\" must hold an \"ignore\" list of layer pairs");
        return;
    }
    for (const Json& pair : *ignore) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            log_warning(where + "collisionMatrix entry " + pair.dump() +
                        " is not a pair of layer names; skipped");
            continue;
        }
        const int a = layer_from_name(pair[0].get<std::string>());
        const int b = layer_from_name(pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            log_warning(where + "collisionMatrix entry " + pair.dump() +
                        " names an unknown layer; skipped");
            continue;
        }
        // Clears both directions, so a pair needs listing in one order only. Naming the same layer
        // twice stops that layer from colliding with itself.
        world.set_layers_collide(a, b, false);
    }
}

}  // namespace

// ---- helpers shared by the physics sources -------------------------------------------------

// Bullet damps by v *= (1 - d)^dt.
btScalar damping_for(float drag, float dt) {
    // Turns the wanted per-step factor into Bullet's per-second one. With drag 1 and dt 0.02, keep
    // is 1 / 1.02 = 0.980, and 0.980 to the power 50 is about 0.372, so the result is about 0.628;
    // Bullet then raises 0.372 to 0.02 and gets 0.980 back. The early return also keeps dt = 0 out
    // of the division.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

// The newest stamp on the chain from `from` up to, not including, `stop`.
std::uint64_t chain_stamp(const Object* from, const Object* stop) {
    // Leaving `stop` out lets a caller ask whether something moved relative to it: its own motion
    // does not count. The result is 0 when `from` is `stop`; a null `stop` walks to the root.
    std::uint64_t newest = 0;
    for (const Object* o = from; o && o != stop; o = o->parent())
        newest = std::max(newest, o->transform().stamp());
    return newest;
}

WorldPose world_pose_of(const Object& object) {
    // A fixed array spares a heap allocation per call. It fills from the object up to the root and
    // is then read backwards, as poses compose from the root down.
    const Object* chain[64];
    int depth = 0;
    for (const Object* o = &object; o; o = o->parent()) {
        if (depth == 64) {  // deeper than any scene should be: the slow exact path
            const Transform& t = object.transform();
            return {t.position(), t.rotation(), t.lossy_scale()};
        }
        chain[depth++] = o;
    }
    WorldPose pose;
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& t = chain[i]->transform();
        // The position must come first, because the local position is measured in the parent's
        // frame and the next two lines replace that frame. A parent at x = 1 with scale 2 and a
        // child at local x = 3 give 1 + 2 * 3 = 7.
        pose.position = pose.position + pose.rotation * scale(pose.scale, t.local_position());
        pose.rotation = pose.rotation * t.local_rotation();
        pose.scale = scale(pose.scale, t.local_scale());
    }
    // Rounding in repeated quaternion products drifts away from unit length, which would distort
    // vectors rotated by the result.
    pose.rotation = pose.rotation.normalized();
    return pose;
}

btTransform to_bt(const WorldPose& pose) {
    return btTransform(to_bt(pose.rotation), to_bt(pose.position));
}

btTransform collider_pose(const Collider& c, const WorldPose& pose) {
    Vec3 origin = pose.position + pose.rotation * scale(pose.scale, c.center());
    return btTransform(to_bt(pose.rotation), to_bt(origin));
}

ColliderSlot* collider_at(const btCollisionObject* object, int index) {
    const PhysicsEntry* e = entry_of(object);
    if (!e) return nullptr;
    if (e->kind == PhysicsEntry::Kind::Collider)
        return const_cast<ColliderSlot*>(static_cast<const ColliderSlot*>(e));
    const auto* body = static_cast<const BodySlot*>(e);
    if (body->parts.size() == 1) return body->parts[0];
    // Also catches a body without parts, which has no collider to name. Callers must expect null,
    // as collect_contacts does.
    if (index < 0 || static_cast<std::size_t>(index) >= body->parts.size()) return nullptr;
    return body->parts[static_cast<std::size_t>(index)];
}

bool ColliderSlot::present() const {
    if (!live) return false;
    // Relies on `part` being set only while `body` is; a part has no collision object of its own
    // to ask about.
    return part ? body->in_world : in_world;
}

// ---- Bullet hooks --------------------------------------------------------------------------

bool StepDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // The base class refuses a pair when both objects are inactive, but also when they are barred
    // from colliding, so the second reason has to be checked again below.
    if (btCollisionDispatcher::needsCollision(a, b)) return true;
    // sync() writes the step number into user index 2 of the standalone objects it moves. An
    // object marked 7 matches during step 7 and stops matching once the number becomes 8, so no
    // mark has to be cleared.
    const bool moved = a->getUserIndex2() == step || b->getUserIndex2() == step;
    return moved && a->checkCollideWith(b) && b->checkCollideWith(a);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both sides must accept the other's layer; one refusal is enough to keep the pair out.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const PhysicsEntry* ea = entry_of(oa);
    const PhysicsEntry* eb = entry_of(ob);
    if (!ea || !eb) return false;
    if (ea->object == eb->object || (ea->body && ea->body == eb->body)) return false;
    const bool trigger = !oa->hasContactResponse() || !ob->hasContactResponse();
    const bool dynamic = !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
    if (!(trigger || dynamic)) return false;
    // The count covers every pair in the cache, those with bodies included, but only pairs with no
    // body on either side are turned away.
    if (!ea->body && !eb->body && cache && cache->getNumOverlappingPairs() >= kMaxPairs) {
        if (!warned_)
            log_warning("[Physics] more than " + std::to_string(kMaxPairs) +
                        " colliders overlap in pairs; further pairs without a body are left "
                        "out (are many colliders placed on one spot?)");
        warned_ = true;
        return false;
    }
    return true;
}

// ---- the world -----------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // Every layer starts out meeting every other; the settings read afterwards only take pairs
    // away.
    std::fill(std::begin(masks), std::end(masks), kAllLayers);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
    pair_filter.cache = broadphase.getOverlappingPairCache();
    // Resting colliders keep their bounds; the sync updates the ones that moved.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(to_bt(gravity));
    // Room for a busy level's contacts from the start, so steps do not grow them one by one.
    for (auto* list : {&previous, &current, &exits, &enters, &stays}) list->reserve(256);
    receivers.reserve(32);
}

PhysicsWorld::Impl::~Impl() {
    // Constraints go first because they refer to the rigid bodies. Components may outlive the
    // world, so their pointers are cleared and their own shutdown, as in ~HingeJoint, finds
    // nothing to undo.
    for (auto& j : joints) {
        drop_constraint(*j);
        if (j->joint) j->joint->slot_ = nullptr, j->joint->world_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->in_world) world.removeRigidBody(b->rb.get());
        if (b->rigidbody) b->rigidbody->slot_ = nullptr, b->rigidbody->world_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->in_world) world.removeCollisionObject(c->standalone.get());
        if (c->collider) c->collider->slot_ = nullptr, c->collider->world_ = nullptr;
    }
    for (ConstantForce* f : constant_forces) f->world_ = nullptr;
    // Freed only after everything has left the Bullet world, and users before owners: constraints
    // point at bodies, and bodies point at shapes that the collider slots own.
    joints.clear();
    bodies.clear();
    colliders.clear();
}

PhysicsWorld::PhysicsWorld(const std::filesystem::path& assets_root) {
    configure_bullet();
    impl_ = std::make_unique<Impl>();
    // Has to follow the creation of impl_, since the setters it calls write there.
    read_settings(*this, assets_root);
}

// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& physics() {
    return Engine::current().physics();
}

// Valid only for a hit that has a collider which still exists.
Object& CastHit::object() const {
    return collider->object();
}

Transform& CastHit::transform() const {
    return collider->transform();
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
    Impl& w = *impl_;
    w.gravity = gravity;
    w.world.setGravity(to_bt(gravity));
    // Bullet's world call reaches only active bodies in the world and would also give gravity to
    // those that have it switched off, so each body is set again here. This does not wake sleeping
    // bodies.
    for (auto& b : w.bodies)
        if (b->rb && b->rigidbody)
            b->rb->setGravity(b->rigidbody->use_gravity() ? to_bt(gravity) : btVector3(0, 0, 0));
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->masks[a] >> b) & 1u;
}

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log_error("[Physics] set_layers_collide: layers are 0 to 31, got " + std::to_string(a) +
                  " and " + std::to_string(b));
        return;
    }
    Impl& w = *impl_;
    // Nothing to do when the pair already stands as asked, which spares the filter refresh.
    if (layers_collide(a, b) == collide) return;
    if (collide) {
        // Both rows change together: for layers 3 and 5, row 3 gets bit 5 and row 5 gets bit 3.
        // layers_collide reads just one row and depends on this symmetry.
        w.masks[a] |= 1u << b;
        w.masks[b] |= 1u << a;
    } else {
        w.masks[a] &= ~(1u << b);
        w.masks[b] &= ~(1u << a);
    }
    w.refresh_filters();
}

std::uint32_t PhysicsWorld::collision_mask(int layer) const {
    return layer < 0 || layer > 31 ? 0u : impl_->masks[layer];
}

int PhysicsWorld::collider_count() const {
    int n = 0;
    // Slots outlive a switch-off, so the size of the list would count too many.
    for (const auto& c : impl_->colliders) n += c->present() ? 1 : 0;
    return n;
}

int PhysicsWorld::body_count() const {
    int n = 0;
    for (const auto& b : impl_->bodies) n += b->in_world ? 1 : 0;
    return n;
}

void PhysicsWorld::sync_transforms() {
    impl_->sync();
}

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    // Damping factors are worked out for one step length, so a new dt makes those of all built
    // bodies stale.
    if (dt != w.dt) {
        w.dt = dt;
        for (auto& b : w.bodies)
            if (b->rb && b->rigidbody)
                b->rb->setDamping(damping_for(b->rigidbody->drag(), dt),
                                  damping_for(b->rigidbody->angular_drag(), dt));
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    w.sync();
    w.apply_constant_forces();
    // With zero sub-steps Bullet advances by exactly one step of dt, with no splitting into fixed
    // pieces and no interpolation.
    w.world.stepSimulation(dt, 0);
    w.write_back();
    w.collect_contacts();
    ++w.dispatcher.step;  // what moves from here on counts for the next step
    const Clock::time_point simulated = Clock::now();
    // Callbacks may change the scene, so they run last, when poses are written back and the
    // contact lists are complete.
    w.deliver_contacts();
    ++costs_.steps;
    costs_.simulate_seconds += std::chrono::duration<double>(simulated - start).count();
    costs_.deliver_seconds += std::chrono::duration<double>(Clock::now() - simulated).count();
}

// ---- following the scene -------------------------------------------------------------------

void PhysicsWorld::Impl::sync() {
    // Builds whatever is queued first, so the loops below meet finished objects.
    flush();
    if (Transform::latest_parent_change() > parent_change_seen) {
        // A collider that moved since then may have gone under another body or out from
        // under its own; reparenting stamps the moved object, so the others are left alone.
        const std::uint64_t since = parent_change_seen;
        for (auto& s : colliders)
            if (s->live && s->object->transform().world_stamp() > since && owner_of(*s) != s->body)
                queue(*s);
        flush();
    }
    // Moved forward on every sync, not just after a parent change, so the next check looks only at
    // objects stamped after this one.
    parent_change_seen = Transform::latest_stamp();

    for (auto& sp : colliders) {
        ColliderSlot& s = *sp;
        // For a collider this flag means its standalone object; shapes that are part of a body are
        // handled in the second loop.
        if (!s.in_world) continue;
        const int layer = s.object->layer();
        const std::uint64_t stamp = s.object->transform().world_stamp();
        if (stamp <= s.synced_stamp && layer == s.layer) continue;
        btCollisionObject& o = *s.standalone;
        const WorldPose pose = world_pose_of(*s.object);
        // A Bullet transform carries no scale, so a new scale needs a new shape, and needs it
        // before the bounds are updated below.
        if (!(pose.scale == s.scale)) {
            s.scale = pose.scale;
            rebuild_shape(s);
        }
        o.setWorldTransform(collider_pose(*s.collider, pose));
        // Keeps both poses equal, so Bullet sees a jump to the new place and no motion to sweep
        // along.
        o.setInterpolationWorldTransform(o.getWorldTransform());
        if (layer != s.layer) {
            s.layer = layer;
            // Bullet filters a pair when it enters the broadphase, so changed bits alone would not
            // revise existing pairs. The refresh makes a new proxy with the bits of the old one,
            // hence they are written first.
            btBroadphaseProxy* proxy = o.getBroadphaseHandle();
            proxy->m_collisionFilterGroup = group_of(layer);
            proxy->m_collisionFilterMask = mask_of(layer);
            world.refreshBroadphaseProxy(&o);
        }
        // Needed by hand, as the automatic update of resting objects' bounds is switched off in
        // the constructor.
        world.updateSingleAabb(&o);
        o.setUserIndex2(dispatcher.step);
        s.synced_stamp = stamp;
    }

    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (!b.in_world) continue;
        btRigidBody& rb = *b.rb;
        bool reshape = false;
        const std::uint64_t stamp = b.object->transform().world_stamp();
        if (stamp > b.synced_stamp) {
            const WorldPose pose = world_pose_of(*b.object);
            const btTransform t = to_bt(pose);
            if (b.rigidbody->is_kinematic()) {
                // Bullet derives the kinematic velocity from the last pose to this one.
                rb.setWorldTransform(t);
            } else {
                // A dynamic body jumps to the new pose and keeps its velocity. It is woken because
                // a sleeping one would hang in the air where it was put.
                rb.setCenterOfMassTransform(t);
                rb.activate(true);
            }
            for (ColliderSlot* s : b.parts)
                if (s->object == b.object && !(s->scale == pose.scale)) reshape = true;
            b.synced_stamp = stamp;
        }
        // Compares only the stamps below the body. If the body moves at stamp 40 and a child part
        // was last stamped and synced at 12, nothing is rebuilt; if the child itself moves at 41,
        // the shape is.
        for (ColliderSlot* s : b.parts)
            if (s->object != b.object && chain_stamp(s->object, b.object) > s->synced_stamp)
                reshape = true;
        // One rebuild serves the body however many of its parts changed.
        if (reshape) rebuild_body_shape(b);
        if (b.object->layer() != b.layer) {
            b.layer = b.object->layer();
            if (!b.parts.empty()) {
                btBroadphaseProxy* proxy = rb.getBroadphaseHandle();
                proxy->m_collisionFilterGroup = group_of(b.layer);
                proxy->m_collisionFilterMask = mask_of(b.layer);
                world.refreshBroadphaseProxy(&rb);
            }
        }
    }
}

void PhysicsWorld::Impl::write_back() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        // Kinematic bodies take their pose from the scene, so nothing flows back from them, and
        // sleeping ones have no new pose to report.
        if (!b.in_world || b.rigidbody->is_kinematic() || !b.rb->isActive()) continue;
        const btTransform& t = b.rb->getWorldTransform();
        Transform& tr = b.object->transform();
        tr.set_position(from_bt(t.getOrigin()));
        tr.set_rotation(from_bt(t.getRotation()));
        // Read after both setters, so it covers the stamps they made. Otherwise the next sync
        // would treat the simulated pose as a move by code and wake the body every step.
        b.synced_stamp = tr.world_stamp();
    }
}

void PhysicsWorld::Impl::apply_constant_forces() {
    for (ConstantForce* f : constant_forces) {
        Rigidbody* r = f->get_component<Rigidbody>();
        // A force without a body in the world, or on a kinematic one, has nothing to push and is
        // skipped for this step.
        if (!r || !r->slot_ || !r->slot_->in_world || r->is_kinematic()) continue;
        btRigidBody& rb = *r->slot_->rb;
        const btQuaternion rot = rb.getWorldTransform().getRotation();
        // The relative parts turn with the body: a relative force of (0, 0, 5) on a body turned 90
        // degrees about Y pushes along (5, 0, 0).
        const btVector3 force = to_bt(f->force) + quatRotate(rot, to_bt(f->relative_force));
        const btVector3 torque = to_bt(f->torque) + quatRotate(rot, to_bt(f->relative_torque));
        // Comes before the wake-up, so a component with no net force or torque lets its body fall
        // asleep.
        if (force.isZero() && torque.isZero()) continue;
        // Bullet does not move a sleeping body, whatever force it is given. The forces are cleared
        // at the end of a step, which is why they are applied anew each time.
        rb.activate(true);
        rb.applyCentralForce(force);
        rb.applyTorque(torque);
    }
}

}  // namespace rt
