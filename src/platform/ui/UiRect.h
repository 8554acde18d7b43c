#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle.
//
// The object's Transform stays the truth for where the object is: its local x and y are
// the pivot's place relative to the parent's pivot. The anchored position is the pivot's
// offset from the anchor reference point (the point of the parent's rectangle at
// lerp(anchor_min, anchor_max, pivot)). When the parent's rectangle changes (the screen is
// resized) the layout pass keeps each anchored position and moves the transform; when code
// moves the transform, the anchored position follows.

#include <array>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool overlaps(const Rect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class UiRect : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size minus the anchors' span of the parent: the size itself when both anchors meet.
    Vec2 size_delta{100.0f, 100.0f};

    Vec2 anchored_position();
    void set_anchored_position(Vec2 position);
    void set_size_delta(Vec2 size);
    // Sets the size along one axis and keeps the other (the anchors stay).
    void set_size_with_current_anchors(RectAxis axis, float size);

    // Width and height, from the parent's size, the anchors and size_delta.
    Vec2 size() const;
    // In local space: the pivot is the origin.
    Rect rect() const;
    // bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec3, 4> world_corners() const;
    // The parent's UiRect, or none (a canvas root has none above it).
    UiRect* parent_rect() const;

    // Moves the transform so the anchored position holds in the parent's current rectangle.
    // Run by the layout pass, top down.
    void apply_layout();

    // Canvases size their own rectangle from the screen.
    void set_root_size(Vec2 size) {
        root_size_ = size;
        has_root_size_ = true;
    }

    void on_created() override;

    static void Reflect(Fields<UiRect>& f) {
        f.field("m_AnchorMin", &UiRect::anchor_min);
        f.field("m_AnchorMax", &UiRect::anchor_max);
        f.field("m_Pivot", &UiRect::pivot);
        f.field("m_SizeDelta", &UiRect::size_delta);
        f.field("m_AnchoredPosition", &UiRect::authored_position_);
    }

private:
    Vec2 reference_point(const UiRect* parent) const;
    void place();
    void sync_from_transform();

    Vec2 authored_position_;  // as written in content, applied once when the object wakes
    Vec2 anchored_;
    Vec2 applied_local_;
    Vec2 reference_seen_;
    Vec2 root_size_;
    bool has_root_size_ = false;
    bool placed_ = false;
};

}  // namespace rt
