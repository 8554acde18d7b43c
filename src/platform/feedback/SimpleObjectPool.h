#pragma once
// A fixed-size pool of clones of one object, for feedbacks that spawn effects: a free
// object is an inactive one; when all are in use there is none.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/feedback/ObjectPoolBase.h"

namespace rt {

class SimpleObjectPool : public ObjectPoolBase {
public:
    Ref<Object> object_to_pool;
    std::int32_t pool_size = 5;

    // Tops the pool up to its size (a shared waiting pool may already hold some).
    void fill_object_pool() override;
    std::string determine_object_pool_name() override;
    Object* get_pooled_object() override;
    // Destroys the pooled objects and the waiting-pool container.
    void destroy_pool();
    const std::vector<Ref<Object>>& pooled_objects() const { return pooled_; }

    static void Reflect(Fields<SimpleObjectPool>& f) {
        f.include<ObjectPoolBase>();
        f.field("GameObjectToPool", &SimpleObjectPool::object_to_pool);
        f.field("PoolSize", &SimpleObjectPool::pool_size);
    }

private:
    std::vector<Ref<Object>> pooled_;
    ObjectPoolRecord* record_ = nullptr;
};

}  // namespace rt
