#pragma once
// Scenes by name. Only scenes that ship with the game (files in the scenes folder) can be
// loaded; a name is looked up in that catalogue and never turned into a path.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/JsonFwd.h"

namespace rt {

class Engine;
class Scene;

enum class LoadMode { Additive, Single };

// A scene load or unload in flight. Progress goes from 0 to 1; an operation is done no
// earlier than the frame after it was asked for.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& scene_name() const { return scene_name_; }

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    Kind kind_ = Kind::Load;
    LoadMode mode_ = LoadMode::Additive;
    std::string scene_name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    int stage_ = 0;
    std::uint64_t last_frame_ = 0;
    std::shared_ptr<const Json> parsed_;
};

class SceneManager {
public:
    SceneManager(Engine& engine, std::filesystem::path scenes_dir);
    ~SceneManager();

    std::vector<std::string> catalogue() const;
    bool ships(std::string_view name) const;
    // A shipped scene's parsed file, without loading the scene; null (and a logged error)
    // when the name is not a shipped scene or its file is unreadable.
    std::shared_ptr<const Json> content(std::string_view name) { return read_scene_file(name); }

    int scene_count() const { return static_cast<int>(scenes_.size()); }
    Scene* scene_at(int index) const;
    Scene* find(std::string_view name) const;
    bool is_loaded(std::string_view name) const { return find(name) != nullptr; }
    Scene* active_scene() const { return active_; }
    // The active scene, or a fresh empty one when nothing is loaded (code-made objects).
    Scene* active_scene_or_default();
    bool set_active_scene(Scene* scene);

    // nullptr (and a logged error) when the name is not a shipped scene.
    std::shared_ptr<AsyncOperation> load_async(std::string_view name,
                                               LoadMode mode = LoadMode::Additive);
    // nullptr when no loaded scene has that name.
    std::shared_ptr<AsyncOperation> unload_async(std::string_view name);
    // Immediate load, for the boot scene and tests.
    Scene* load(std::string_view name, LoadMode mode = LoadMode::Additive);
    // An empty loaded scene made by code.
    Scene* create_scene(std::string name);

    void advance(std::uint64_t frame);
    void unload_all();

private:
    // The scene's file, read and parsed once per name.
    std::shared_ptr<const Json> read_scene_file(std::string_view name);
    Scene* instantiate(std::string_view name, const Json& content, LoadMode mode);
    void unload_now(Scene* scene);

    Engine& engine_;
    std::map<std::string, std::filesystem::path, std::less<>> catalogue_;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> parsed_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::deque<std::shared_ptr<AsyncOperation>> operations_;
};

}  // namespace rt
