#pragma once
// The UI's part of the frame, owned by the engine.
//
// At the start of each frame: the canvases are laid out for the screen, the fingers of
// Input become pointer events on the UI, and the gesture source notifies its listeners.
// After each physics step: 2D contacts. Before drawing: the canvases are laid out again.
//
// Pointers: the top-most raycast-target graphic under a finger is found by walking the live
// canvases from the last drawn to the first (camera-space canvases draw before overlays,
// each group by sort order, then hierarchy order) and each canvas's tree from the last drawn
// element back; its nearest live pointer target at or above it receives the event (see
// PointerTarget). Fade groups that do not block pointers and clip rectangles are honoured.
// A finger that goes down on a UI graphic is marked over_ui in Input. The mouse (finger 0)
// also hovers while not pressed.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UiDrawList.h"

namespace rt {

class Engine;
class Input;
class Canvas;
class Collider2D;
class Graphic;
class PointerTarget;
class Selectable;

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem();

    // Frame hooks, called by the engine.
    void begin_frame();
    void after_physics_step();
    void before_render();
    // The 2D contacts of one collider brought up to date now, with their enter and exit hooks,
    // for code that moves it between physics steps and must not act on the contacts of where
    // it was. Other pairs wait for the next physics step.
    void update_contacts_of(const Collider2D& collider);

    // The top-most raycast-target graphic under a screen pixel, or none.
    Graphic* raycast(Vec2 screen);
    // The nearest live pointer target at or above a graphic, or none.
    static PointerTarget* target_of(const Graphic* graphic);

    Selectable* selected() const;
    void set_selected(Selectable* selectable);

    // Live top canvases in draw order (first drawn first). Worked out again after a canvas
    // comes or goes and at each layout pass (sort orders and the hierarchy may change).
    const std::vector<Canvas*>& root_canvases();
    void invalidate_root_canvases() { roots_dirty_ = true; }

    // Registration by the components themselves (on enable and disable).
    void add_canvas(Canvas* canvas);
    void remove_canvas(Canvas* canvas);
    void add_collider(Collider2D* collider);
    void remove_collider(Collider2D* collider);

private:
    struct Pointer {
        int id = 0;
        Ref<PointerTarget> hover;
        Ref<PointerTarget> pressed;
        Vec2 press_position;
    };
    struct Contact {
        Ref<Collider2D> a, b;
        Collider2D* raw_a = nullptr;
        Collider2D* raw_b = nullptr;
        bool seen = false;
    };

    // All pairs when `only` is null, else the pairs that include it.
    void update_contacts(const Collider2D* only);
    void dispatch_pointers(Input& input);
    Pointer& pointer(int id);
    void set_hover(Pointer& p, PointerTarget* target, const struct PointerEvent& e);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;
    bool roots_dirty_ = true;
    std::vector<Collider2D*> colliders_;
    std::vector<Contact> contacts_;
    std::vector<Pointer> pointers_;
    Ref<Selectable> selected_;
};

// Everything the UI draws this frame, in screen pixels: every live canvas in draw order,
// each tree in hierarchy order (parents before children, a shadow just before its graphic),
// with final colours (colour × tint × fade-group alpha) and clip rectangles. Items wholly
// outside the screen are left out. Clears `out` first, keeping its memory.
void build_ui_draw_list(Vec2 screen, UiDrawList& out);
UiDrawList build_ui_draw_list(Vec2 screen);

}  // namespace rt
