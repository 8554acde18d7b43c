#include "platform/feedback/ObjectPoolBase.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace rt {

Scene& ObjectPoolBase::own_scene() {
    if (Scene* scene = object().scene()) return *scene;
    return *Engine::current().scenes().active_scene_or_default();
}

// The container belongs to the pool's scene, not the active one: a level's pools are made
// while it loads, before it is active, and must go when it unloads.
ObjectPoolRecord* ObjectPoolBase::create_waiting_pool() {
    std::string name = determine_object_pool_name();
    Scene& scene = own_scene();
    if (mutualize_waiting_pools) {
        for (const auto& root : scene.roots()) {
            if (root->name() != name || root->is_destroyed()) continue;
            waiting_pool_.reset(root.get());
            if (auto* record = root->get_component<ObjectPoolRecord>()) return record;
            return root->add_component<ObjectPoolRecord>();
        }
    }
    Object* container = Object::create_in(name, scene);
    waiting_pool_.reset(container);
    return container->add_component<ObjectPoolRecord>();
}

}  // namespace rt
