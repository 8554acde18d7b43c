/*
 * Derives a rectangle's size and place from its parent and keeps the transform and the anchored
 * position in step. Sizes are computed on demand by walking up the parents until a root size or a
 * missing parent rectangle ends the walk. applied_local_ remembers the last local position taken
 * into account, so a move by other code shows up as a difference. The anchored position's getter
 * and setter therefore place and sync first.
 */
#include "platform/ui/UiRect.h"

#include "platform/scene/Object.h"

namespace rt {

namespace {

Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

UiRect* UiRect::parent_rect() const {
    Object* parent = object().parent();
    return parent ? parent->get_component<UiRect>() : nullptr;
}

// With anchors at 0 and 1, a parent 800 wide and a size_delta.x of -20, the width is 780.
Vec2 UiRect::size() const {
    if (has_root_size_) return root_size_;
    const UiRect* parent = parent_rect();
    Vec2 parent_size = parent ? parent->size() : Vec2{};
    return mul(parent_size, anchor_max - anchor_min) + size_delta;
}

Rect UiRect::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 UiRect::reference_point(const UiRect* parent) const {
    if (!parent) return {};
    Rect p = parent->rect();
    // For a parent 200 wide with its pivot at 0.5, the left edge is -100. Anchors 0 and 1 with an
    // own pivot of 0.25 give 0.25, so the point is at x = -50.
    Vec2 anchor = anchor_min + mul(anchor_max - anchor_min, pivot);
    return p.min() + mul(Vec2{p.width, p.height}, anchor);
}

void UiRect::on_created() {
    place();
}

void UiRect::place() {
    // Content that starts inactive is read and moved before it wakes: the authored
    // position is taken on first use, whichever comes first.
    if (placed_) return;
    // Set before apply_layout(), which calls place() while the flag is clear; the other order
    // would recurse without end.
    placed_ = true;
    anchored_ = authored_position_;
    // Recording the transform as it stands keeps the sync in apply_layout() from taking it for a
    // move and overwriting the authored position.
    applied_local_ = xy(transform().local_position());
    apply_layout();
}

void UiRect::sync_from_transform() {
    Vec2 local = xy(transform().local_position());
    if (local == applied_local_) return;
    // Moved by code since the last layout: measured against the reference it was placed by.
    anchored_ = local - reference_seen_;
    applied_local_ = local;
}

Vec2 UiRect::anchored_position() {
    place();
    sync_from_transform();
    return anchored_;
}

void UiRect::set_anchored_position(Vec2 position) {
    place();
    // Absorbs an earlier move by code first; otherwise the sync inside apply_layout() would find
    // it and replace the new position.
    sync_from_transform();
    anchored_ = position;
    apply_layout();
}

void UiRect::set_size_delta(Vec2 size) {
    size_delta = size;
}

// Solves size() for size_delta: in a parent 400 wide, anchors 0.25 and 0.75 span 200, so a value
// of 250 stores 50.
void UiRect::set_size_with_current_anchors(RectAxis axis, float value) {
    const UiRect* parent = parent_rect();
    Vec2 parent_size = parent ? parent->size() : Vec2{};
    if (axis == RectAxis::Horizontal)
        size_delta.x = value - parent_size.x * (anchor_max.x - anchor_min.x);
    else
        size_delta.y = value - parent_size.y * (anchor_max.y - anchor_min.y);
}

void UiRect::apply_layout() {
    if (has_root_size_) return;  // the canvas places its own root
    if (!placed_) return place();
    sync_from_transform();
    const UiRect* parent = parent_rect();
    Vec2 local = reference_point(parent) + anchored_;
    // Only x and y are laid out; the depth set on the transform is kept.
    Vec3 p = transform().local_position();
    transform().set_local_position({local.x, local.y, p.z});
    applied_local_ = local;
    reference_seen_ = local - anchored_;
}

std::array<Vec3, 4> UiRect::world_corners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.transform_point({r.x, r.y, 0}), t.transform_point({r.x, r.y + r.height, 0}),
            t.transform_point({r.x + r.width, r.y + r.height, 0}),
            t.transform_point({r.x + r.width, r.y, 0})};
}

}  // namespace rt
