/*
 * Runs a line, box or sphere query from the object's position along its forward direction and
 * turns the answer into results others can read. One of the three frame hooks calls Cast, as
 * m_UpdateMethod says; Cast picks the shape, Store keeps the raw hits, and UpdateHitObjects
 * rebuilds the public results from them, so it has to run after the query.
 */
#include "tools/Raycaster.h"

#include <algorithm>

namespace Vantorel::Plugins::Raycaster {

void SphereCastSettings::Reflect(rt::Fields<SphereCastSettings>& f) {
    f.field("m_Radius", &SphereCastSettings::m_Radius);
}

void BoxCastSettings::Reflect(rt::Fields<BoxCastSettings>& f) {
    f.field("m_Extens", &BoxCastSettings::m_Extens);
    f.field("m_Orientation", &BoxCastSettings::m_Orientation);
}

void Raycaster::Reflect(rt::Fields<Raycaster>& f) {
    f.field("m_RayColor", &Raycaster::m_RayColor);
    f.field("m_RayHitColor", &Raycaster::m_RayHitColor);
    f.field("m_OriginColor", &Raycaster::m_OriginColor);
    f.field("m_DirectionColor", &Raycaster::m_DirectionColor);
    f.field("m_UpdateMethod", &Raycaster::m_UpdateMethod);
    f.field("m_UpdateTimeStep", &Raycaster::m_UpdateTimeStep);
    f.field("m_HitLayers", &Raycaster::m_HitLayers);
    f.field("m_HitTags", &Raycaster::m_HitTags);
    f.field("m_MaxDistance", &Raycaster::m_MaxDistance);
    f.field("m_OriginDirectionGizmoSize", &Raycaster::m_OriginDirectionGizmoSize);
    f.field("m_Type", &Raycaster::m_Type);
    f.field("m_CastMultiple", &Raycaster::m_CastMultiple);
    f.field("m_SphereCastSettings", &Raycaster::m_SphereCastSettings);
    f.field("m_BoxCastSettings", &Raycaster::m_BoxCastSettings);
    f.method("Cast", &Raycaster::Cast);
}

void Raycaster::on_frame() {
    if (m_UpdateMethod == UpdateMethod::EveryFrame) {
        Cast();
    } else if (m_UpdateMethod == UpdateMethod::Manual) {
        // The time is checked before this frame's share is added, and the surplus is dropped on a
        // cast. With a step of 0.5 and frames of 0.2, the sums 0, 0.2 and 0.4 pass and the fourth
        // frame casts at 0.6, then starts over from 0. A step of 0 casts every frame.
        if (ManualUpdateTime >= m_UpdateTimeStep) {
            Cast();
            ManualUpdateTime = 0.0f;
        }
        ManualUpdateTime += rt::Time::delta_time();
    }
}

void Raycaster::on_after_frame() {
    if (m_UpdateMethod == UpdateMethod::EveryFrameLate) Cast();
}

void Raycaster::on_physics_step() {
    if (m_UpdateMethod == UpdateMethod::EveryPhysicsStep) Cast();
}

void Raycaster::Cast() {
    switch (m_Type) {
        case Type::Sphere:
            CastSphere();
            break;
        case Type::Box:
            CastBox();
            break;
        // Line lands here, and so does a stored value that matches no shape.
        default:
            CastRay();
            break;
    }
    UpdateHitObjects();
}

// Takes the query in two forms so that each shape writes only its two world calls. Just the form
// for the current mode runs, and the other mode's raw result keeps its old content; read it by
// m_CastMultiple.
template <class Nearest, class All>
void Raycaster::Store(Nearest&& _nearest, All&& _all) {
    if (m_CastMultiple) {
        _all(HitObjects);
        return;
    }
    rt::CastHit hit;
    if (_nearest(hit))
        HitObj = hit;
    else
        HitObj.reset();
}

void Raycaster::CastRay() {
    rt::PhysicsWorld& world = rt::Engine::current().physics();
    const rt::Vec3 origin = transform().position();
    const rt::Vec3 direction = transform().forward();
    const rt::QueryFilter filter{m_HitLayers};
    Store(
        [&](rt::CastHit& _hit) {
            return world.raycast(origin, direction, _hit, m_MaxDistance, filter);
        },
        [&](std::vector<rt::CastHit>& _hits) {
            world.raycast_all(origin, direction, _hits, m_MaxDistance, filter);
        });
}

void Raycaster::CastBox() {
    rt::PhysicsWorld& world = rt::Engine::current().physics();
    const rt::Vec3 origin = transform().position();
    const rt::Vec3 direction = transform().forward();
    // The world call takes half sizes while m_Extens is the full size: a box of 1 by 1 by 1 is
    // passed as 0.5 on each axis.
    const rt::Vec3 half = m_BoxCastSettings.m_Extens * 0.5f;
    const rt::QueryFilter filter{m_HitLayers};
    Store(
        [&](rt::CastHit& _hit) {
            return world.box_cast(origin, half, direction, _hit, rt::Quat::identity(),
                                  m_MaxDistance, filter);
        },
        [&](std::vector<rt::CastHit>& _hits) {
            world.box_cast_all(origin, half, direction, _hits, rt::Quat::identity(), m_MaxDistance,
                               filter);
        });
}

void Raycaster::CastSphere() {
    rt::PhysicsWorld& world = rt::Engine::current().physics();
    const rt::Vec3 origin = transform().position();
    const rt::Vec3 direction = transform().forward();
    const float radius = m_SphereCastSettings.m_Radius;
    const rt::QueryFilter filter{m_HitLayers};
    Store(
        [&](rt::CastHit& _hit) {
            return world.sphere_cast(origin, radius, direction, _hit, m_MaxDistance, filter);
        },
        [&](std::vector<rt::CastHit>& _hits) {
            world.sphere_cast_all(origin, radius, direction, _hits, m_MaxDistance, filter);
        });
}

Raycaster::HitObject Raycaster::MakeHitObject(const rt::CastHit& _hit) {
    HitObject h;
    h.m_Transform.reset(&_hit.object());
    h.m_Point = _hit.point;
    h.m_Distance = _hit.distance;
    return h;
}

void Raycaster::UpdateHitObjects() {
    if (m_CastMultiple) {
        m_HitObjects.clear();
        for (const rt::CastHit& hit : HitObjects) m_HitObjects.push_back(MakeHitObject(hit));
        // The first hit stands for the whole list in the order the world gave it; nothing here
        // sorts by distance.
        if (m_HitObjects.empty())
            m_HitObject.reset();
        else
            m_HitObject = m_HitObjects.front();
        return;
    }
    if (!HitObj) {
        m_HitObject.reset();
        return;
    }
    const std::string& tag = HitObj->object().tag();
    // Tags count in single mode only, after the layer filter has done its part in the query. The
    // hit must carry one of the listed tags, so an empty m_HitTags keeps nothing.
    if (std::find(m_HitTags.begin(), m_HitTags.end(), tag) != m_HitTags.end())
        m_HitObject = MakeHitObject(*HitObj);
    else
        m_HitObject.reset();
}

}  // namespace Vantorel::Plugins::Raycaster
