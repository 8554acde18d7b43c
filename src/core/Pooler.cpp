#include "core/Pooler.h"

namespace Vantorel::Managers {

namespace {
Pooler::ContainerSource g_ContainerSource = nullptr;
}

void Pooler::SetContainerSource(ContainerSource _source) {
    g_ContainerSource = _source;
}

void Pooler::on_created() {
    rt::Engine& engine = rt::Engine::current();
    rt::Object* container = g_ContainerSource ? g_ContainerSource() : nullptr;
    for (Pool& pool : m_Pools) {
        pool.m_PooledObjects.clear();
        rt::Object* prototype = pool.m_ObjectTemplate.get();
        if (!prototype) continue;
        for (std::int32_t i = 0; i < pool.m_PoolSize; ++i) {
            rt::Object* clone = engine.instantiate(*prototype, container);
            clone->set_active(false);
            pool.m_PooledObjects.emplace_back(clone);
        }
    }
}

rt::Object* Pooler::GetPooledObject(int index) {
    if (index < 0 || index >= static_cast<int>(m_Pools.size())) return nullptr;
    Pool& pool = m_Pools[static_cast<size_t>(index)];
    if (pool.m_PooledObjects.empty()) return nullptr;
    rt::Ref<rt::Object> head = pool.m_PooledObjects.front();
    pool.m_PooledObjects.pop_front();
    pool.m_PooledObjects.push_back(head);
    rt::Object* object = head.get();
    if (object) object->set_active(true);
    return object;
}

}  // namespace Vantorel::Managers
