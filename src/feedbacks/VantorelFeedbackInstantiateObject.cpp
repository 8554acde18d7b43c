/*
 * Initialisation may build a pool; each play then takes an object from that pool, or instantiates
 * the template when no pool exists, and passes it to Place. Place asks GetPosition and
 * GetRotation, which both switch on PositionMode, so one setting decides both answers. The latest
 * spawn is kept in _newObject before OnSpawn is raised, so listeners can read it there.
 */
#include "feedbacks/VantorelFeedbackInstantiateObject.h"

namespace Vantorel::Feedbacks {

void VantorelFeedbackInstantiateObject::Reflect(rt::Fields<VantorelFeedbackInstantiateObject>& f) {
    using T = VantorelFeedbackInstantiateObject;
    f.include<rt::Feedback>();
    f.field("ObjectToSpawn", &T::ObjectToSpawn);
    f.field("m_Parent", &T::m_Parent);
    f.field("PositionMode", &T::PositionMode);
    f.field("m_RotationMode", &T::m_RotationMode);
    f.field("TargetTransform", &T::TargetTransform);
    f.field("TargetPosition", &T::TargetPosition);
    f.field("m_TargetRotation", &T::m_TargetRotation);
    f.field("VfxPositionOffset", &T::VfxPositionOffset);
    f.field("VfxCreateObjectPool", &T::VfxCreateObjectPool);
    f.field("VfxObjectPoolSize", &T::VfxObjectPoolSize);
    f.field("m_MutualizeWaitingPools", &T::m_MutualizeWaitingPools);
    f.field("m_PoolName", &T::m_PoolName);
    f.field("m_NestWaitingPool", &T::m_NestWaitingPool);
    f.field("OnSpawn", &T::OnSpawn);
}

void VantorelFeedbackInstantiateObject::on_initialise(rt::Object&) {
    // An item initialised while inactive gets no pool, and its later plays take the instantiating
    // path.
    if (!active || !VfxCreateObjectPool) return;
    // Initialising again replaces the earlier pool. The holder is fetched first because it is
    // reached through the pool component that sits on it.
    if (rt::SimpleObjectPool* old = _objectPool.get()) {
        rt::Object& holder = old->object();
        old->destroy_pool();
        rt::Engine::current().destroy(&holder);
    }
    if (m_PoolName.empty()) m_PoolName = "FeedbackObjectPool";
    rt::Object* holder = rt::Object::create(m_PoolName);
    rt::SimpleObjectPool* pool = holder->add_component<rt::SimpleObjectPool>();
    // The pool's settings must be in place before fill_object_pool, which builds from them.
    pool->object_to_pool = ObjectToSpawn;
    pool->pool_size = VfxObjectPoolSize;
    pool->mutualize_waiting_pools = m_MutualizeWaitingPools;
    pool->nest_waiting_pool = m_NestWaitingPool;
    pool->fill_object_pool();
    _objectPool.reset(pool);
}

void VantorelFeedbackInstantiateObject::on_play(rt::Vec3 _position, float) {
    if (!active || !ObjectToSpawn) return;
    if (rt::SimpleObjectPool* pool = _objectPool.get()) {
        _newObject.reset(pool->get_pooled_object());
        if (rt::Object* spawned = _newObject.get()) {
            // Placed before it is activated, so nothing that reacts to activation sees the object
            // at its previous spot.
            Place(*spawned, _position);
            spawned->set_active(true);
        }
    } else {
        rt::Object* spawned = rt::Engine::current().instantiate(*ObjectToSpawn);
        if (rt::Object* parent = m_Parent.get()) spawned->set_parent(parent, true);
        _newObject.reset(spawned);
        Place(*spawned, _position);
    }
    OnSpawn.invoke();
}

void VantorelFeedbackInstantiateObject::Place(rt::Object& _spawned, rt::Vec3 _position) const {
    // The position is set outright, while the rotation is applied as a turn on top of the
    // orientation the object already has.
    _spawned.transform().set_position(GetPosition(_position));
    _spawned.transform().rotate(GetRotation(m_TargetRotation));
}

rt::Vec3 VantorelFeedbackInstantiateObject::GetPosition(rt::Vec3 _position) const {
    // The play's own position is the fallback: it stands in Script mode, and also when the target
    // or parent that the mode needs is missing.
    rt::Vec3 p = _position;
    switch (PositionMode) {
        case PositionModes::FeedbackPosition:
            p = object().transform().position();
            break;
        case PositionModes::Transform:
            if (const rt::Object* target = TargetTransform.get()) p = target->transform().position();
            break;
        case PositionModes::WorldPosition:
            p = TargetPosition;
            break;
        case PositionModes::LocalPosition:
            if (const rt::Object* parent = m_Parent.get()) p = parent->transform().position();
            break;
        case PositionModes::Script:
            break;
    }
    // The offset is added in every mode: a play at (2, 0, 0) in Script mode with offset (0, 1, 0)
    // spawns at (2, 1, 0).
    return p + VfxPositionOffset;
}

rt::Vec3 VantorelFeedbackInstantiateObject::GetRotation(rt::Vec3 _rotation) const {
    switch (PositionMode) {
        case PositionModes::FeedbackPosition:
            return object().transform().euler_angles();
        case PositionModes::Transform:
            if (const rt::Object* target = TargetTransform.get())
                return target->transform().euler_angles();
            return _rotation;
        case PositionModes::WorldPosition:
            return m_TargetRotation;
        case PositionModes::LocalPosition:
            // Angles are added axis by axis: a parent at 90 degrees about y with a target rotation
            // of 30 gives 120.
            if (const rt::Object* parent = m_Parent.get())
                return parent->transform().euler_angles() + m_TargetRotation;
            return m_TargetRotation;
        case PositionModes::Script:
            break;
    }
    return _rotation;
}

}  // namespace Vantorel::Feedbacks
