/*
 * Keeps clones of one prototype and hands out inactive ones. Filling first takes over the objects
 * of the waiting pool's record, if there is one, and clones the rest. Being inactive is the only
 * mark of a free object, so a caller must activate what it gets, or the next request returns the
 * same one.
 */
#include "core/ObjectPooler.h"

#include "core/Logger.h"
#include "core/Utilities/Bounds.h"

namespace Vantorel::Plugins::Pool {

void ObjectPooler::Reflect(rt::Fields<ObjectPooler>& f) {
    f.include<rt::ObjectPoolBase>();
    f.field("ObjectToPool", &ObjectPooler::ObjectToPool);
    f.field("m_PoolParent", &ObjectPooler::m_PoolParent);
    f.field("PoolSize", &ObjectPooler::PoolSize);
    f.field("PoolCanExpand", &ObjectPooler::PoolCanExpand);
}

std::string ObjectPooler::DetermineObjectPoolName() {
    return "[SimpleObjectPooler] " + object().name();
}

void ObjectPooler::FillObjectPool() {
    if (!ObjectToPool.get()) return;
    m_Record = create_waiting_pool();
    _pooledObjects.clear();
    int toAdd = Core::Utilities::Bounded(object().name(), "PoolSize", PoolSize, 0, kMaxPoolSize);
    if (m_Record) {
        for (const auto& o : m_Record->objects)
            if (o.get()) _pooledObjects.push_back(o);
        if (rt::Object* container = waiting_pool(); container && m_PoolParent.get())
            container->set_parent(m_PoolParent.get());
        // With 20 wanted and 15 taken over, 5 are cloned; a zero or negative remainder adds none.
        toAdd -= static_cast<int>(_pooledObjects.size());
    }
    for (int i = 0; i < toAdd; ++i) AddOneObjectToThePool();
}

rt::Object* ObjectPooler::GetPooledObject() {
    // Activity is judged through the parents, so an object under an inactive parent also counts as
    // free.
    for (const auto& o : _pooledObjects)
        if (o.get() && !o->active_in_hierarchy()) return o.get();
    if (!PoolCanExpand) return nullptr;
    if (_pooledObjects.size() >= static_cast<size_t>(kMaxPoolSize)) {
        if (!m_WarnedFull)
            Core::Logger::LogWarning("ObjectPooler", object().name() + " holds " +
                                                         std::to_string(kMaxPoolSize) +
                                                         " objects, all in use; it grows no further");
        // Never cleared, so each pooler gives this warning at most once.
        m_WarnedFull = true;
        return nullptr;
    }
    return AddOneObjectToThePool();
}

rt::Object* ObjectPooler::AddOneObjectToThePool() {
    rt::Object* prototype = ObjectToPool.get();
    if (!prototype) {
        Core::Logger::LogWarning("ObjectPooler", object().name() + " has no object to pool");
        return nullptr;
    }
    rt::Object* container = nest_waiting_pool ? waiting_pool() : nullptr;
    rt::Object* clone = container ? rt::Engine::current().instantiate(*prototype, container)
                                  : rt::Engine::current().instantiate_in(*prototype, own_scene());
    clone->set_active(false);
    // The suffix is the list size before adding, so the first clone of an empty pool ends in "-0".
    clone->set_name(prototype->name() + "-" + std::to_string(_pooledObjects.size()));
    _pooledObjects.emplace_back(clone);
    // Recorded as well, so a later fill from the same record finds this clone instead of making
    // another.
    if (m_Record) m_Record->objects.emplace_back(clone);
    return clone;
}

}  // namespace Vantorel::Plugins::Pool
