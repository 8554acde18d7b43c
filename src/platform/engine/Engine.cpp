/*
 * Runs the game's frame loop and owns the lifetime of everything in it. step() advances the shared
 * clock, then drives fixed steps, hook passes, routines, scenes, cameras, sound and rendering in a
 * set order, and frees the dead last. Components enter through register_live() into one list per
 * hook. Leaving only blanks their slot, so a running pass keeps its indexes until compact_live()
 * closes the gaps. Destruction has two stages: hooks run and Refs expire first, while the memory
 * waits in the graveyards until the frame ends.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "platform/RuntimeTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ContentBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/reflect/Json.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

Engine* g_current = nullptr;

// Heap order of timed destructions: the earliest on top.
template <class P>
bool later_first(const P& a, const P& b) {
    // Standard heaps keep the greatest element in front, so the comparison is reversed. With equal
    // times the lower order wins: of two requests for 5.0 s with orders 3 and 7, order 3 comes out
    // first.
    return a.at != b.at ? a.at > b.at : a.order > b.order;
}

void load_project_settings(const fs::path& assets_root) {
    auto text = read_text_file(assets_root / "ProjectSettings.json");
    if (!text) return;
    Json doc = parse_json(*text);
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        log_warning("[Engine] ProjectSettings.json has no \"layers\" list; default layers used");
        return;
    }
    std::vector<std::string> names;
    // A layer's index is its place in the list, so an entry that is not a string becomes an empty
    // name instead of being dropped. ["A", null, "B"] keeps "B" at index 2.
    for (const Json& n : doc["layers"])
        names.push_back(n.is_string() ? n.get<std::string>() : std::string());
    set_layer_names(std::move(names));
}

// Depth first over the active part of a tree; the root's own ancestry is checked once.
const Object* first_active(const Object& root, const std::function<bool(const Object&)>& match) {
    if (!root.active_in_hierarchy()) return nullptr;
    // A parent is tested before its children, and children in list order. Below the root,
    // active_self() is enough because the walk only descends through active objects. The lambda
    // receives itself as an argument since it cannot name itself.
    auto walk = [&](const Object& o, auto& self) -> const Object* {
        if (match(o)) return &o;
        for (const auto& c : o.children())
            if (c->active_self() && !c->is_destroyed())
                if (const Object* hit = self(*c, self)) return hit;
        return nullptr;
    };
    return walk(root, walk);
}

}  // namespace

// A variable that is set but empty counts as unset, and the working directory is the last resort.
fs::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "vantorel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/vantorel";
    return fs::current_path() / "vantorel-data";
}

// random_ must read the seed from config_, because the parameter has already been moved from. That
// works because config_ is declared before random_.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    assert(!g_current && "one engine at a time");
    g_current = this;
    // Content can name the runtime's own classes whatever the program around it registers.
    register_runtime_types();
    // The clock lives outside the engine, so it is reset here; otherwise a second engine in the
    // same process would carry on from the first one's time.
    mutable_frame_clock() = FrameClock{};
    mutable_frame_clock().fixed_delta = config_.fixed_delta;
    if (config_.data_dir.empty()) config_.data_dir = default_data_dir();
    load_project_settings(config_.assets_root);
    assets_ = std::make_unique<AssetDatabase>(config_.assets_root / "Resources");
    templates_ = std::make_unique<TemplateLibrary>(*this, config_.assets_root / "Templates");
    // templates_ is looked up at each call, not captured: the destructor resets it before assets_,
    // and a request in between gets null.
    assets_->set_template_source(
        [this](std::string_view name) { return templates_ ? templates_->get(name) : nullptr; });
    scenes_ = std::make_unique<SceneManager>(*this, config_.assets_root / "Scenes");
    services_ = std::make_unique<Services>();
    services_->analytics =
        std::make_unique<JsonLinesAnalytics>(config_.data_dir / "analytics.jsonl");
    fs::path remote = config_.remote_config_file.empty() ? config_.data_dir / "remote-config.json"
                                                         : config_.remote_config_file;
    std::error_code ec;
    // Only a file named in the configuration is worth a warning; the default one may be absent
    // quietly.
    if (!config_.remote_config_file.empty() && !fs::exists(remote, ec))
        log_warning("[Engine] remote configuration " + remote.string() +
                    " not found; built-in values used");
    services_->remote_config = std::make_unique<JsonFileRemoteConfig>(remote);
    services_->haptics = std::make_unique<DesktopHaptics>();
    services_->debug_panel = std::make_unique<DebugPanel>();
    ui_ = std::make_unique<UiSystem>(*this);
    audio_ = std::make_unique<AudioSystem>();
}

Engine::~Engine() {
    shutdown();
    // Scenes go before the templates and assets their components may point at.
    scenes_.reset();
    graveyard_.clear();
    component_graveyard_.clear();
    physics_.reset();  // after every collider and body that could still point into it
    templates_.reset();
    assets_.reset();
    // Cleared last, so hooks and destructors set off by the resets above can still reach the
    // engine through current().
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::current_or_null() {
    return g_current;
}

namespace {

// Position of a hook in hook_lists_, with PhysicsStep at 0. The listed hooks must therefore be
// consecutive values in the enum.
constexpr int list_index(Hook hook) {
    return static_cast<int>(hook) - static_cast<int>(Hook::PhysicsStep);
}
constexpr Hook listed_hook(int index) {
    return static_cast<Hook>(index + static_cast<int>(Hook::PhysicsStep));
}

// on_started() gates every stepping hook, so a class with any of them waits for it.
constexpr std::uint32_t kNeedsStart = hook_bit(Hook::Start) | hook_bit(Hook::PhysicsStep) |
                                      hook_bit(Hook::Frame) | hook_bit(Hook::AfterFrame) |
                                      hook_bit(Hook::LowMemory);

}  // namespace

// Expects a component that is not live yet; a second call would enter it twice and upset
// live_count_. The slots stored here let unregister_live() find the entries without a search.
void Engine::register_live(Component* component) {
    component->live_ = true;
    ++live_count_;
    const std::uint32_t hooks = component->hooks();
    for (int i = 0; i < Component::kListedHooks; ++i) {
        if (!(hooks & hook_bit(listed_hook(i)))) continue;
        component->hook_slots_[i] = static_cast<int>(hook_lists_[i].size());
        hook_lists_[i].push_back(component);
    }
    // started_ stays set once the start has run, so a component that is disabled and enabled again
    // is listed again but not started again.
    if (!component->started_ && (hooks & kNeedsStart)) {
        component->start_slot_ = static_cast<int>(starting_.size());
        starting_.push_back(component);
    }
}

void Engine::unregister_live(Component* component) {
    if (!component->live_) return;
    component->live_ = false;
    --live_count_;
    for (int i = 0; i < Component::kListedHooks; ++i) {
        int& slot = component->hook_slots_[i];
        if (slot < 0) continue;
        hook_lists_[i][static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        // One bit per list, so compact_live() visits only the lists that have gaps.
        holed_lists_ |= 1u << i;
    }
    if (component->start_slot_ >= 0) {
        starting_[static_cast<size_t>(component->start_slot_)] = nullptr;
        component->start_slot_ = -1;
    }
}

void Engine::compact_live() {
    for (int i = 0; i < Component::kListedHooks; ++i) {
        if (!(holed_lists_ & (1u << i))) continue;
        auto& list = hook_lists_[i];
        size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            // The stored slot must follow the entry as it moves down, or a later unregister_live()
            // would blank some other component's place.
            c->hook_slots_[i] = static_cast<int>(out);
            list[out++] = c;
        }
        list.resize(out);
    }
    holed_lists_ = 0;
}

void Engine::run_starts() {
    if (starting_.empty()) return;
    // Components that go live during these starts wait for the next run.
    const size_t n = starting_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        // Slot and flag are settled before the hook runs, so a component that disables and
        // re-enables itself in on_started() neither touches a stale slot nor queues a second
        // start.
        starting_[i] = nullptr;
        c->start_slot_ = -1;
        c->started_ = true;
        c->on_started();
    }
    // Moves what was added during the starts to the front. With n = 3 and two newcomers at 3 and
    // 4, they end up at 0 and 1 with their slots updated.
    size_t out = 0;
    for (size_t i = n; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        c->start_slot_ = static_cast<int>(out);
        starting_[out++] = c;
    }
    starting_.resize(out);
}

template <class F>
void Engine::run_pass(Hook hook, F&& f) {
    // Components that go live during the pass wait for the next one: they are past the end
    // taken here, or not started yet.
    auto& list = hook_lists_[list_index(hook)];
    const size_t n = list.size();
    // Goes by index because a hook may add components and make the vector reallocate, which would
    // invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_) f(*c);
    }
}

void Engine::fixed_step() {
    FrameClock& clock = mutable_frame_clock();
    ++clock.fixed_step;
    clock.in_fixed_step = true;
    // Run at every fixed step, so a component that goes live in one step can take part in the next
    // one of the same frame.
    run_starts();
    run_pass(Hook::PhysicsStep, [](Component& c) { c.on_physics_step(); });
    routines_.run_fixed_step(clock.fixed_step);
    if (physics_) physics_->step(clock.fixed_delta);
    if (physics_step_) physics_step_(clock.fixed_delta);
    ui_->after_physics_step();
    clock.in_fixed_step = false;
}

void Engine::step(float unscaled_delta) {
    FrameClock& clock = mutable_frame_clock();
    ++clock.frame;
    // Negative lengths become 0 and long ones are cut, for real time as well: at the default limit
    // a 2 s stall moves both clocks by at most 0.333 s before scaling.
    float dt = std::clamp(unscaled_delta, 0.0f, config_.max_delta);
    clock.unscaled_delta = dt;
    clock.delta = dt * clock.time_scale;
    clock.time += clock.delta;
    clock.realtime += dt;

    ui_->begin_frame();

    accumulator_ += clock.delta;
    int steps = 0;
    const double fixed = config_.fixed_delta;
    // The small tolerance accepts sums that land just short of a step through rounding. With a
    // 0.02 step, a delta of 0.05 runs two steps and carries 0.01 over. A delta of 0.333 stops at
    // eight steps, and the 0.173 left is cut to 0.02 below.
    while (accumulator_ + 1e-9 >= fixed && steps < config_.max_fixed_steps_per_frame) {
        accumulator_ -= fixed;
        ++steps;
        fixed_step();
    }
    if (accumulator_ > fixed) accumulator_ = fixed;  // a long stall is not replayed

    // Catches components that went live during the fixed steps, or since the last frame when no
    // fixed step ran, so they get on_frame() in this frame.
    run_starts();
    run_pass(Hook::Frame, [](Component& c) { c.on_frame(); });

    routines_.run_frame(clock.frame, clock.time, clock.realtime);
    scenes_->advance(clock.frame);

    run_pass(Hook::AfterFrame, [](Component& c) { c.on_after_frame(); });
    // After the late hooks, so the view uses the positions that follow targets ended up with this
    // frame.
    cameras_.step();
    // Real time: a paused game's sounds still finish.
    audio_->advance(dt);

    if (render_) {
        ui_->before_render();
        render_();
    }

    routines_.run_end_of_frame();
    process_destroys(false);
    routines_.sweep();
    graveyard_.clear();
    component_graveyard_.clear();
    // Writes to every component remaining in a list with gaps, so a component must have been
    // unregistered before its memory goes.
    compact_live();
}

PhysicsWorld& Engine::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(config_.assets_root);
    return *physics_;
}

void Engine::notify_low_memory() {
    run_pass(Hook::LowMemory, [](Component& c) { c.on_low_memory(); });
}

void Engine::shutdown() {
    if (shut_down_) return;
    // Set before any hook runs, so a nested call, or the destructor's own call later, does
    // nothing.
    shut_down_ = true;
    // Held as Refs in a separate list, because one quit hook may destroy a component whose turn is
    // still to come; that one then reads as null and is skipped.
    std::vector<Ref<Component>> live;
    for (Component* c : hook_lists_[list_index(Hook::Quit)])
        if (c) live.emplace_back(c);
    for (auto& c : live)
        if (c) c->on_quit();
    scenes_->unload_all();
    // Timed requests are carried out too, however far off, since no later frame will come for
    // them.
    process_destroys(true);
    routines_.stop_all();
    graveyard_.clear();
    component_graveyard_.clear();
    compact_live();
}

// The returned pointer does not own the copy; the parent or the scene does.
Object* Engine::instantiate(const Object& source, Object* parent) {
    auto copy = clone_tree(source);
    if (parent) return parent->add_child(std::move(copy));
    return scenes_->active_scene_or_default()->add_root(std::move(copy));
}

Object* Engine::instantiate_in(const Object& source, Scene& scene) {
    return scene.add_root(clone_tree(source));
}

Object* Engine::instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
    auto copy = clone_tree(source);
    // Placed before it is attached, so on_created() already sees where it stands.
    if (parent) {
        // Turns the wanted world pose into the parent's space. If the parent is turned by 90
        // degrees and the copy should be too, its local rotation is the identity.
        copy->transform().set_local_position(parent->transform().inverse_transform_point(position));
        copy->transform().set_local_rotation(parent->transform().rotation().inverse() * rotation);
        return parent->add_child(std::move(copy));
    }
    copy->transform().set_local_position(position);
    copy->transform().set_local_rotation(rotation);
    return scenes_->active_scene_or_default()->add_root(std::move(copy));
}

void Engine::destroy(Object* object, float delay) {
    if (!object || object->destroyed_) return;
    // An `at` of 0 marks the end of this frame, which a zero or negative delay also gives. At time
    // 10 a delay of 2 gives 12, handled at the end of the first frame whose time has reached 12.
    double at = delay > 0.0f ? frame_clock().time + delay : 0.0;
    if (at == 0.0) {
        if (object->destroy_pending_) return;
        // Only immediate requests set the flag, so an object with a timed request can still be
        // destroyed earlier. The timed entry's Ref is null by the time it comes due.
        object->destroy_pending_ = true;
    }
    PendingDestroy request{Ref<Object>(object), {}, at, destroy_order_++};
    if (at == 0.0) {
        destroy_now_.push_back(std::move(request));
    } else {
        destroy_later_.push_back(std::move(request));
        std::push_heap(destroy_later_.begin(), destroy_later_.end(), later_first<PendingDestroy>);
    }
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_ || component->destroy_pending_) return;
    component->destroy_pending_ = true;
    destroy_now_.push_back({{}, Ref<Component>(component), 0.0, destroy_order_++});
}

// Children are torn down before the object's own components. Refs expire only after those hooks,
// so they can still resolve the object while they run. Sizes are read again on each turn because a
// hook may add entries.
void Engine::teardown(Object& object) {
    object.destroyed_ = true;
    for (size_t i = 0; i < object.children_.size(); ++i) teardown(*object.children_[i]);
    for (size_t i = 0; i < object.components_.size(); ++i)
        object.components_[i]->run_destroy_hook();
    object.expire_refs();
}

void Engine::destroy_now(Object* object) {
    if (!object || object->destroyed_) return;
    // Marked first, so a hook that destroys the same object again returns at once. An active tree
    // is deactivated before its destroy hooks run.
    object->destroyed_ = true;
    if (object->active_in_hierarchy_) object->deactivate_tree();
    teardown(*object);
    retire(object->detach());
}

void Engine::destroy_now(Component* component) {
    if (!component || component->destroyed_) return;
    component->run_destroy_hook();
    auto& list = component->object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            // Ownership moves to the graveyard before the entry is erased, so the component
            // outlives a hook of its own that called this.
            component_graveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Engine::retire(std::unique_ptr<Object> object) {
    if (object) graveyard_.push_back(std::move(object));
}

void Engine::process_destroys(bool all_timed) {
    // Hooks of one destruction may ask for more; those run in the same pass.
    for (int guard = 0; guard < 64; ++guard) {
        destroy_due_.swap(destroy_now_);
        const double now = frame_clock().time;
        bool timed = false;
        while (!destroy_later_.empty() && (all_timed || destroy_later_.front().at <= now)) {
            std::pop_heap(destroy_later_.begin(), destroy_later_.end(),
                          later_first<PendingDestroy>);
            destroy_due_.push_back(std::move(destroy_later_.back()));
            destroy_later_.pop_back();
            timed = true;
        }
        if (destroy_due_.empty()) break;
        // Immediate requests are already in order; only timed ones, which leave the heap by time,
        // make sorting necessary.
        if (timed)
            std::sort(destroy_due_.begin(), destroy_due_.end(),
                      [](const auto& a, const auto& b) { return a.order < b.order; });
        for (auto& p : destroy_due_) {
            // Null when an earlier entry already took the object, for instance by destroying its
            // parent.
            if (Object* o = p.object.get()) destroy_now(o);
            if (Component* c = p.component.get()) destroy_now(c);
        }
        destroy_due_.clear();
    }
}

// Scenes are searched in index order and the walk stops at the first match, so of several objects
// with the same name or tag the earliest is returned.
Object* Engine::find_active(const std::function<bool(const Object&)>& match) const {
    for (int i = 0; i < scenes_->scene_count(); ++i)
        for (const auto& r : scenes_->scene_at(i)->roots())
            if (const Object* o = first_active(*r, match)) return const_cast<Object*>(o);
    return nullptr;
}

Object* Engine::find_with_tag(std::string_view tag) const {
    return find_active([&](const Object& o) { return o.compare_tag(tag); });
}

Object* Engine::find(std::string_view name) const {
    return find_active([&](const Object& o) { return o.name() == name; });
}

// Ask for it at each use instead of keeping the reference: the real service belongs to the engine
// and goes with it.
Analytics& analytics() {
    Engine* engine = Engine::current_or_null();
    Services* services = engine ? engine->services_if_there() : nullptr;
    if (services && services->analytics) return *services->analytics;
    static DroppedAnalytics dropped;
    return dropped;
}

}  // namespace rt
