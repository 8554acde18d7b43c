#pragma once
// Builds object trees from scene and template files.
//
//   { "id": 1, "name": "Gun", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Shooter", "id": 2, "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
//
// or an instance of a template, with optional overrides of its root and of its parts, the
// objects below the root named by their path of child names:
//   { "id": 3, "template": "Bullet", "name": "Bullet", "position": [...],
//     "overrides": { "Bullet": { "m_Speed": 12.0 } },
//     "parts": { "Trail/Glow": { "id": 4, "active": false,
//                                "overrides": { "Image": { "m_Color": "#FFD32A" } } } } }
// A part takes the object properties (name, tag, layer, active, position, rotation, scale),
// an id that the file's references can use, and overrides of its components.
//
// Ids are local to the file; fields refer to them with {"ref": id}.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Fields.h"

namespace rt {

class Engine;
class Object;
class Component;

class ContentBuilder : public ReadContext {
public:
    ContentBuilder(Engine& engine, std::string source);

    // First pass: objects and components, detached from any scene.
    std::unique_ptr<Object> build(const Json& description);
    // Second pass: every component's fields, now that all ids are known.
    void finish();

    Object* object_by_id(std::int64_t id) override;
    Component* component_by_id(std::int64_t id) override;
    DataAsset* asset_by_name(std::string_view name) override;
    Object* template_by_name(std::string_view name) override;

private:
    void apply_object_properties(Object& object, const Json& description);
    void apply_overrides(Object& object, const Json& description, const std::string& path);
    void apply_part(Object& root, const std::string& path, const Json& description);

    Engine& engine_;
    std::unordered_map<std::int64_t, Object*> objects_;
    std::unordered_map<std::int64_t, Component*> components_;
    std::vector<std::pair<Component*, Json>> pending_;
};

// Layer numbers by name, from assets/ProjectSettings.json ("layers": [names by number]).
int layer_from_name(std::string_view name);
std::string layer_name(int layer);
void set_layer_names(std::vector<std::string> names);
// Bit mask of the named layers; unknown names are skipped.
std::uint32_t layer_mask(std::initializer_list<std::string_view> names);

// Deep copy of a tree, detached; every reference inside the tree is remapped.
std::unique_ptr<Object> clone_tree(const Object& source);

}  // namespace rt
