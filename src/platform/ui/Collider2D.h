#pragma once
// 2D colliders for UI-space contacts (the chance meter's selector against its zones).
//
// After each physics step the UI works out which live colliders overlap, in screen space
// for colliders under a canvas and in the world's x-y plane for others. A pair in which at
// least one collider is a trigger and that starts to overlap calls on_trigger_enter_2d on
// every live component of both objects, with the other collider; a pair that stops
// overlapping (or loses a collider) calls on_trigger_exit_2d the same way. A collider
// registers itself while live: a class deriving from one calls the base on_enabled and
// on_disabled.

#include <array>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class Collider2D : public Component {
public:
    Vec2 offset;  // local units, from the pivot (or the rectangle's centre)
    bool is_trigger = false;

    // The collider's outline in contact space, bottom-left first.
    virtual std::array<Vec2, 4> contact_corners() const = 0;

    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(Fields<Collider2D>& f) {
        f.field("m_Offset", &Collider2D::offset);
        f.field("m_IsTrigger", &Collider2D::is_trigger);
    }
};

// A rectangle; by default it takes the size of the object's UiRect.
class RectCollider2D : public Collider2D {
public:
    Vec2 size{100.0f, 100.0f};  // local units, when not taken from the rectangle
    bool use_rect_size = true;

    std::array<Vec2, 4> contact_corners() const override;

    static void Reflect(Fields<RectCollider2D>& f) {
        f.include<Collider2D>();
        f.field("m_Size", &RectCollider2D::size);
        f.field("m_UseRectSize", &RectCollider2D::use_rect_size);
    }
};

// Whether two convex quads overlap (touching counts).
bool quads_overlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b);

}  // namespace rt
