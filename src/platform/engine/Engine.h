#pragma once
// The frame loop and the services every component reaches through it. One engine runs at
// a time; Engine::current() is it.
//
// One frame (step):
//   1. time advances (scaled by the time scale, clamped to max_delta)
//   2. the UI: canvases laid out, pointer events from the fingers, gesture notifications
//   3. while the accumulator holds a fixed step: on_started() of new components, on_physics_step(),
//      routines waiting for the physics step, the physics world step, contact callbacks,
//      2D contacts
//   4. on_started() of components that have not started, then on_frame()
//   5. routines waiting a frame, seconds or a condition; scene loads and unloads advance
//   6. on_after_frame(); the camera system picks the live virtual camera; the frame's sound
//      is mixed
//   7. when there is a render callback: canvases laid out again, then the callback
//   8. routines waiting for the end of the frame; deferred destruction; finished routines freed

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/base/Random.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Services.h"

namespace rt {

class UiSystem;
class AudioSystem;
class PhysicsWorld;

struct EngineConfig {
    std::filesystem::path assets_root;         // holds Scenes/, Templates/, Resources/
    std::filesystem::path data_dir;            // persistent data folder
    std::filesystem::path remote_config_file;  // empty: data_dir / "remote-config.json"
    std::uint64_t seed = 1;
    float fixed_delta = 0.02f;
    float max_delta = 0.333f;
    int max_fixed_steps_per_frame = 8;
};

// The persistent data folder: $XDG_DATA_HOME/vantorel, else ~/.local/share/vantorel.
std::filesystem::path default_data_dir();

class Engine {
public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& current();
    static Engine* current_or_null();

    // Runs one frame of the given real length in seconds.
    void step(float unscaled_delta);
    // Quit hooks, then every scene unloaded; the engine can be destroyed afterwards.
    void shutdown();
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    void notify_low_memory();
    void set_render_callback(std::function<void()> callback) { render_ = std::move(callback); }
    void set_physics_step(std::function<void(float)> step) { physics_step_ = std::move(step); }

    const EngineConfig& config() const { return config_; }
    const std::filesystem::path& data_folder() const { return config_.data_dir; }
    SceneManager& scenes() { return *scenes_; }
    AssetDatabase& assets() { return *assets_; }
    TemplateLibrary& templates() { return *templates_; }
    Scheduler& routines() { return routines_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    CameraSystem& cameras() { return cameras_; }
    Services& services() { return *services_; }
    Services* services_if_there() { return services_.get(); }
    UiSystem& ui() { return *ui_; }
    // Sound: the mixer runs from the first frame; the device opens only when asked.
    AudioSystem& audio() { return *audio_; }
    // The physics world, made on first use (the first collider or body that goes live);
    // stepped once per fixed step after the routines waiting for it.
    PhysicsWorld& physics();
    PhysicsWorld* physics_if_made() const { return physics_.get(); }

    // Copies a template or live object with its components' authored fields; references
    // inside the copied tree point into the copy. The copy goes under `parent`, or to the
    // root of the active scene.
    Object* instantiate(const Object& source, Object* parent = nullptr);
    Object* instantiate(const Object& source, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    // The copy goes to the root of `scene`: what a scene's object makes belongs to that scene,
    // whichever scene is active.
    Object* instantiate_in(const Object& source, Scene& scene);

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    void destroy(Object* object, float delay = 0.0f);
    void destroy(Component* component);
    // Hooks run now; memory is released at the end of the frame.
    void destroy_now(Object* object);
    void destroy_now(Component* component);

    // First component of T on an active object of the loaded scenes, in load and hierarchy order.
    template <class T>
    T* find_first() const;
    template <class T>
    std::vector<T*> find_all(bool include_inactive = false) const;
    Object* find_with_tag(std::string_view tag) const;
    Object* find(std::string_view name) const;
    // First active object, in load and hierarchy order, that the predicate accepts.
    Object* find_active(const std::function<bool(const Object&)>& match) const;

    std::size_t live_component_count() const { return live_count_; }

    // Counts components coming into reach of the searches above: their object became active
    // in the hierarchy, or they were added to an active object. A search that found nothing
    // finds nothing again until this changes. It never repeats, across engines too.
    static std::uint64_t activation_stamp() { return activation_stamp_; }

private:
    friend class Component;
    friend class SceneManager;

    static void note_activation() { ++activation_stamp_; }
    void register_live(Component* component);
    void unregister_live(Component* component);
    void compact_live();
    void run_starts();
    template <class F>
    void run_pass(Hook hook, F&& f);
    void fixed_step();
    void process_destroys(bool all_timed);
    void retire(std::unique_ptr<Object> object);
    void teardown(Object& object);

    EngineConfig config_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    Scheduler routines_;
    Input input_;
    Random random_;
    CameraSystem cameras_;
    std::function<void()> render_;
    std::function<void(float)> physics_step_;

    // Live components by hook (FixedUpdate .. ApplicationQuit), each list in the order they
    // went live. Leaving live leaves a hole, so a pass in progress keeps its places; holes are
    // closed at the end of the frame.
    std::vector<Component*> hook_lists_[Component::kListedHooks];
    std::uint32_t holed_lists_ = 0;
    std::vector<Component*> starting_;  // live, on_started() not run yet, in the order they went live
    std::size_t live_count_ = 0;
    double accumulator_ = 0.0;
    bool quit_requested_ = false;
    bool shut_down_ = false;
    static inline std::uint64_t activation_stamp_ = 1;

    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double at = 0.0;
        std::uint64_t order = 0;  // requests run in the order they were made
    };
    std::vector<PendingDestroy> destroy_now_;    // at the end of this frame
    std::vector<PendingDestroy> destroy_later_;  // a heap, earliest first
    std::vector<PendingDestroy> destroy_due_;    // working list, kept for its capacity
    std::uint64_t destroy_order_ = 0;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
};

// Shortcuts for game code.
inline Object* instantiate(const Object& source, Object* parent = nullptr) {
    return Engine::current().instantiate(source, parent);
}
inline void destroy(Object* object, float delay = 0.0f) {
    Engine::current().destroy(object, delay);
}

template <class T>
T* Engine::find_first() const {
    for (int i = 0; i < scenes_->scene_count(); ++i) {
        for (const auto& root : scenes_->scene_at(i)->roots())
            if (T* t = root->get_component_in_children<T>(false)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::find_all(bool include_inactive) const {
    std::vector<T*> out;
    for (int i = 0; i < scenes_->scene_count(); ++i) {
        for (const auto& root : scenes_->scene_at(i)->roots()) {
            auto found = root->get_components_in_children<T>(include_inactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    }
    return out;
}

// The running engine's analytics service. Without an engine, or once its services are gone,
// one that logs each report as dropped: a report never reaches a writer that is not there.
Analytics& analytics();

}  // namespace rt
