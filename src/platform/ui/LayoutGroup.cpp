/*
 * Positions and sizes the child rectangles of a layout object, as a row, a column or a grid. Both
 * passes skip children that are inactive, destroyed, without a UiRect or marked ignore_layout,
 * then read the parent's rectangle and write anchors, size and anchored position into each
 * remaining child. The row and column pass first gathers the children, since the spare room can be
 * shared out once their total is known; the grid places each child as it meets it, from its
 * running index.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/scene/Object.h"

namespace rt {

namespace {

// A child taking part in one arrange pass; current is its size before the pass changes it, and
// asks stays null without an enabled LayoutSize.
struct Item {
    UiRect* rect = nullptr;
    const LayoutSize* asks = nullptr;
    Vec2 current;
};

float axis_of(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Works on a main axis (the direction of stacking) and a cross axis, so one routine serves rows
// and columns.
void LayoutGroup::arrange() {
    UiRect* self = get_component<UiRect>();
    if (!self) return;
    std::vector<Item> items;
    for (const auto& child : object().children()) {
        if (!child->active_self() || child->is_destroyed()) continue;
        UiRect* rect = child->get_component<UiRect>();
        if (!rect) continue;
        const LayoutSize* asks = child->get_component<LayoutSize>();
        if (asks && !asks->enabled()) asks = nullptr;
        if (asks && asks->ignore_layout) continue;
        items.push_back({rect, asks, rect->size()});
    }
    // Past this point n is at least 1, which keeps n - 1 from wrapping around and the division by
    // n defined.
    if (items.empty()) return;

    const Rect r = self->rect();
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const Vec2 inner_min{r.x + padding.left, r.y + padding.bottom};
    const Vec2 room{r.width - padding.left - padding.right,
                    r.height - padding.top - padding.bottom};
    const bool control[2] = {control_child_width, control_child_height};
    const bool expand[2] = {expand_child_width, expand_child_height};
    auto preferred = [&](const Item& item, int axis) {
        float asked = item.asks
                          ? (axis == 0 ? item.asks->preferred_width : item.asks->preferred_height)
                          : -1.0f;
        if (asked >= 0.0f) return asked;
        return control[axis] ? 0.0f : axis_of(item.current, axis);
    };

    // Relies on the enum running left, centre, right within top, middle, bottom: a value of 5
    // gives column 1.0 (right) and row 0.5 (middle).
    const int a = static_cast<int>(child_alignment);
    const float column = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(a / 3) * 0.5f;     // 0 top, 0.5 middle, 1 bottom
    // Along the main axis, measured from where the row or column starts (left or top).
    const float main_factor = vertical_ ? row : column;

    const size_t n = items.size();
    const float gaps = spacing * static_cast<float>(n - 1);
    float wanted = 0.0f;
    for (const Item& item : items) wanted += preferred(item, main);
    const float leftover = axis_of(room, main) - wanted - gaps;
    // With room 320, three controlled children preferring 50 and spacing 10, leftover is 320 - 150
    // - 20 = 150 and each gets 50 more. Children are never shrunk: a negative leftover gives no
    // share.
    const float share = expand[main] && leftover > 0.0f ? leftover / static_cast<float>(n) : 0.0f;

    std::vector<float> sizes(n), slots(n);
    float block = gaps;
    for (size_t i = 0; i < n; ++i) {
        float own = control[main] ? preferred(items[i], main) : axis_of(items[i].current, main);
        sizes[i] = control[main] ? own + share : own;
        slots[i] = own + share;
        block += slots[i];
    }

    // A block of 200 in a room of 300 starts at 50 when centred. A block larger than the room
    // gives a negative start unless the factor is 0.
    float cursor = (axis_of(room, main) - block) * main_factor;  // from the start edge
    for (size_t i = 0; i < n; ++i) {
        Item& item = items[i];
        // Matters for uncontrolled children, whose slot may exceed their size: 60 in a slot of 100
        // starts 20 in when centred.
        float start = cursor + (slots[i] - sizes[i]) * main_factor;
        cursor += slots[i] + spacing;

        float across = control[cross]
                           ? (expand[cross] ? axis_of(room, cross) : preferred(item, cross))
                           : axis_of(item.current, cross);
        Vec2 size, min;
        if (vertical_) {
            size = {across, sizes[i]};
            // The start is measured downwards from the top while y grows upwards, hence the
            // subtraction here and the 1 - row for rows below.
            float top = inner_min.y + room.y - start;
            min = {inner_min.x + (room.x - across) * column, top - sizes[i]};
        } else {
            size = {sizes[i], across};
            min = {inner_min.x + start, inner_min.y + (room.y - across) * (1.0f - row)};
        }

        UiRect& rect = *item.rect;
        rect.anchor_min = {0.0f, 0.0f};
        rect.anchor_max = {0.0f, 0.0f};
        rect.set_size_delta(size);
        // The anchored position refers to the pivot, so the pivot's share of the size is added to
        // the corner: left edge 10, width 100 and pivot 0.5 give 60.
        Vec2 pivot_at{min.x + size.x * rect.pivot.x, min.y + size.y * rect.pivot.y};
        rect.set_anchored_position(pivot_at - r.min());
    }
}

void GridLayout::arrange() {
    UiRect* self = get_component<UiRect>();
    if (!self) return;
    const Rect r = self->rect();
    int per_row = columns;
    if (per_row <= 0) {
        // The last cell needs no gap after it, so one spacing is added before dividing: a width of
        // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 cells, not 2.
        const float room = r.width - padding.left - padding.right + cell_spacing.x;
        const float step = cell_size.x + cell_spacing.x;
        per_row = step > 0.0f ? static_cast<int>(room / step) : 1;
        if (per_row < 1) per_row = 1;
    }
    int index = 0;
    for (const auto& child : object().children()) {
        if (!child->active_self() || child->is_destroyed()) continue;
        UiRect* rect = child->get_component<UiRect>();
        if (!rect) continue;
        const LayoutSize* asks = child->get_component<LayoutSize>();
        if (asks && asks->enabled() && asks->ignore_layout) continue;
        // Fills row by row: with 3 per row, index 4 lands in column 1 of row 1, counted from 0 at
        // the top left.
        const int column = index % per_row;
        const int row = index / per_row;
        ++index;
        const Vec2 min{
            r.x + padding.left + static_cast<float>(column) * (cell_size.x + cell_spacing.x),
            r.y + r.height - padding.top - cell_size.y -
                static_cast<float>(row) * (cell_size.y + cell_spacing.y)};
        rect->anchor_min = {0.0f, 0.0f};
        rect->anchor_max = {0.0f, 0.0f};
        rect->set_size_delta(cell_size);
        const Vec2 pivot_at{min.x + cell_size.x * rect->pivot.x,
                            min.y + cell_size.y * rect->pivot.y};
        rect->set_anchored_position(pivot_at - r.min());
    }
}

}  // namespace rt
