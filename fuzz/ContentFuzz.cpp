// Scene and template files through the content builder: {"objects": [...]} is read as a
// scene, anything else as one template's object tree. Instances may name the template
// "Probe", so cloning and overrides are reached too. The built trees are then copied into
// the active scene and stepped for a few frames.

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "platform/scene/ContentBuilder.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Scene.h"

namespace {

// Components with references inside and outside the tree, a list of records and a child.
constexpr const char* kProbeTemplate = R"({
  "id": 1, "name": "Probe", "tag": "Untagged", "layer": "Default",
  "components": [
    {"type": "TextLabel", "id": 2, "fields": {"m_Text": "probe", "m_FontSize": 12}},
    {"type": "Pooler", "id": 3, "fields": {"m_Pools": [{"m_ObjectTemplate": {"ref": 4}, "m_PoolSize": 2}]}}
  ],
  "children": [
    {"id": 4, "name": "Part", "position": [0, 1, 0],
     "components": [{"type": "VirtualCamera", "id": 5, "fields": {"m_Priority": 2, "m_Follow": {"ref": 1}}}]}
  ]
})";

void add_probe_template(rt::Engine& engine) {
    rt::ContentBuilder builder(engine, "Templates/Probe");
    auto root = builder.build(rt::parse_json(kProbeTemplate));
    builder.finish();
    if (!root) std::abort();
    engine.templates().add(std::move(root));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rt::Engine& engine = []() -> rt::Engine& {
        rt::Engine& e = fuzz_support::engine();
        add_probe_template(e);
        return e;
    }();
    rt::Json doc = rt::parse_json(fuzz_support::text_of(data, size));
    if (doc.is_discarded()) return 0;

    std::vector<std::unique_ptr<rt::Object>> roots;
    bool scene = doc.is_object() && doc.contains("objects") && doc["objects"].is_array();
    rt::ContentBuilder builder(engine, scene ? "Scenes/Fuzz" : "Templates/Fuzz");
    if (scene) {
        for (const rt::Json& d : doc["objects"])
            if (auto root = builder.build(d)) roots.push_back(std::move(root));
    } else if (auto root = builder.build(doc)) {
        roots.push_back(std::move(root));
    }
    builder.finish();
    // Placed in a scene, as a level's objects are: they wake and run a few frames, so sizes
    // and values the reader accepts are also used (pools filled, roads built, pieces stepped).
    rt::Scene* stage = engine.scenes().active_scene_or_default();
    std::vector<rt::Object*> placed;
    for (const auto& root : roots) placed.push_back(stage->add_root(rt::clone_tree(*root)));
    for (int frame = 0; frame < 3; ++frame) engine.step(1.0f / 60.0f);
    for (rt::Object* object : placed) engine.destroy_now(object);
    engine.step(1.0f / 60.0f);
    return 0;
}
