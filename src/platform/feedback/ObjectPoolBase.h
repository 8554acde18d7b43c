#pragma once
// Base of simple object pools: a waiting-pool container that pools of the same name can
// share, with the list of objects it holds.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace rt {

// The shared record on a waiting-pool container.
class ObjectPoolRecord : public Component {
public:
    std::vector<Ref<Object>> objects;
};

class ObjectPoolBase : public Component {
public:
    // Pools with the same name share one waiting-pool container and its record.
    bool mutualize_waiting_pools = false;
    // Pooled objects are parented under the waiting-pool container.
    bool nest_waiting_pool = true;

    virtual void fill_object_pool() {}
    virtual std::string determine_object_pool_name() { return "[ObjectPool] " + object().name(); }
    virtual Object* get_pooled_object() { return nullptr; }

    void on_created() override { fill_object_pool(); }

    static void Reflect(Fields<ObjectPoolBase>& f) {
        f.field("MutualizeWaitingPools", &ObjectPoolBase::mutualize_waiting_pools);
        f.field("NestWaitingPool", &ObjectPoolBase::nest_waiting_pool);
    }

protected:
    // Finds (when shared) or makes the waiting-pool container; returns its record.
    ObjectPoolRecord* create_waiting_pool();
    Object* waiting_pool() const { return waiting_pool_.get(); }
    // The scene this pool's object is in (the active one while it is detached).
    Scene& own_scene();

private:
    Ref<Object> waiting_pool_;
};

}  // namespace rt
