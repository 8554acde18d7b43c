#pragma once
// Fixed rings of pre-made clones handed out in turn by pool index. A ring never grows and
// does not track what is in use: after m_PoolSize requests the first clone comes round again.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::Managers {

struct Pool {
    std::deque<rt::Ref<rt::Object>> m_PooledObjects;
    rt::Ref<rt::Object> m_ObjectTemplate;
    std::int32_t m_PoolSize = 0;
    // More clones than a level can show; a larger authored size would exhaust memory.
    static constexpr std::int32_t kMaxPoolSize = 1024;

    static void Reflect(rt::Fields<Pool>& f) {
        f.field("m_ObjectTemplate", &Pool::m_ObjectTemplate);
        f.field("m_PoolSize", &Pool::m_PoolSize);
    }
};

class Pooler : public rt::Component {
public:
    std::vector<Pool> m_Pools;

    // The next clone of the pool, activated; none for an index past the last pool or an empty pool.
    rt::Object* GetPooledObject(int index);

    void on_created() override;

    // Where clones are made: the level's container, given by a layer that can see the level
    // (the pooler sits below it). Without one, clones are roots.
    using ContainerSource = rt::Object* (*)();
    static void SetContainerSource(ContainerSource _source);

    static void Reflect(rt::Fields<Pooler>& f) { f.field("m_Pools", &Pooler::m_Pools); }
};

}  // namespace Vantorel::Managers
