/*
 * Moves a component through creation, enabling, disabling and destruction, and passes its routines
 * to the engine. Object reports activity changes through object_activated() and
 * object_deactivated(), while set_enabled() handles the component's own switch; these paths meet
 * in go_live() and leave_live(). The awoken_ flag makes on_created() run once, and destroyed_
 * closes the paths that would bring the component back.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"

namespace rt {

Component::~Component() {
    // Routines end with their owner's teardown; this only guards a component freed without one.
    if (!routines_) return;
    if (Engine* engine = Engine::current_or_null()) {
        engine->routines().stop_owned_by(this);
        return;
    }
    // With no engine left, the list is unlinked by hand so that no routine state keeps a pointer
    // to the freed component. The next link is read first because the loop clears it.
    for (RoutineState* s = routines_; s;) {
        RoutineState* next = s->owner_next;
        s->owner = nullptr;
        s->owner_prev = s->owner_next = nullptr;
        s = next;
    }
}

std::uint32_t Component::hooks() const {
    return type_ ? type_->hooks : kEveryHook;
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (!object_ || !object_->active_in_hierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            on_created();
        }
        // on_created() may have switched the component or its object off, or already brought it
        // live, so all three are checked again.
        if (enabled_ && !is_live() && object_->active_in_hierarchy()) go_live();
    } else if (is_live()) {
        leave_live();
    }
}

void Component::object_activated() {
    if (destroyed_) return;
    Engine::note_activation();
    if (!awoken_) {
        awoken_ = true;
        on_created();
    }
    // The hook may have switched things off again.
    if (enabled_ && !destroyed_ && !is_live() && object_->active_in_hierarchy())
        go_live();
}

void Component::object_deactivated() {
    if (is_live()) leave_live();
    if (routines_) Engine::current().routines().stop_owned_by(this);
}

void Component::go_live() {
    Engine::current().register_live(this);
    on_enabled();
}

void Component::leave_live() {
    Engine::current().unregister_live(this);
    on_disabled();
}

void Component::run_destroy_hook() {
    if (destroyed_) return;
    if (is_live()) leave_live();
    // Comes after on_disabled() so that it also catches a routine started there.
    if (routines_) Engine::current().routines().stop_owned_by(this);
    // Set before on_destroyed(), so that hook can neither re-enable the component nor start a
    // routine.
    destroyed_ = true;
    if (awoken_) on_destroyed();
    expire_refs();
}

RoutineHandle Component::start_routine(Routine routine, std::string name) {
    if (!object_ || !object_->active_in_hierarchy() || destroyed_) {
        log_warning("[Routine] '" + name + "' not started: its object '" +
                    (object_ ? object_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    return Engine::current().routines().start(std::move(routine), this, std::move(name));
}

void Component::stop_routine(const RoutineHandle& handle) {
    Engine::current().routines().stop(handle);
}

void Component::stop_all_routines() {
    Engine::current().routines().stop_owned_by(this);
}

}  // namespace rt
