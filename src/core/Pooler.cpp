/*
 * Fills each pool with inactive clones when the component is created, then serves requests by
 * rotating the pool's deque. The container source is one pointer shared by every Pooler, so it has
 * to be set before on_created runs; setting it later moves no clone.
 */
#include "core/Pooler.h"

#include "core/Utilities/Bounds.h"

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
    rt::Scene& scene =
        object().scene() ? *object().scene() : *engine.scenes().active_scene_or_default();
    for (Pool& pool : m_Pools) {
        pool.m_PooledObjects.clear();
        rt::Object* prototype = pool.m_ObjectTemplate.get();
        // A pool without a template keeps its slot with an empty ring, so the indexes of later
        // pools don't shift.
        if (!prototype) continue;
        const std::int32_t size = Core::Utilities::Bounded(
            object().name(), "m_PoolSize", pool.m_PoolSize, 0, Pool::kMaxPoolSize);
        for (std::int32_t i = 0; i < size; ++i) {
            // Without a container the clones still belong to this pool's scene.
            rt::Object* clone = container ? engine.instantiate(*prototype, container)
                                          : engine.instantiate_in(*prototype, scene);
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
    // With clones A, B, C the call returns A and leaves B, C, A.
    pool.m_PooledObjects.push_back(head);
    rt::Object* object = head.get();
    // A destroyed clone keeps its turn in the ring, and that turn returns null.
    if (object) object->set_active(true);
    return object;
}

}  // namespace Vantorel::Managers
