// Ray, sphere and box casts and overlap queries. Each query walks Bullet's broadphase once and
// tests the colliders it finds itself, one by one: each collider of a body on its own (so
// layers and triggers are judged per collider), and whether the cast starts inside it before
// sweeping (Bullet's sweeps pass over a shape they start in). Nothing here allocates: shapes
// are made on the stack, results go into the caller's storage.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

// How far an unlimited cast reaches.
constexpr float kFarthest = 1.0e5f;
// Casts up to this long look for candidates by the box they sweep rather than along the ray.
constexpr float kShortCast = 2.0f;

// The layer is read from the object at query time, not from the slot's stored copy. Masking it
// with 31 keeps the shift in range. For layer 3, a mask of 8 gives (8 >> 3) & 1 = 1 and passes,
// while a mask of 4 gives 0 and is refused.
bool accepts(const QueryFilter& filter, const ColliderSlot& s) {
    if (s.collider == filter.ignore) return false;
    if (!filter.hit_triggers && s.collider->is_trigger()) return false;
    return ((filter.layer_mask >> (s.object->layer() & 31)) & 1u) != 0;
}

// Calls f(slot, shape, pose) for each collider on the collision object that the filter accepts.
template <class F>
void for_each_collider(const btCollisionObject* o, const QueryFilter& filter, F&& f) {
    const PhysicsEntry* e = entry_of(o);
    // A collision object without an entry stands for no collider, so queries pass it by.
    if (!e) return;
    if (e->kind == PhysicsEntry::Kind::Collider) {
        auto* s = const_cast<ColliderSlot*>(static_cast<const ColliderSlot*>(e));
        // A standalone object carries one shape with no offset, so its world transform is already
        // the shape's pose.
        if (accepts(filter, *s)) f(*s, *s->shape, o->getWorldTransform());
        return;
    }
    const auto* body = static_cast<const BodySlot*>(e);
    // The index has to run over all of parts, refused ones included, because the same i picks the
    // child transform in the compound below.
    for (std::size_t i = 0; i < body->parts.size(); ++i) {
        ColliderSlot* s = body->parts[i];
        if (!accepts(filter, *s)) continue;
        // In direct mode the part sits at the body's own pose and no child transform is needed.
        // Otherwise the child's local pose is applied first and the body's after it, so the order
        // of the product matters.
        if (body->direct)
            f(*s, *s->shape, o->getWorldTransform());
        else
            f(*s, *s->shape,
              o->getWorldTransform() * body->compound->getChildTransform(static_cast<int>(i)));
    }
}

// Whether a sphere (radius 0: a point) at `center` reaches into the shape. Exact for the
// shapes colliders make; `touching` says whether meeting the surface counts.
bool sphere_reaches(const btConvexShape& shape, const btTransform& pose, const btVector3& center,
                    btScalar radius, bool touching) {
    // Working in the shape's own frame makes boxes axis-aligned and centres every shape on zero.
    // The pose only turns and moves, so lengths, and with them the radius, stay as they are.
    const btVector3 p = pose.invXform(center);
    auto within = [&](btScalar d2, btScalar reach) {
        // Squares are compared to save a square root. At a reach of zero the strict form can never
        // be true, since no squared distance is below 0; the box case has to deal with that for
        // points.
        return touching ? d2 <= reach * reach : d2 < reach * reach;
    };
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return within(p.length2(),
                          static_cast<const btSphereShape&>(shape).getRadius() + radius);
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // A point inside a box is its own closest point, so its distance is 0 and the strict
            // test below would fail it. With half extents of 1, the point (0.5, 0, 0) is caught
            // here, and (1, 0, 0) lies on the face and does not count.
            if (radius <= 0 && !touching)
                return std::fabs(p.x()) < half.x() && std::fabs(p.y()) < half.y() &&
                       std::fabs(p.z()) < half.z();
            // Clamping gives the box's nearest point to the centre. With a half extent of 1 and a
            // centre at x = 1.3, that is x = 1 and the squared distance is 0.09, so a sphere of
            // radius 0.5 reaches in because 0.09 < 0.25.
            btVector3 closest(std::clamp(p.x(), -half.x(), half.x()),
                              std::clamp(p.y(), -half.y(), half.y()),
                              std::clamp(p.z(), -half.z(), half.z()));
            return within((p - closest).length2(), radius);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            const int axis = cap.getUpAxis();
            btVector3 closest(0, 0, 0);
            // The half height covers the straight part without the round caps. Clamping along that
            // segment gives its nearest point, and the capsule's radius is then added to the
            // reach.
            closest[axis] = std::clamp(p[axis], -cap.getHalfHeight(), cap.getHalfHeight());
            return within((p - closest).length2(), cap.getRadius() + radius);
        }
        default:
            // A shape type without a case above is never reached into. If colliders gain a new
            // kind of shape, it needs a case here, or rays and spheres starting inside it and
            // sphere overlaps will miss it.
            return false;
    }
}

// Signed distance between two convex shapes (negative: overlapping).
btScalar convex_distance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                         const btTransform& tb) {
    // GJK alone measures the gap between separate shapes. The penetration solver is handed over as
    // well so that overlapping shapes yield a negative distance, which the callers' comparisons
    // with zero depend on.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&a, &b, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // No result counts as very far apart, so callers see neither an overlap nor a touch.
    return out.m_hasResult ? out.m_distance : BT_LARGE_FLOAT;
}

struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    btVector3 point, normal;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
        // Lowering the closest fraction here makes Bullet hold later results for the same target
        // against this one.
        m_closestHitFraction = r.m_hitFraction;
        point = r.m_hitPointLocal;
        normal = in_world
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Keeps the nearest hit of a ray on one target. The base class's hasHit looks at
// m_collisionObject, so the override has to store it or a hit would go unseen.
struct NearestRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet says through the flag which space the normal is in; a local one is turned by the
        // object's rotation.
        normal = in_world
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// One cast through the broadphase. `shape` null: a ray. `sphere`: the cast is a sphere of that
// radius (its start test is exact and cheap).
class Cast : public btBroadphaseRayCallback {
public:
    // The direction must have unit length, because length is used both to place the end point and
    // as the broadphase's limit along the ray. A null `all` keeps one best hit; otherwise hits are
    // appended to the caller's vector.
    Cast(Vec3 origin, Vec3 direction, float length, const btConvexShape* shape, btScalar sphere,
         const btQuaternion& orientation, const QueryFilter& filter, bool nearest,
         std::vector<CastHit>* all)
        : from_(to_bt(origin)),
          dir_(to_bt(direction)),
          length_(length),
          shape_(shape),
          sphere_(sphere),
          start_(orientation, from_),
          end_(orientation, from_ + dir_ * length),
          filter_(filter),
          nearest_(nearest),
          all_(all) {
        // Bullet's ray test against boxes reads these base class fields, so they must be set
        // before run. A zero component gets a huge inverse instead of a division by zero. The
        // direction (0, -1, 0) gives inverses (huge, -1, huge) and signs (0, 1, 0).
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir_[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }

    void run(btBroadphaseInterface& broadphase) {
        btVector3 lo(0, 0, 0), hi(0, 0, 0);
        // The bounds are taken with the start rotation but at the origin, so they are offsets from
        // the cast's centre and can be added to both ends of the path. A ray leaves them at zero.
        if (shape_) shape_->getAabb(btTransform(start_.getRotation()), lo, hi);
        if (length_ > kShortCast) {
            broadphase.rayTest(from_, end_.getOrigin(), *this, lo, hi);
            return;
        }
        // A short cast (a bullet's look-ahead) is found faster by the box it sweeps.
        btVector3 box_lo = from_ + lo, box_hi = from_ + hi;
        // The box grows to cover the shape at both ends. A sphere of radius 0.5 cast 1 unit along
        // x from the origin gives x from -0.5 to 1.5 and -0.5 to 0.5 on the other axes.
        box_lo.setMin(end_.getOrigin() + lo);
        box_hi.setMax(end_.getOrigin() + hi);
        broadphase.aabbTest(box_lo, box_hi, *this);
    }

    // The broadphase reports objects by their bounds, which can be larger than the shapes, so what
    // arrives here is a candidate and test decides.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        for_each_collider(
            o, filter_, [&](ColliderSlot& s, const btConvexShape& target, const btTransform& pose) {
                test(o, s, target, pose);
            });
        return true;
    }

    bool found = false;
    CastHit best;
    // The fraction is a share of the cast's length, so 1 is its far end. It stays 1 when
    // collecting all hits, because record then returns before changing it.
    btScalar best_fraction = 1;

private:
    void test(const btCollisionObject* o, ColliderSlot& s, const btConvexShape& target,
              const btTransform& pose) {
        // A start inside is a hit at distance 0. It has no surface point to report, so the start
        // itself is given, with a normal facing back along the cast.
        if (starts_inside(target, pose)) {
            record(s, 0, from_, -dir_);
            return;
        }
        const btScalar limit = nearest_ ? best_fraction : btScalar(1);
        auto* object = const_cast<btCollisionObject*>(o);
        if (!shape_) {
            NearestRay ray;
            // Bullet reports a ray hit only if it is nearer than this limit. With a best fraction
            // of 0.3 so far, a wall at 0.6 leaves hasHit false.
            ray.m_closestHitFraction = limit;
            // The shape and pose are passed apart from the object, so one part of a body is tested
            // on its own instead of the whole compound.
            btCollisionWorld::rayTestSingle(start_, end_, object, &target, pose, ray);
            if (ray.hasHit())
                record(s, ray.m_closestHitFraction,
                       from_ + dir_ * (length_ * ray.m_closestHitFraction), ray.normal);
            return;
        }
        NearestSweep sweep;
        sweep.m_closestHitFraction = limit;
        btCollisionWorld::objectQuerySingle(shape_, start_, end_, object, &target, pose, sweep, 0);
        if (sweep.hasHit()) record(s, sweep.m_closestHitFraction, sweep.point, sweep.normal);
    }

    bool starts_inside(const btConvexShape& target, const btTransform& pose) const {
        // A ray has no shape and a radius of 0, so it is tested as a point. Touching is passed as
        // false: a cast that starts exactly on a surface is not inside and goes on to the real
        // test.
        if (!shape_ || sphere_ > 0) return sphere_reaches(target, pose, from_, sphere_, false);
        return convex_distance(*shape_, start_, target, pose) < 0;
    }

    void record(ColliderSlot& s, btScalar fraction, const btVector3& point,
                const btVector3& normal) {
        CastHit hit;
        hit.point = from_bt(point);
        // A normal too short to normalise is replaced by the reversed direction, which avoids
        // dividing by zero.
        hit.normal = from_bt(normal.fuzzyZero() ? -dir_ : normal.normalized());
        hit.distance = static_cast<float>(fraction) * length_;
        hit.collider = s.collider;
        hit.rigidbody = s.body ? s.body->rigidbody : nullptr;
        // Collected hits are neither compared nor ordered here; found and best stay unset and the
        // caller sorts the list.
        if (all_) {
            all_->push_back(hit);
            return;
        }
        // Two colliders that both hold the start are recorded at fraction 0. The smaller id then
        // wins: 4 replaces 9, and 9 does not replace 4, whichever the broadphase visits first.
        if (found &&
            (fraction > best_fraction || (fraction == best_fraction && s.id > best.collider->id())))
            return;
        found = true;
        best_fraction = fraction;
        best = hit;
    }

    // Members are initialised in the order declared here. from_, dir_ and length_ must stay ahead
    // of start_ and end_, which are computed from them.
    btVector3 from_, dir_;
    float length_;
    const btConvexShape* shape_;
    btScalar sphere_;
    btTransform start_, end_;
    const QueryFilter& filter_;
    bool nearest_;
    std::vector<CastHit>* all_;
};

// Appends the colliders that overlap or just touch the query shape, in the order the broadphase
// visits them. The caller clears the list before and sorts it after. A sphere radius of 0 means
// the shape is a box and is measured by convex distance.
class Overlap : public btBroadphaseAabbCallback {
public:
    Overlap(const btConvexShape& shape, const btTransform& pose, btScalar sphere,
            const QueryFilter& filter, std::vector<Collider*>& out)
        : shape_(shape), pose_(pose), sphere_(sphere), filter_(filter), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        for_each_collider(
            o, filter_, [&](ColliderSlot& s, const btConvexShape& target, const btTransform& pose) {
                const bool touches =
                    sphere_ > 0 ? sphere_reaches(target, pose, pose_.getOrigin(), sphere_, true)
                                : convex_distance(shape_, pose_, target, pose) <= 0;
                if (touches) out_.push_back(s.collider);
            });
        return true;
    }

private:
    const btConvexShape& shape_;
    btTransform pose_;
    btScalar sphere_;
    const QueryFilter& filter_;
    std::vector<Collider*>& out_;
};

// A query box with its margin inside it, thin enough for a thin box.
void fit_margin(btBoxShape& box) {
    // setMargin keeps the box's outer size and shrinks its core to make room for the margin. Half
    // extents of (0.5, 0.5, 0.05) give 0.05 * 0.2 = 0.01; if the smallest were 0.5, the result 0.1
    // would be capped at 0.04.
    const btVector3 half = box.getHalfExtentsWithMargin();
    box.setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.2)));
}

btVector3 query_half(Vec3 h) {
    // Signs are dropped and flat sides get a little thickness, so (-0.5, 2, 0) becomes (0.5, 2,
    // 0.0001).
    return {std::max(std::fabs(h.x), 1e-4f), std::max(std::fabs(h.y), 1e-4f),
            std::max(std::fabs(h.z), 1e-4f)};
}

bool usable_direction(Vec3 direction, Vec3& unit) {
    const float length = direction.length();
    // Written as a negated comparison so that NaN is refused along with zero and tiny lengths.
    // unit is left unset on failure, so callers must return at once.
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    unit = direction / length;
    return true;
}

float reach_of(float max_distance) {
    // NaN has to be caught before std::min, which would hand it back. The tiny length left for
    // zero and negative distances keeps the end apart from the start.
    if (std::isnan(max_distance) || max_distance <= 0.0f) return 1e-5f;  // only a start inside
    return std::min(max_distance, kFarthest);
}

void sort_hits(std::vector<CastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const CastHit& a, const CastHit& b) {
        // Hits at equal distance, such as several colliders holding the start at distance 0, are
        // ordered by id so that the broadphase's visiting order does not show.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, CastHit& hit, float max_distance,
                           const QueryFilter& filter) {
    Vec3 unit;
    if (!usable_direction(direction, unit)) return false;
    // Colliders and bodies wait in build queues, so flush has to come before the walk through the
    // broadphase.
    impl_->flush();
    Cast cast(origin, unit, reach_of(max_distance), nullptr, 0, btQuaternion::getIdentity(), filter,
              true, nullptr);
    cast.run(impl_->broadphase);
    // On a miss the caller's hit keeps its old contents.
    if (cast.found) hit = cast.best;
    return cast.found;
}

int PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, std::vector<CastHit>& hits,
                              float max_distance, const QueryFilter& filter) {
    // Cleared ahead of the direction check, so a refused query returns an empty list and not the
    // last one's hits.
    hits.clear();
    Vec3 unit;
    if (!usable_direction(direction, unit)) return 0;
    impl_->flush();
    Cast cast(origin, unit, reach_of(max_distance), nullptr, 0, btQuaternion::getIdentity(), filter,
              false, &hits);
    cast.run(impl_->broadphase);
    sort_hits(hits);
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::sphere_cast(Vec3 origin, float radius, Vec3 direction, CastHit& hit,
                               float max_distance, const QueryFilter& filter) {
    Vec3 unit;
    // The negated test refuses a NaN radius too. Zero must not pass, because Cast takes a sphere
    // radius of 0 to mean another kind of shape.
    if (!usable_direction(direction, unit) || !(radius > 0.0f)) return false;
    impl_->flush();
    btSphereShape sphere(radius);
    // The radius goes in twice: within the shape for the sweep, and as a number for the exact
    // start test.
    Cast cast(origin, unit, reach_of(max_distance), &sphere, radius, btQuaternion::getIdentity(),
              filter, true, nullptr);
    cast.run(impl_->broadphase);
    if (cast.found) hit = cast.best;
    return cast.found;
}

int PhysicsWorld::sphere_cast_all(Vec3 origin, float radius, Vec3 direction,
                                  std::vector<CastHit>& hits, float max_distance,
                                  const QueryFilter& filter) {
    hits.clear();
    Vec3 unit;
    if (!usable_direction(direction, unit) || !(radius > 0.0f)) return 0;
    impl_->flush();
    btSphereShape sphere(radius);
    Cast cast(origin, unit, reach_of(max_distance), &sphere, radius, btQuaternion::getIdentity(),
              filter, false, &hits);
    cast.run(impl_->broadphase);
    sort_hits(hits);
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::box_cast(Vec3 center, Vec3 half_extents, Vec3 direction, CastHit& hit,
                            Quat orientation, float max_distance, const QueryFilter& filter) {
    Vec3 unit;
    if (!usable_direction(direction, unit)) return false;
    impl_->flush();
    btBoxShape box(query_half(half_extents));
    fit_margin(box);
    // The 0 in the sphere's place makes the start test use the convex distance, which takes the
    // box's orientation into account.
    Cast cast(center, unit, reach_of(max_distance), &box, 0, to_bt(orientation.normalized()),
              filter, true, nullptr);
    cast.run(impl_->broadphase);
    if (cast.found) hit = cast.best;
    return cast.found;
}

int PhysicsWorld::box_cast_all(Vec3 center, Vec3 half_extents, Vec3 direction,
                               std::vector<CastHit>& hits, Quat orientation, float max_distance,
                               const QueryFilter& filter) {
    hits.clear();
    Vec3 unit;
    if (!usable_direction(direction, unit)) return 0;
    impl_->flush();
    btBoxShape box(query_half(half_extents));
    fit_margin(box);
    Cast cast(center, unit, reach_of(max_distance), &box, 0, to_bt(orientation.normalized()),
              filter, false, &hits);
    cast.run(impl_->broadphase);
    sort_hits(hits);
    return static_cast<int>(hits.size());
}

int PhysicsWorld::overlap_sphere(Vec3 center, float radius, std::vector<Collider*>& out,
                                 const QueryFilter& filter) {
    out.clear();
    if (!(radius >= 0.0f)) return 0;
    impl_->flush();
    // Unlike the casts, a zero radius is allowed and acts as a point. It is raised slightly
    // because Overlap picks its exact sphere test by a radius above 0.
    const btScalar r = std::max(radius, 1e-6f);
    btSphereShape sphere(r);
    const btTransform pose(btQuaternion::getIdentity(), to_bt(center));
    Overlap overlap(sphere, pose, r, filter, out);
    impl_->broadphase.aabbTest(pose.getOrigin() - btVector3(r, r, r),
                               pose.getOrigin() + btVector3(r, r, r), overlap);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    return static_cast<int>(out.size());
}

int PhysicsWorld::overlap_box(Vec3 center, Vec3 half_extents, std::vector<Collider*>& out,
                              Quat orientation, const QueryFilter& filter) {
    out.clear();
    impl_->flush();
    btBoxShape box(query_half(half_extents));
    fit_margin(box);
    const btTransform pose(to_bt(orientation.normalized()), to_bt(center));
    btVector3 lo, hi;
    // The broadphase takes upright boxes, so the turned box is wrapped in one. Half extents of 1
    // turned 45 degrees about y need about 1.41 along x and z; the extra candidates this lets in
    // are dropped by Overlap's own test.
    box.getAabb(pose, lo, hi);
    Overlap overlap(box, pose, 0, filter, out);
    impl_->broadphase.aabbTest(lo, hi, overlap);
    // Sorting by id gives the same order for the same set of colliders, however the broadphase is
    // arranged.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    return static_cast<int>(out.size());
}

}  // namespace rt
