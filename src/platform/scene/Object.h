#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform in a hierarchy and an
// ordered list of components. Objects are owned by their parent or, at the root, by
// their scene; everyone else holds a Ref.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace rt {

class Object;
class Scene;

// Position, rotation and scale relative to the parent object.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }
    Transform* parent() const;
    int child_count() const;
    Transform* child(int index) const;
    Transform* find(std::string_view name) const;  // direct child by name
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_last_sibling();
    void set_parent(Transform* parent, bool keep_world = true);

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        touch();
    }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) {
        local_rotation_ = q.normalized();
        touch();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        touch();
    }
    Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_euler_angles(Vec3 e) {
        local_rotation_ = Quat::euler(e);
        touch();
    }

    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat q);
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vec3 e) { set_rotation(Quat::euler(e)); }
    Vec3 lossy_scale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta, bool world_space = false);
    void rotate(Vec3 euler_degrees, bool world_space = false);
    void look_at(Vec3 target, Vec3 up = Vec3::up());

    // Change stamps, so followers of the world pose (physics) skip what did not move. Every
    // change of a transform's local values or of its parent takes the next number of one
    // count that only rises; a world pose changed after stamp S when world_stamp() > S.
    std::uint64_t stamp() const { return stamp_; }
    std::uint64_t world_stamp() const;  // the newest stamp from here up to the root
    static std::uint64_t latest_stamp() { return last_stamp_; }
    // The stamp of the latest change of parent anywhere.
    static std::uint64_t latest_parent_change() { return last_parent_change_; }

private:
    friend class Object;
    friend class Scene;
    void touch() { stamp_ = ++last_stamp_; }
    void parent_changed() {
        touch();
        last_parent_change_ = stamp_;
    }

    Object& owner_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_ = Vec3::one();
    std::uint64_t stamp_ = 0;
    static inline std::uint64_t last_stamp_ = 0;
    static inline std::uint64_t last_parent_change_ = 0;
};

class Object : public Tracked {
public:
    explicit Object(std::string name = "Object");
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    // A new active object at the root of the active scene.
    static Object* create(std::string name);
    // A new object under a parent (in the parent's scene).
    static Object* create(std::string name, Object& parent);
    // A new active object at the root of the given scene.
    static Object* create_in(std::string name, Scene& scene);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    // Active itself, under active parents, in a loaded scene. Read from the flags, so it
    // already holds for every object of a branch that is waking, before their hooks run.
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // The first child, or none.
    Object* first_child() const { return children_.empty() ? nullptr : children_.front().get(); }
    void set_parent(Object* parent, bool keep_world = true);
    // Takes a detached tree (a clone, a built template) as the last child.
    Object* add_child(std::unique_ptr<Object> child);
    bool is_destroyed() const { return destroyed_; }

    template <class T>
    T* add_component();
    Component* add_component(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get_component() const;
    // Own object first, then the nearest ancestor that has one.
    template <class T>
    T* get_component_in_parent() const;
    // Depth first in hierarchy order; inactive objects are skipped unless asked for.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;

    // Calls f(Object&) for this object and its descendants, depth first.
    template <class F>
    void visit(F&& f);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class ContentBuilder;
    friend class SceneManager;

    void attach_component(std::unique_ptr<Component> component);
    void refresh_activation();
    void activate_tree();
    void deactivate_tree();
    void set_scene_recursive(Scene* scene);
    bool parent_chain_active() const;
    std::unique_ptr<Object> detach();
    void adopt(std::unique_ptr<Object> child, int index = -1);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

template <class T>
T* Object::add_component() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    T* raw = component.get();
    raw->type_ = &types().of<T>();
    attach_component(std::move(component));
    return raw;
}

// The component as T, or null. A dynamic_cast walks the class tree on every call (a third of a
// frame's UI layout went there); a class's answer never changes, so its record keeps it.
template <class T>
T* component_as(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        std::vector<std::ptrdiff_t>& offsets = c->type().cast_offsets;
        const std::size_t slot = lookup_slot<T>();
        if (slot >= offsets.size())
            offsets.resize(std::max<std::size_t>(slot + 1, 64), TypeInfo::kUnknown);
        std::ptrdiff_t& offset = offsets[slot];
        if (offset == TypeInfo::kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : TypeInfo::kNotA;
            return t;
        }
        return offset == TypeInfo::kNotA
                   ? nullptr
                   : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_)
        if (auto* t = component_as<T>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

template <class T>
T* Object::get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    auto walk = [&](const Object& o, auto& self) -> T* {
        if (T* t = o.get_component<T>()) return t;
        for (const auto& child : o.children_)
            if (include_inactive || (child->active_self_ && !child->destroyed_))
                if (T* t = self(*child, self)) return t;
        return nullptr;
    };
    return walk(*this, walk);
}

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy()) return out;
    auto walk = [&](const Object& o, auto& self) -> void {
        for (const auto& c : o.components_)
            if (auto* t = component_as<T>(c.get()); t && !c->destroyed()) out.push_back(t);
        for (const auto& child : o.children_)
            if (include_inactive || (child->active_self_ && !child->destroyed_)) self(*child, self);
    };
    walk(*this, walk);
    return out;
}

template <class F>
void Object::visit(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
}

template <class T>
T* Component::get_component() const {
    return object_->get_component<T>();
}

inline Transform& Component::transform() const {
    return object_->transform();
}

template <class T>
T* Codec<Ref<T>>::first_component(Object* o) {
    if constexpr (std::is_base_of_v<Component, T>)
        return o->get_component<T>();
    else
        return nullptr;
}

}  // namespace rt
