/*
 * Gives a pool its waiting container, either an existing object of the same name when sharing is
 * on or a newly created one, and returns the record on it.
 */
#include "platform/feedback/ObjectPoolBase.h"

#include "platform/engine/Engine.h"

namespace rt {

ObjectPoolRecord* ObjectPoolBase::create_waiting_pool() {
    std::string name = determine_object_pool_name();
    if (mutualize_waiting_pools) {
        if (Object* existing = Engine::current().find(name)) {
            waiting_pool_.reset(existing);
            // A found object may lack the record, so one is added.
            if (auto* record = existing->get_component<ObjectPoolRecord>()) return record;
            return existing->add_component<ObjectPoolRecord>();
        }
    }
    Object* container = Object::create(name);
    waiting_pool_.reset(container);
    return container->add_component<ObjectPoolRecord>();
}

}  // namespace rt
