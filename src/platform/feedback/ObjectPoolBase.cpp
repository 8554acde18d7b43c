#include "platform/feedback/ObjectPoolBase.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace rt {

namespace {

// A shared container may have been moved under a parent, so the whole tree is searched.
Object* named_in(Object& object, const std::string& name) {
    if (object.name() == name && !object.is_destroyed()) return &object;
    for (const auto& child : object.children())
        if (Object* found = named_in(*child, name)) return found;
    return nullptr;
}

Object* named_in(const Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots())
        if (Object* found = named_in(*root, name)) return found;
    return nullptr;
}

}  // namespace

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
        if (Object* existing = named_in(scene, name)) {
            waiting_pool_.reset(existing);
            if (auto* record = existing->get_component<ObjectPoolRecord>()) return record;
            return existing->add_component<ObjectPoolRecord>();
        }
    }
    Object* container = Object::create_in(name, scene);
    waiting_pool_.reset(container);
    return container->add_component<ObjectPoolRecord>();
}

}  // namespace rt
