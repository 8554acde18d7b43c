/*
 * Holds the object tree and decides when component hooks run. A scene owns its roots and each
 * object owns its children and components; parent_ and scene_ are plain back pointers that
 * adopt(), detach(), set_parent() and Scene::add_root() keep in step with the owning lists.
 * Attaching, moving or switching an object leads to refresh_activation(), which compares the
 * wanted state with active_in_hierarchy_ and walks the subtree only on a change. Transforms store
 * local values and work out world ones by climbing the parents on each call.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace rt {

// ---- Transform ---------------------------------------------------------------------------

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

int Transform::child_count() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::find(std::string_view name) const {
    for (const auto& c : owner_.children_)
        if (c->name() == name) return &c->transform_;
    return nullptr;
}

int Transform::sibling_index() const {
    // A root outside any scene has no sibling list. Its own children stand in, the search finds
    // nothing and the result is 0.
    const auto& list = owner_.parent_ ? owner_.parent_->children_
                                      : (owner_.scene_ ? owner_.scene_->roots_ : owner_.children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::set_sibling_index(int index) {
    auto* list = owner_.parent_ ? &owner_.parent_->children_
                                : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
    if (!list) return;
    int from = sibling_index();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    // The index is the final position: moving A to 2 in [A, B, C] leaves [B, C] after the erase,
    // and the insert at 2 gives [B, C, A].
    auto moved = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(moved));
}

void Transform::set_as_last_sibling() {
    set_sibling_index(1 << 30);
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    owner_.set_parent(parent ? &parent->owner_ : nullptr, keep_world);
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 world) {
    const Transform* p = parent();
    local_position_ = p ? p->inverse_transform_point(world) : world;
    touch();
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::set_rotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse is applied from the left.
    // Normalizing keeps rounding errors from building up over repeated turns.
    local_rotation_ = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
    touch();
}

Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? scale(p->lossy_scale(), local_scale_) : local_scale_;
}

Vec3 Transform::transform_point(Vec3 local) const {
    // Scale, then rotate, then move. Each of the three calls climbs to the root again, so the cost
    // grows with about the square of the depth.
    return position() + rotation() * scale(lossy_scale(), local);
}

// Undoes transform_point() in reverse order. With this object at x = 10, scale 2 and no rotation,
// world x 14 gives (14 - 10) / 2 = 2. An axis with a scale near zero gives 0 instead of dividing.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
    Vec3 s = lossy_scale();
    Vec3 v = rotation().inverse() * (world - position());
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::translate(Vec3 delta, bool world_space) {
    if (world_space)
        set_position(position() + delta);
    else
        set_position(position() + rotation() * delta);
}

void Transform::rotate(Vec3 euler_degrees, bool world_space) {
    Quat q = Quat::euler(euler_degrees);
    // A turn about world axes is multiplied on the left, one about the object's own axes on the
    // right; swapping them would change the axes.
    if (world_space)
        set_rotation(q * rotation());
    else
        set_local_rotation(local_rotation_ * q);
}

std::uint64_t Transform::world_stamp() const {
    std::uint64_t newest = stamp_;
    for (const Object* o = owner_.parent_; o; o = o->parent_)
        newest = std::max(newest, o->transform_.stamp_);
    return newest;
}

void Transform::look_at(Vec3 target, Vec3 up) {
    set_rotation(Quat::look_rotation(target - position(), up));
}

// ---- Object ------------------------------------------------------------------------------

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Children first, then own components, so nothing outlives what it may point at.
    children_.clear();
    components_.clear();
}

Object* Object::create(std::string name) {
    Scene* scene = Engine::current().scenes().active_scene_or_default();
    return scene->add_root(std::make_unique<Object>(std::move(name)));
}

Object* Object::create_in(std::string name, Scene& scene) {
    return scene.add_root(std::make_unique<Object>(std::move(name)));
}

Object* Object::create(std::string name, Object& parent) {
    auto object = std::make_unique<Object>(std::move(name));
    Object* raw = object.get();
    parent.adopt(std::move(object));
    return raw;
}

// Climbs the tree for the current answer, whereas active_in_hierarchy_ is only updated as a walk
// reaches each object. While a parent's hooks run, a child's flag may still be old. A tree in no
// scene, or in one not loaded, is inactive.
bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_self_ || o->destroyed_) return false;
        if (!o->parent_) return o->scene_ && o->scene_->loaded_;
    }
    return false;
}

bool Object::parent_chain_active() const {
    // Relies on the parent's flag being up to date, which is why activate_tree() and
    // deactivate_tree() set their own flag before visiting children.
    if (parent_) return parent_->active_in_hierarchy_;
    return scene_ && scene_->loaded_;
}

void Object::set_active(bool active) {
    if (active_self_ == active || destroyed_) return;
    active_self_ = active;
    refresh_activation();
}

void Object::refresh_activation() {
    bool now = active_self_ && !destroyed_ && parent_chain_active();
    if (now == active_in_hierarchy_) return;
    if (now)
        activate_tree();
    else
        deactivate_tree();
}

// A component added by a hook here is activated at once by attach_component() and met again by the
// loop; awoken_ and is_live() keep its hooks from running twice. The loops stop as soon as a hook
// turns the object off.
void Object::activate_tree() {
    active_in_hierarchy_ = true;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size() && active_in_hierarchy_; ++i)
        components_[i]->object_activated();
    for (size_t i = 0; i < children_.size() && active_in_hierarchy_; ++i)
        children_[i]->refresh_activation();
}

void Object::deactivate_tree() {
    active_in_hierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->object_deactivated();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_activation();
}

void Object::set_scene_recursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->set_scene_recursive(scene);
}

// Hands over ownership, or returns null when no list holds the object. It runs no hooks and leaves
// active_in_hierarchy_ as it was, so the caller has to attach the object again and refresh it.
std::unique_ptr<Object> Object::detach() {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    std::unique_ptr<Object> self;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const auto& p) { return p.get() == this; });
        if (it != list->end()) {
            self = std::move(*it);
            list->erase(it);
        }
    }
    parent_ = nullptr;
    set_scene_recursive(nullptr);
    transform_.parent_changed();
    return self;
}

void Object::adopt(std::unique_ptr<Object> child, int index) {
    Object* raw = child.get();
    raw->parent_ = this;
    raw->set_scene_recursive(scene_);
    raw->transform_.parent_changed();
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    raw->refresh_activation();
}

Object* Object::add_child(std::unique_ptr<Object> child) {
    Object* raw = child.get();
    adopt(std::move(child));
    return raw;
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_ || parent == this || destroyed_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec3 world_pos = transform_.position();
    Quat world_rot = transform_.rotation();
    Vec3 world_scale = transform_.lossy_scale();
    Scene* old_scene = scene_;
    std::unique_ptr<Object> self = detach();
    if (!self) return;  // only attached objects can move
    // Detaching leaves the hook flag alone; hooks run below once, for where it ends up.
    if (parent) {
        parent_ = parent;
        set_scene_recursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        // A child taken out of a tree that is in no scene has no old scene, so it goes to the
        // active one.
        Scene* scene = old_scene ? old_scene : Engine::current().scenes().active_scene_or_default();
        set_scene_recursive(scene);
        scene->roots_.push_back(std::move(self));
    }
    transform_.parent_changed();
    if (keep_world) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
        // Solves world = parent * local for the scale: world 2 under a parent of 4 gives 0.5.
        // Where the parent's scale is near zero, the world value is used as it is.
        Vec3 ps = parent ? parent->transform_.lossy_scale() : Vec3::one();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        transform_.set_local_scale(
            {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
    }
    refresh_activation();
}

void Object::attach_component(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    // On an active object the hooks run before this returns, so fields the caller sets afterwards
    // come too late for on_created().
    if (active_in_hierarchy_) raw->object_activated();
}

Component* Object::add_component(const TypeInfo& type) {
    if (!type.make_component) return nullptr;
    auto component = type.make_component();
    Component* raw = component.get();
    // Set before attaching, because activation may run hooks that ask for type().
    raw->type_ = &type;
    attach_component(std::move(component));
    return raw;
}

// ---- Scene -------------------------------------------------------------------------------

Scene::~Scene() {
    roots_.clear();
}

Object* Scene::add_root(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    raw->parent_ = nullptr;
    raw->set_scene_recursive(this);
    raw->transform_.parent_changed();
    roots_.push_back(std::move(object));
    // In a scene that is not loaded the object stays inactive and no hooks run.
    raw->refresh_activation();
    return raw;
}

}  // namespace rt
