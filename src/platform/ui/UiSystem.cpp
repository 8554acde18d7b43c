/*
 * Runs the UI's share of a frame: canvas layout, pointer events, trigger contacts between 2D
 * colliders, and the draw list. Drawing walks the sorted root canvases from back to front and
 * raycasts walk them in reverse with the same inherited state, so what is drawn on top is hit
 * first. begin_frame() lays out before it dispatches pointers, so hits are tested against current
 * rectangles, and before_render() lays out again to take in later changes. Handlers may destroy
 * objects, so pressed targets and contact pairs are held in Refs and looked at again after calls.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Selectable.h"

namespace rt {

namespace {

// What flows down a canvas tree: fade-group alpha, whether pointers stop, the clip.
struct Inherited {
    // The product of the fade groups above, restarted by a group that ignores its parents.
    float alpha = 1.0f;
    // Once false it stays false further down, unless a group that ignores its parents sets it
    // anew.
    bool blocks = true;
    // clip holds no meaningful rectangle until this is set.
    bool clipped = false;
    Rect clip;
    int clip_index = -1;  // in the draw list being built
};

// The axis-aligned box around the corners. A rotated quad gets a box larger than itself, so
// clipping and culling work on that larger area.
Rect bounds_of(const std::array<Vec2, 4>& c) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Disjoint rectangles give a zero extent instead of a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Applies the object's own groups and clip to what its parent passed down. `new_clip` is
// set when the object starts a clip of its own.
Inherited enter_object(const Object& o, Inherited s, bool& new_clip) {
    new_clip = false;
    for (const auto& c : o.components()) {
        // A disabled group or clip has no effect, so switching one off lifts its fade or clipping
        // from the whole subtree.
        if (!c->enabled() || c->destroyed()) continue;
        if (const auto* g = component_as<FadeGroup>(c.get())) {
            // A group at 0.5 inside another at 0.5 passes down 0.25, or 0.5 if it ignores its
            // parents. An inherited clip applies either way.
            s.alpha = g->ignore_parent_groups ? g->alpha : s.alpha * g->alpha;
            if (g->ignore_parent_groups)
                s.blocks = g->blocks_pointers;
            else
                s.blocks = s.blocks && g->blocks_pointers;
        } else if (component_as<ClipRect>(c.get())) {
            if (const auto* rect = o.get_component<UiRect>()) {
                Rect r = bounds_of(screen_corners(*rect));
                // Nested clips only shrink, so an inner one cannot show what an outer one hides.
                s.clip = s.clipped ? intersect(s.clip, r) : r;
                s.clipped = true;
                new_clip = true;
            }
        }
    }
    return s;
}

// Looks at the object alone; the walks stop at the first object that fails, so they never reach
// its descendants.
bool live_object(const Object& o) {
    return o.active_self() && !o.is_destroyed();
}

// Pixels per local unit, measured along the bottom edge: corners 200 pixels apart on a rectangle
// 100 wide give 2. A rectangle without width cannot be measured this way and takes the scale found
// from the object.
float pixel_scale_for(const Graphic& g, const UiRect& rect,
                      const std::array<Vec2, 4>& corners) {
    float w = rect.rect().width;
    if (w > 0.0f) return (corners[3] - corners[0]).length() / w;
    return pixel_scale_of(g.object());
}

// Reverse draw order: children last to first, then the object's own graphics.
Graphic* raycast_tree(const Object& o, Inherited s, Vec2 p) {
    if (!live_object(o)) return nullptr;
    bool new_clip = false;
    s = enter_object(o, s, new_clip);
    if (s.clipped && !s.clip.contains(p)) return nullptr;  // nothing below shows here
    const auto& children = o.children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* g = raycast_tree(*children[i], s, p)) return g;
    // Tested after the children, because a child's group that ignores its parents may still take
    // pointers when this object does not.
    if (!s.blocks) return nullptr;
    const auto& components = o.components();
    // Components draw first to last, so the last one lies on top and is asked first.
    for (size_t i = components.size(); i-- > 0;) {
        auto* g = component_as<Graphic>(components[i].get());
        if (!g || !g->raycast_target || !g->is_live()) continue;
        const auto* rect = o.get_component<UiRect>();
        if (!rect) continue;
        if (g->hit(p, screen_corners(*rect))) return g;
    }
    return nullptr;
}

struct DrawWalk {
    UiDrawList& list;
    Rect screen;

    // Tests the bounding box, so a rotated quad whose box touches the screen is kept even if the
    // quad itself lies outside.
    bool visible(const std::array<Vec2, 4>& corners) const {
        Rect b = bounds_of(corners);
        return b.overlaps(screen);
    }

    // Depth first with the object's own graphics before its children, so children cover their
    // parent and later siblings cover earlier ones. The inherited state is passed by value, which
    // keeps one branch's groups and clip out of the next.
    void tree(const Object& o, Inherited s) {
        if (!live_object(o)) return;
        bool new_clip = false;
        s = enter_object(o, s, new_clip);
        // A fully faded group still lays out and takes pointers, but draws nothing.
        if (s.alpha <= 0.0f) return;
        // Only an object that starts a clip adds an entry; its descendants reuse the index until
        // one of them starts another.
        if (new_clip) {
            s.clip_index = static_cast<int>(list.clips.size());
            list.clips.push_back(s.clip);
        }
        own(o, s);
        for (const auto& child : o.children()) tree(*child, s);
    }

    void own(const Object& o, const Inherited& s) {
        const UiRect* rect = nullptr;
        const Shadow* shadow = nullptr;
        bool any = false;
        // A first pass looks for a graphic and the first enabled shadow, so objects with nothing
        // to draw are left before their corners are computed. The shadow may stand before or after
        // the graphics among the components.
        for (const auto& c : o.components()) {
            if (c->destroyed()) continue;
            if (component_as<Graphic>(c.get())) any = true;
            if (auto* sh = component_as<Shadow>(c.get()); sh && sh->enabled() && !shadow)
                shadow = sh;
        }
        if (!any || !(rect = o.get_component<UiRect>())) return;
        auto corners = screen_corners(*rect);
        for (const auto& c : o.components()) {
            const auto* g = component_as<Graphic>(c.get());
            if (!g || !g->is_live()) continue;
            UiDrawContext ctx{list, corners};
            ctx.pixel_scale = pixel_scale_for(*g, *rect, corners);
            ctx.alpha = s.alpha;
            ctx.clip = s.clip_index;
            // Drawn ahead of the graphic so that it lies behind it. With several graphics on one
            // object, each gets its own shadow, and a later shadow falls over an earlier graphic.
            if (shadow) {
                Color sc = shadow->effect_color;
                // A shadow alpha of 0.5 with a graphic at 0.8 in a group at 0.5 comes to 0.2.
                if (shadow->use_graphic_alpha) sc.a *= g->tinted_color().a * s.alpha;
                UiDrawContext sh = ctx;
                sh.offset = shadow->effect_distance * ctx.pixel_scale;
                // Points at a local colour, so it holds only for the draw call below.
                sh.replace = &sc;
                draw_culled(*g, sh);
            }
            draw_culled(*g, ctx);
        }
    }

    void draw_culled(const Graphic& g, UiDrawContext& ctx) {
        const size_t first_quad = list.quads.size(), first_text = list.texts.size();
        const size_t first = list.order.size();
        g.draw(ctx);
        // Drops what the graphic added that lies wholly off the screen (panels parked
        // outside it between their show and hide). Its items are the last ones of each list.
        size_t keep = first, quad = first_quad, text = first_text;
        // Compacts the new items in place. If quads 10, 11 and 12 were added and 11 is off the
        // screen, 12 moves into slot 11, its item is renumbered, and the list ends at 12 entries.
        // The write positions never pass the read positions, so no unread item is overwritten.
        for (size_t i = first; i < list.order.size(); ++i) {
            UiDrawItem item = list.order[i];
            if (item.kind == UiDrawItem::Kind::Quad) {
                if (!visible(list.quads[item.index].corners)) continue;
                if (item.index != quad) list.quads[quad] = std::move(list.quads[item.index]);
                item.index = static_cast<std::uint32_t>(quad++);
            } else {
                if (!visible(list.texts[item.index].corners)) continue;
                // The test avoids moving an element onto itself, which could lose its string.
                if (item.index != text) list.texts[text] = std::move(list.texts[item.index]);
                item.index = static_cast<std::uint32_t>(text++);
            }
            list.order[keep++] = item;
        }
        list.order.resize(keep);
        list.quads.resize(quad);
        list.texts.resize(text);
    }
};

// Builds a key whose lexicographic order is the hierarchy's order: the scene's index, then the
// sibling index at each level from the root down. So {0, 2, 1} sorts before {0, 3}, and a parent
// before its children because its key is a prefix of theirs.
std::vector<int> hierarchy_key(const Object& o, const SceneManager& scenes) {
    std::vector<int> path;
    for (const Object* p = &o; p; p = p->parent()) path.push_back(p->transform().sibling_index());
    int scene = 0;
    for (int i = 0; i < scenes.scene_count(); ++i)
        if (scenes.scene_at(i) == o.scene()) scene = i;
    path.push_back(scene);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

void UiSystem::add_canvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
    roots_dirty_ = true;
}

// Also taken out of the cached roots at once, so the pointer does not linger there until the next
// rebuild.
void UiSystem::remove_canvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    std::erase(roots_, canvas);
    roots_dirty_ = true;
}

void UiSystem::add_collider(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void UiSystem::remove_collider(Collider2D* collider) {
    std::erase(colliders_, collider);
}

// Returns the cached list, rebuilt only after roots_dirty_ was set. The order is back to front,
// and the reference shows the new content after a later rebuild.
const std::vector<Canvas*>& UiSystem::root_canvases() {
    if (!roots_dirty_) return roots_;
    roots_dirty_ = false;
    roots_.clear();
    for (Canvas* c : canvases_) {
        if (!c->is_live()) continue;
        Object* parent = c->object().parent();
        // A canvas below another one is reached by walking that one; listing it here too would
        // draw it twice.
        if (parent && parent->get_component_in_parent<Canvas>()) continue;
        roots_.push_back(c);
    }
    if (roots_.size() > 1) {
        // The sort keys are gathered once per canvas, since building a hierarchy path in each
        // comparison would repeat the walk. Canvases that use a camera get group 0 and so come
        // behind the others whatever their sort_order.
        struct Keyed {
            Canvas* canvas;
            int group;
            int order;
            std::vector<int> path;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(roots_.size());
        for (Canvas* c : roots_)
            keyed.push_back({c, c->uses_camera() ? 0 : 1, c->sort_order,
                             hierarchy_key(c->object(), engine_.scenes())});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.group != b.group) return a.group < b.group;
            if (a.order != b.order) return a.order < b.order;
            return a.path < b.path;
        });
        for (size_t i = 0; i < keyed.size(); ++i) roots_[i] = keyed[i].canvas;
    }
    return roots_;
}

Graphic* UiSystem::raycast(Vec2 screen) {
    const auto& roots = root_canvases();
    for (size_t i = roots.size(); i-- > 0;)
        if (Graphic* g = raycast_tree(roots[i]->object(), Inherited{}, screen)) return g;
    return nullptr;
}

// Climbs from the graphic to the nearest object with a live target, so a press on a label inside a
// control reaches the control.
PointerTarget* UiSystem::target_of(const Graphic* graphic) {
    if (!graphic) return nullptr;
    for (const Object* o = &graphic->object(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* t = component_as<PointerTarget>(c.get()); t && t->is_live())
                return t;
    }
    return nullptr;
}

Selectable* UiSystem::selected() const {
    return selected_.get();
}

void UiSystem::set_selected(Selectable* selectable) {
    Selectable* old = selected_.get();
    if (old == selectable) return;
    // Stored before the two notifications, so code they run already reads the new selection from
    // selected().
    selected_.reset(selectable);
    if (old) old->set_selected(false);
    if (selectable) selectable->set_selected(true);
}

UiSystem::Pointer& UiSystem::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiSystem::set_hover(Pointer& p, PointerTarget* target, const PointerEvent& e) {
    PointerTarget* current = p.hover.get();
    // A target that went off since is forgotten without an exit; it hears a fresh enter.
    if (current && !current->is_live()) current = nullptr;
    if (current == target) return;
    // Updated before the handlers run; the old target hears its exit before the new one hears its
    // enter.
    p.hover.reset(target);
    if (current) current->on_pointer_exit(e);
    if (target && target->is_live()) target->on_pointer_enter(e);
}

void UiSystem::dispatch_pointers(Input& input) {
    bool mouse_listed = false;
    // By index: a handler may not change the fingers, but it may load scenes and the like.
    for (size_t i = 0; i < input.fingers().size(); ++i) {
        // A copy, so the values hold even if a handler affects the list.
        const Finger f = input.fingers()[i];
        if (f.id == 0) mouse_listed = true;
        Ref<PointerTarget> hovered;
        PointerEvent e{f.id, f.position, f.delta, pointer(f.id).press_position, nullptr};
        if (f.began) {
            Graphic* hit = raycast(f.position);
            // Marked for whatever graphic was hit, even when no pointer target is found above it.
            if (hit) input.mark_over_ui(i);
            PointerTarget* target = target_of(hit);
            e.hit = hit;
            e.press_position = f.position;
            // Taken before set_hover(), whose enter and exit handlers may destroy the target; the
            // Ref is then asked again before the press is delivered.
            Ref<PointerTarget> held(target);
            set_hover(pointer(f.id), target, e);
            Pointer& p = pointer(f.id);
            p.press_position = f.position;
            p.pressed = held;
            if (PointerTarget* t = held.get(); t && t->is_live())
                t->on_pointer_down(e);
            // Pressing a control selects it; pressing anything else clears the selection.
            auto* s = dynamic_cast<Selectable*>(held.get());
            set_selected(s && s->is_live() && s->is_interactable() ? s : nullptr);
        } else if (!f.ended && (f.delta.x != 0.0f || f.delta.y != 0.0f)) {
            Graphic* hit = raycast(f.position);
            e.hit = hit;
            set_hover(pointer(f.id), target_of(hit), e);
            // The drag goes to the target the press began on, not to the one now under the finger,
            // so a control keeps following a finger that has left it.
            Ref<PointerTarget> held = pointer(f.id).pressed;
            if (PointerTarget* t = held.get(); t && t->is_live())
                t->on_pointer_drag(e);
        }
        // Separate from the branches above, so a finger that began and ended in the same frame
        // gets its press, release and click in one pass.
        if (f.ended) {
            Graphic* hit = raycast(f.position);
            e.hit = hit;
            Ref<PointerTarget> under(target_of(hit));
            Ref<PointerTarget> held = pointer(f.id).pressed;
            // Cleared before the release is delivered, so the entry no longer names a pressed
            // target while handlers run.
            pointer(f.id).pressed.reset();
            if (PointerTarget* t = held.get(); t && t->is_live()) {
                t->on_pointer_up(e);
                // A click needs the release over the target the press began on.
                if (under.get() == t && t->is_live()) t->on_pointer_click(e);
            }
            // Touches leave when lifted; the mouse stays where it is.
            set_hover(pointer(f.id), f.id == 0 ? under.get() : nullptr, e);
            if (f.id != 0) std::erase_if(pointers_, [&](const Pointer& p) { return p.id == f.id; });
        }
    }
    // Without a finger of id 0 the loop above did not look at the mouse, so its hover is updated
    // here, also when it is still and the UI moved beneath it.
    if (!mouse_listed && input.has_mouse()) {
        Vec2 at = input.mouse_position();
        Graphic* hit = raycast(at);
        PointerEvent e{0, at, {}, pointer(0).press_position, hit};
        set_hover(pointer(0), target_of(hit), e);
    }
}

void UiSystem::begin_frame() {
    Input& input = engine_.input();
    layout_canvases(input.screen_size());
    dispatch_pointers(input);
    // Runs after the dispatch, so the fingers passed on already carry their over-UI marks.
    input.gestures().notify(input.fingers());
}

void UiSystem::before_render() {
    layout_canvases(engine_.input().screen_size());
}

void UiSystem::after_physics_step() {
    update_contacts(nullptr);
}

void UiSystem::update_contacts_of(const Collider2D& collider) {
    update_contacts(&collider);
}

// Compares the pairs that overlap now with those in contacts_ and reports the differences as
// enters and exits. With `only` given, pairs without that collider are neither tested nor ended.
void UiSystem::update_contacts(const Collider2D* only) {
    // With no collider left, remaining contacts still have to be ended, so both lists must be
    // empty to leave early.
    if (colliders_.empty() && contacts_.empty()) return;
    auto involved = [only](const Collider2D* a, const Collider2D* b) {
        return !only || a == only || b == only;
    };
    // Pairs the update does not look at stay as they are.
    for (Contact& c : contacts_) c.seen = !involved(c.raw_a, c.raw_b);

    struct Change {
        Ref<Collider2D> a, b;
        bool enter;
    };
    std::vector<Change> changes;
    std::vector<std::array<Vec2, 4>> shapes;
    shapes.reserve(colliders_.size());
    // Computed once per collider and not per pair; shapes[i] belongs to colliders_[i].
    for (Collider2D* c : colliders_) shapes.push_back(c->contact_corners());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        for (size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider2D* a = colliders_[i];
            Collider2D* b = colliders_[j];
            if (!involved(a, b)) continue;
            // One trigger in the pair is enough; two plain colliders make no contact here.
            if (!a->is_trigger && !b->is_trigger) continue;
            if (&a->object() == &b->object()) continue;
            if (!quads_overlap(shapes[i], shapes[j])) continue;
            // A pair is stored once, so it is matched in either order. Finding it keeps a lasting
            // overlap from raising a second enter.
            auto known = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                return (c.a.get() == a && c.b.get() == b) || (c.a.get() == b && c.b.get() == a);
            });
            if (known != contacts_.end()) {
                known->seen = true;
                continue;
            }
            contacts_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), a, b, true});
            changes.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), true});
        }
    }
    // What is still unseen was examined and no longer overlaps, or one of its colliders has left
    // the list.
    for (const Contact& c : contacts_)
        if (!c.seen) changes.push_back({c.a, c.b, false});
    std::erase_if(contacts_, [](const Contact& c) { return !c.seen; });

    // Hooks run after the pass: they may move, switch off or destroy colliders.
    auto deliver = [](Collider2D* self, Collider2D* other, bool enter) {
        // A snapshot of the live components, because a hook may add or remove components on the
        // object being walked. Each is checked again before its call, as an earlier hook may have
        // ended it.
        std::vector<Ref<Component>> receivers;
        for (const auto& comp : self->object().components())
            if (comp->is_live()) receivers.emplace_back(comp.get());
        for (const auto& r : receivers) {
            Component* comp = r.get();
            if (!comp || !comp->is_live()) continue;
            if (enter)
                comp->on_trigger_enter_2d(*other);
            else
                comp->on_trigger_exit_2d(*other);
        }
    };
    for (const Change& ch : changes) {
        Collider2D* a = ch.a.get();
        Collider2D* b = ch.b.get();
        if (!a || !b) continue;  // a destroyed collider cannot be handed to the other side
        deliver(a, b, ch.enter);
        // Both sides are fetched again, since the hooks of the first delivery may have destroyed
        // either collider.
        if ((a = ch.a.get()) && (b = ch.b.get())) deliver(b, a, ch.enter);
    }
}

void build_ui_draw_list(Vec2 screen, UiDrawList& out) {
    // Clearing keeps the vectors' capacity, so a list reused between frames allocates little.
    // Without an engine the caller gets an empty list.
    out.clear();
    Engine* engine = Engine::current_or_null();
    if (!engine) return;
    DrawWalk walk{out, Rect{0.0f, 0.0f, screen.x, screen.y}};
    // Each root starts from a fresh state: full alpha, no clip.
    for (Canvas* canvas : engine->ui().root_canvases()) walk.tree(canvas->object(), Inherited{});
}

UiDrawList build_ui_draw_list(Vec2 screen) {
    UiDrawList list;
    build_ui_draw_list(screen, list);
    return list;
}

}  // namespace rt
