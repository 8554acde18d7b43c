/*
 * Turns JSON descriptions into detached object trees in two passes, and clones templates. build()
 * creates objects and components, records their ids and queues field data in pending_; finish()
 * then reads those fields, when the ids can be looked up. Build all trees that refer to each
 * other, then call finish(), and only then put them in a scene, so that on_created() sees loaded
 * fields. clone_tree() works in the same order: structure first, fields second. The layer name
 * table is shared by the whole process.
 */
#include "platform/scene/ContentBuilder.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/reflect/Json.h"

namespace rt {

namespace {

// A name's position is its layer number, so Water is 4 and UI is 5 until set_layer_names()
// replaces the table.
std::vector<std::string>& layer_names() {
    static std::vector<std::string> names = {"Default", "TransparentFX", "Ignore Raycast",
                                             "",        "Water",         "UI"};
    return names;
}

}  // namespace

void set_layer_names(std::vector<std::string> names) {
    // Cut or padded to 32 entries, so that every index fits a bit of the mask in layer_mask().
    // Blank padding never matches a lookup.
    names.resize(32);
    layer_names() = std::move(names);
}

int layer_from_name(std::string_view name) {
    const auto& names = layer_names();
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string layer_name(int layer) {
    const auto& names = layer_names();
    if (layer < 0 || layer >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(layer)];
}

// With the starting table, Default and UI give bits 0 and 5, so the mask is 1 + 32 = 33.
std::uint32_t layer_mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int l = layer_from_name(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

ContentBuilder::ContentBuilder(Engine& engine, std::string source_name) : engine_(engine) {
    source = std::move(source_name);
    report_unknown_members = true;
}

// Only keys that are present change anything, so new objects, template instances and parts can
// share this method: a key left out keeps the default or the template's value.
void ContentBuilder::apply_object_properties(Object& object, const Json& d) {
    if (auto it = d.find("name"); it != d.end() && it->is_string())
        object.set_name(it->get<std::string>());
    if (auto it = d.find("tag"); it != d.end() && it->is_string())
        object.set_tag(it->get<std::string>());
    if (auto it = d.find("layer"); it != d.end()) {
        if (it->is_number_integer()) {
            object.set_layer(it->get<int>());
        } else if (it->is_string()) {
            int layer = layer_from_name(it->get<std::string>());
            if (layer < 0)
                warn("layer", "unknown layer name '" + it->get<std::string>() + "'");
            else
                object.set_layer(layer);
        }
    }
    if (auto it = d.find("active"); it != d.end() && it->is_boolean())
        object.set_active(it->get<bool>());
    Transform& t = object.transform();
    if (auto it = d.find("position"); it != d.end()) {
        Vec3 p = t.local_position();
        Codec<Vec3>::read(p, *it, *this, "position");
        t.set_local_position(p);
    }
    if (auto it = d.find("rotation"); it != d.end()) {
        Quat q = t.local_rotation();
        Codec<Quat>::read(q, *it, *this, "rotation");
        t.set_local_rotation(q);
    }
    if (auto it = d.find("scale"); it != d.end()) {
        Vec3 s = t.local_scale();
        Codec<Vec3>::read(s, *it, *this, "scale");
        t.set_local_scale(s);
    }
}

// Returns null for a description that is not an object or names a template that cannot be found; a
// child that fails this way is left out and its parent is still built. The id maps and pending_
// keep raw pointers, so the returned tree must stay alive until finish().
std::unique_ptr<Object> ContentBuilder::build(const Json& d) {
    if (!d.is_object()) {
        warn("objects", "an object description must be a JSON object");
        return nullptr;
    }
    std::unique_ptr<Object> object;
    if (auto it = d.find("template"); it != d.end() && it->is_string()) {
        Object* prototype = engine_.templates().get(it->get<std::string>());
        if (!prototype) return nullptr;
        // The clone already carries the template's field values. Overrides wait in pending_ until
        // finish(), so they are written on top.
        object = clone_tree(*prototype);
        apply_overrides(*object, d, "");
        if (auto parts = d.find("parts"); parts != d.end()) {
            if (!parts->is_object()) {
                warn("parts", "\"parts\" must map child paths to descriptions");
            } else {
                for (auto& [path, part] : parts->items()) apply_part(*object, path, part);
            }
        }
    } else {
        object = std::make_unique<Object>();
    }
    apply_object_properties(*object, d);
    if (auto it = d.find("id"); it != d.end() && it->is_number_integer())
        objects_[it->get<std::int64_t>()] = object.get();

    if (auto comps = d.find("components"); comps != d.end() && comps->is_array()) {
        for (const Json& c : *comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                warn("components", "a component needs a \"type\"");
                continue;
            }
            std::string type_name = c["type"].get<std::string>();
            const TypeInfo* type = types().find(type_name);
            if (!type || !type->make_component) {
                log_error("[Content] " + source + ": unknown component type '" + type_name + "'");
                continue;
            }
            Component* component = object->add_component(*type);
            // The tree is in no scene yet, so this only records the flag; hooks wait for
            // activation.
            if (auto e = c.find("enabled"); e != c.end() && e->is_boolean())
                component->set_enabled(e->get<bool>());
            if (auto id = c.find("id"); id != c.end() && id->is_number_integer())
                components_[id->get<std::int64_t>()] = component;
            // Queued rather than read now because a reference may name an object further on in the
            // file, such as a later sibling. The JSON is copied, so the description need not
            // outlive this call.
            if (auto f = c.find("fields"); f != c.end()) pending_.emplace_back(component, *f);
        }
    }
    if (auto kids = d.find("children"); kids != d.end() && kids->is_array()) {
        for (const Json& k : *kids) {
            if (auto child = build(k)) object->add_child(std::move(child));
        }
    }
    return object;
}

void ContentBuilder::apply_overrides(Object& object, const Json& d, const std::string& path) {
    auto ov = d.find("overrides");
    if (ov == d.end() || !ov->is_object()) return;
    for (auto& [type_name, fields] : ov->items()) {
        Component* target = nullptr;
        for (const auto& c : object.components())
            if (c->type().name == type_name) target = c.get();
        if (!target)
            warn("overrides", (path.empty() ? "the template" : "'" + path + "'") +
                                  " has no component '" + type_name + "'");
        else
            pending_.emplace_back(target, fields);
    }
}

void ContentBuilder::apply_part(Object& root, const std::string& path, const Json& d) {
    if (!d.is_object()) {
        warn("parts", "part '" + path + "' must be a JSON object");
        return;
    }
    // Each step is the first child of that name, as an authoring tool lists them.
    Object* part = &root;
    std::size_t start = 0;
    // For "Trail/Glow" the first step covers characters 0 to 4 and start moves to 6; the second
    // ends at 10, the path's size, and start becomes 11, which ends the loop. A name that is not
    // found makes part null and ends it early.
    while (part && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view step(path.data() + start, end - start);
        Object* next = nullptr;
        for (const auto& child : part->children())
            if (child->name() == step) {
                next = child.get();
                break;
            }
        part = next;
        start = end + 1;
    }
    // An empty path is refused because a part has to lie below the root; the root is changed
    // through the instance's own keys.
    if (!part || path.empty()) {
        warn("parts", "the template has no child at '" + path + "'");
        return;
    }
    apply_object_properties(*part, d);
    // Gives the cloned part an id of this file, so that fields elsewhere can refer to something
    // inside the template instance.
    if (auto it = d.find("id"); it != d.end() && it->is_number_integer())
        objects_[it->get<std::int64_t>()] = part;
    apply_overrides(*part, d, path);
}

void ContentBuilder::finish() {
    for (auto& [component, fields] : pending_) {
        if (!fields.is_object()) {
            warn(component->type().name, "\"fields\" must be an object");
            continue;
        }
        owner = "object '" + component->object().name() + "', " + component->type().name;
        component->type().fields->read(component, fields, *this);
    }
    owner.clear();
    // The ids are kept, so trees built later with this builder can still refer to earlier ones.
    pending_.clear();
}

Object* ContentBuilder::object_by_id(std::int64_t id) {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

Component* ContentBuilder::component_by_id(std::int64_t id) {
    auto it = components_.find(id);
    return it == components_.end() ? nullptr : it->second;
}

DataAsset* ContentBuilder::asset_by_name(std::string_view name) {
    return engine_.assets().find_or_load(name);
}

Object* ContentBuilder::template_by_name(std::string_view name) {
    return engine_.templates().get(name);
}

namespace {

// Copies everything but the fields, leaving out destroyed objects and components. On the way it
// fills the context's maps and the pairs list, which clone_tree() needs for its second pass.
std::unique_ptr<Object> copy_structure(
    const Object& source, CloneContext& context,
    std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<Object>(source.name());
    copy->set_tag(source.tag());
    copy->set_layer(source.layer());
    copy->set_active(source.active_self());
    copy->transform().set_local_position(source.transform().local_position());
    copy->transform().set_local_rotation(source.transform().local_rotation());
    copy->transform().set_local_scale(source.transform().local_scale());
    context.objects[&source] = copy.get();
    for (const auto& c : source.components()) {
        if (c->destroyed()) continue;
        Component* made = copy->add_component(c->type());
        if (!made) {
            log_error("[Content] cannot copy component '" + c->type().name +
                      "': it has no factory");
            continue;
        }
        made->set_enabled(c->enabled());
        context.components[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    for (const auto& child : source.children()) {
        if (child->is_destroyed()) continue;
        auto child_copy = copy_structure(*child, context, pairs);
        copy->add_child(std::move(child_copy));
    }
    return copy;
}

}  // namespace

std::unique_ptr<Object> clone_tree(const Object& source) {
    CloneContext context;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto root = copy_structure(source, context, pairs);
    // Runs once the whole tree exists, so a reference from the first child to the last finds its
    // copy in the context.
    for (auto& [from, to] : pairs) from->type().fields->copy(to, from, context);
    return root;
}

}  // namespace rt
