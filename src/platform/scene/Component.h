#pragma once
// Behaviour attached to a scene object. The frame loop calls the hooks below; a class
// overrides the ones it needs. Order and timing are written down in docs/architecture.md.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/reflect/Fields.h"
#include "platform/routine/Routine.h"

namespace rt {

class Object;
class Transform;
class Collider;
class Collider2D;
struct TypeInfo;

class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool is_live() const { return live_; }
    bool destroyed() const { return destroyed_; }

    // Runs the routine at once up to its first wait, then once per frame as it asks.
    // It ends with this component's object being deactivated or destroyed.
    RoutineHandle start_routine(Routine routine, std::string name = {});
    void stop_routine(const RoutineHandle& handle);
    void stop_all_routines();

    // Lifecycle hooks.
    virtual void on_created() {}  // once, when the object is first active
    virtual void on_enabled() {}
    virtual void on_disabled() {}
    virtual void on_started() {}  // once, before its first physics or frame step
    virtual void on_frame() {}
    virtual void on_after_frame() {}  // after every update and the frame's routines
    virtual void on_physics_step() {}
    virtual void on_destroyed() {}  // only for components that were on_created
    virtual void on_quit() {}
    virtual void on_low_memory() {}

    // Physics contacts (delivered after each physics step).
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(Collider&) {}
    virtual void on_collision_stay(Collider&) {}
    virtual void on_collision_exit(Collider&) {}
    // UI-space 2D triggers (delivered after each physics step).
    virtual void on_trigger_enter_2d(Collider2D&) {}
    virtual void on_trigger_exit_2d(Collider2D&) {}

    template <class T>
    T* get_component() const;

private:
    friend class Object;
    friend class Engine;

    void object_activated();
    void object_deactivated();
    void go_live();
    void leave_live();
    void run_destroy_hook();
    std::uint32_t hooks() const;

    // Where the engine's per-hook lists hold this component while it is live (-1: not held).
    static constexpr int kListedHooks = 5;  // FixedUpdate .. ApplicationQuit
    int hook_slots_[kListedHooks] = {-1, -1, -1, -1, -1};
    int start_slot_ = -1;  // in the list of components waiting for on_started()

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    RoutineState* routines_ = nullptr;  // first of the routines it owns (a linked list)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
    bool live_ = false;

    friend class Scheduler;
};

}  // namespace rt
