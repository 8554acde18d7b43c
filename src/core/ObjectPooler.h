#pragma once
// A single-template pool that can grow.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/feedback/ObjectPoolBase.h"

namespace Vantorel::Plugins::Pool {

class ObjectPooler : public rt::ObjectPoolBase {
public:
    rt::Ref<rt::Object> ObjectToPool;
    rt::Ref<rt::Object> m_PoolParent;
    std::int32_t PoolSize = 20;
    // Filled at most this far, and grown no further: past it memory runs out, not objects.
    static constexpr std::int32_t kMaxPoolSize = 1024;
    bool PoolCanExpand = true;
    std::vector<rt::Ref<rt::Object>> _pooledObjects;

    void FillObjectPool();
    std::string DetermineObjectPoolName();
    // The first inactive object, or a new one when all are in use and the pool may grow.
    rt::Object* GetPooledObject();
    rt::Object* AddOneObjectToThePool();

    void fill_object_pool() override { FillObjectPool(); }
    std::string determine_object_pool_name() override { return DetermineObjectPoolName(); }
    rt::Object* get_pooled_object() override { return GetPooledObject(); }

    static void Reflect(rt::Fields<ObjectPooler>& f);

private:
    rt::ObjectPoolRecord* m_Record = nullptr;
    bool m_WarnedFull = false;
};

}  // namespace Vantorel::Plugins::Pool
