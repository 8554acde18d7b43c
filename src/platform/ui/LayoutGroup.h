#pragma once
// Rows and columns: a layout group places its active children one after another inside its
// rectangle, less the padding, with `spacing` between them. Runs in the layout pass, before
// the children are laid out.
//
// Along the row (or column), a child whose size the group controls gets its preferred size
// (a LayoutSize on it, else 0) plus, with expand, an equal share of the room left over; a
// child whose size it does not control keeps its size and, with expand, stands aligned in an
// equal-share slot. Without expand the children are packed and the block is placed by the
// child alignment. Across, a controlled child fills the room with expand, else takes its
// preferred size; others keep theirs; each is placed by the child alignment.
// The group sets its children's anchors to its bottom-left corner.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace rt {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void Reflect(Fields<Padding>& f) {
        f.field("m_Left", &Padding::left);
        f.field("m_Right", &Padding::right);
        f.field("m_Top", &Padding::top);
        f.field("m_Bottom", &Padding::bottom);
    }
};

// What a child asks of a layout group; a negative size asks for nothing.
class LayoutSize : public Component {
public:
    float preferred_width = -1.0f;
    float preferred_height = -1.0f;
    bool ignore_layout = false;  // the group leaves this child where it is

    static void Reflect(Fields<LayoutSize>& f) {
        f.field("m_PreferredWidth", &LayoutSize::preferred_width);
        f.field("m_PreferredHeight", &LayoutSize::preferred_height);
        f.field("m_IgnoreLayout", &LayoutSize::ignore_layout);
    }
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor child_alignment = TextAnchor::UpperLeft;
    bool control_child_width = false;
    bool control_child_height = false;
    bool expand_child_width = false;
    bool expand_child_height = false;

    // Places the children in the object's current rectangle.
    virtual void arrange();

    static void Reflect(Fields<LayoutGroup>& f) {
        f.field("m_Padding", &LayoutGroup::padding);
        f.field("m_Spacing", &LayoutGroup::spacing);
        f.field("m_ChildAlignment", &LayoutGroup::child_alignment);
        f.field("m_ControlChildWidth", &LayoutGroup::control_child_width);
        f.field("m_ControlChildHeight", &LayoutGroup::control_child_height);
        f.field("m_ExpandChildWidth", &LayoutGroup::expand_child_width);
        f.field("m_ExpandChildHeight", &LayoutGroup::expand_child_height);
    }

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

// Cells of one size in rows from the top-left corner inside the padding, `cell_spacing` between
// them; `columns` cells a row (0: as many as fit the width, at least one). Children get the
// cell size; `spacing` and the child flags of the base are not used.
class GridLayout : public LayoutGroup {
public:
    GridLayout() : LayoutGroup(false) {}
    Vec2 cell_size{100.0f, 100.0f};
    Vec2 cell_spacing;
    int columns = 0;

    void arrange() override;

    static void Reflect(Fields<GridLayout>& f) {
        f.include<LayoutGroup>();
        f.field("m_CellSize", &GridLayout::cell_size);
        f.field("m_CellSpacing", &GridLayout::cell_spacing);
        f.field("m_Columns", &GridLayout::columns);
    }
};

class HorizontalLayout : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(false) {}
    static void Reflect(Fields<HorizontalLayout>& f) { f.include<LayoutGroup>(); }
};

class VerticalLayout : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(true) {}
    static void Reflect(Fields<VerticalLayout>& f) { f.include<LayoutGroup>(); }
};

}  // namespace rt
