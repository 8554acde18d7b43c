/*
 * Maps scene names to the files found in one folder and turns those files into live scenes that it
 * owns. Immediate and queued loads both take a parsed document from one cache, build the object
 * trees, place them in a scene and only then wake them. Queued work moves only when advance() is
 * called, and the oldest operation must finish before the next one starts. Loading, creating and
 * unloading keep the active scene pointer on a scene still held, or null when there is none.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ContentBuilder.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/reflect/Json.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Cut from a file name to get the scene's name: "intro.scene.json" has 16 characters, less 11
// leaves "intro".
constexpr std::string_view kSceneSuffix = ".scene.json";

}  // namespace

SceneManager::SceneManager(Engine& engine, fs::path scenes_dir) : engine_(engine) {
    std::error_code ec;
    if (!fs::is_directory(scenes_dir, ec)) return;
    for (const auto& entry : fs::directory_iterator(scenes_dir, ec)) {
        std::string file = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !file.ends_with(kSceneSuffix)) continue;
        catalogue_[file.substr(0, file.size() - kSceneSuffix.size())] = entry.path();
    }
}

SceneManager::~SceneManager() = default;

std::vector<std::string> SceneManager::catalogue() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : catalogue_) names.push_back(name);
    return names;
}

bool SceneManager::ships(std::string_view name) const {
    return catalogue_.find(name) != catalogue_.end();
}

Scene* SceneManager::scene_at(int index) const {
    if (index < 0 || index >= scene_count()) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

// Names need not be unique among loaded scenes; with two of the same name, the one loaded first is
// returned.
Scene* SceneManager::find(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::active_scene_or_default() {
    if (!active_) active_ = create_scene("Untitled");
    return active_;
}

bool SceneManager::set_active_scene(Scene* scene) {
    if (!scene || !scene->is_loaded()) return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::create_scene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    if (!active_) active_ = scene;
    return scene;
}

// Only a successful parse is cached, so a file that failed is read from disk again on the next
// call.
std::shared_ptr<const Json> SceneManager::read_scene_file(std::string_view name) {
    if (auto cached = parsed_.find(name); cached != parsed_.end()) return cached->second;
    auto it = catalogue_.find(name);
    if (it == catalogue_.end()) {
        log_error("[SceneManager] '" + std::string(name) +
                  "' is not a scene that ships with the game");
        return nullptr;
    }
    auto text = read_text_file(it->second);
    Json doc = text ? parse_json(*text) : Json();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        log_error("[SceneManager] scene '" + std::string(name) +
                  "' is unreadable (needs {\"objects\": [...]})");
        return nullptr;
    }
    // Kept for the run: levels come back many times, and the file is the same each time.
    auto parsed = std::make_shared<const Json>(std::move(doc));
    parsed_.emplace(it->first, parsed);
    return parsed;
}

Scene* SceneManager::instantiate(std::string_view name, const Json& content, LoadMode mode) {
    // Single mode empties the list first, so the old scenes are gone before any new object is
    // built.
    if (mode == LoadMode::Single) unload_all();
    ContentBuilder builder(engine_, "Scenes/" + std::string(name));
    std::vector<std::unique_ptr<Object>> roots;
    for (const Json& d : content["objects"])
        if (auto root = builder.build(d)) roots.push_back(std::move(root));
    builder.finish();

    scenes_.push_back(std::make_unique<Scene>(std::string(name)));
    Scene* scene = scenes_.back().get();
    for (auto& r : roots) scene->add_root(std::move(r));  // not loaded yet: nothing wakes
    // Set before the waking below, so that after a Single load, objects which hooks create without
    // naming a scene land in this one. An additive load leaves an existing active scene alone.
    if (!active_ || mode == LoadMode::Single) active_ = scene;
    // Must come before the refresh: an object counts as active only in a loaded scene.
    scene->loaded_ = true;
    // Woken only once the whole scene is in place, so on_created() can find its neighbours.
    for (size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->refresh_activation();
    return scene;
}

Scene* SceneManager::load(std::string_view name, LoadMode mode) {
    auto content = read_scene_file(name);
    if (!content) return nullptr;
    return instantiate(name, *content, mode);
}

// Only queues the work. Asked for in frame 10 with nothing ahead of it, and with advance() called
// every frame, the file is read in frame 11 (progress 0.9) and the scene is built and woken in
// frame 12 (progress 1).
std::shared_ptr<AsyncOperation> SceneManager::load_async(std::string_view name, LoadMode mode) {
    if (!ships(name)) {
        log_error("[SceneManager] cannot load '" + std::string(name) +
                  "': not a scene that ships with the game");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->mode_ = mode;
    op->scene_name_ = std::string(name);
    op->last_frame_ = frame_clock().frame;
    operations_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unload_async(std::string_view name) {
    if (!find(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->scene_name_ = std::string(name);
    op->last_frame_ = frame_clock().frame;
    operations_.push_back(op);
    return op;
}

void SceneManager::advance(std::uint64_t frame) {
    // One step of the oldest operation per frame, as a streaming loader would.
    if (operations_.empty()) return;
    auto op = operations_.front();
    if (op->last_frame_ >= frame) return;
    op->last_frame_ = frame;
    auto finish = [&](bool failed) {
        op->failed_ = failed;
        op->done_ = true;
        if (!failed) op->progress_ = 1.0f;
        // Operations queued by hooks meanwhile went to the back, so the front is still this one.
        operations_.pop_front();
    };
    if (op->kind_ == AsyncOperation::Kind::Unload) {
        Scene* scene = find(op->scene_name_);
        // The scene may have gone since the request; that still counts as success, as there is
        // nothing left to unload.
        if (scene) unload_now(scene);
        finish(false);
        return;
    }
    if (op->stage_ == 0) {
        auto content = read_scene_file(op->scene_name_);
        if (!content) return finish(true);
        op->parsed_ = std::move(content);
        op->stage_ = 1;
        // Read and parsed: what is left is waking the objects, as streaming loaders report.
        op->progress_ = 0.9f;
        return;
    }
    instantiate(op->scene_name_, *op->parsed_, op->mode_);
    op->parsed_.reset();
    finish(false);
}

void SceneManager::unload_now(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Disabled and destroyed hooks run now; routines on these objects (delayed calls
    // carried by objects of this scene among them) end with them.
    while (!scene->roots_.empty()) {
        Object* root = scene->roots_.back().get();
        engine_.destroy_now(root);
        // A root that was already torn down is still ours to drop.
        if (!scene->roots_.empty() && scene->roots_.back().get() == root) scene->roots_.pop_back();
    }
    scene->loaded_ = false;
    // Held until the function returns, so the Scene object outlives the choice of a new active
    // scene below, which is the oldest one left.
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Goes from newest to oldest and ends with no active scene. Queued operations stay: a pending load
// still runs later, and a pending unload that finds no scene finishes as done.
void SceneManager::unload_all() {
    while (!scenes_.empty()) unload_now(scenes_.back().get());
}

}  // namespace rt
