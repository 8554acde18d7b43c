/*
 * Fills a pool with inactive clones of one prototype and lends out the first inactive one, so
 * deactivating an object is what hands it back.
 */
#include "platform/feedback/SimpleObjectPool.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace rt {

std::string SimpleObjectPool::determine_object_pool_name() {
    return "[SimpleObjectPool] " + object().name();
}

void SimpleObjectPool::fill_object_pool() {
    const Object* prototype = object_to_pool.get();
    if (!prototype) return;
    if (!record_) record_ = create_waiting_pool();
    std::erase_if(pooled_, [](const Ref<Object>& o) { return !o.get(); });
    if (record_)
        for (const auto& o : record_->objects)
            if (o.get() && std::find(pooled_.begin(), pooled_.end(), o) == pooled_.end())
                pooled_.push_back(o);
    Engine& engine = Engine::current();
    // Objects adopted from the record count towards the size: with pool_size 5 and three already
    // held, two clones are added, their names ending in -3 and -4.
    while (static_cast<std::int32_t>(pooled_.size()) < pool_size) {
        Object* clone = engine.instantiate(*prototype, nest_waiting_pool ? waiting_pool() : nullptr);
        clone->set_active(false);
        clone->set_name(prototype->name() + "-" + std::to_string(pooled_.size()));
        pooled_.emplace_back(clone);
        if (record_) record_->objects.emplace_back(clone);
    }
}

// Nothing is marked as taken, so the caller must activate the object before asking again or it
// gets the same one. Null when no live object is inactive.
Object* SimpleObjectPool::get_pooled_object() {
    for (const auto& o : pooled_)
        if (o.get() && !o->active_self()) return o.get();
    return nullptr;
}

void SimpleObjectPool::destroy_pool() {
    Engine& engine = Engine::current();
    for (auto& o : pooled_)
        if (Object* p = o.get()) engine.destroy(p);
    pooled_.clear();
    if (Object* container = waiting_pool()) engine.destroy(container);
    record_ = nullptr;
}

}  // namespace rt
