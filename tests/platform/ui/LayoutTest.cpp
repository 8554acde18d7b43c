/*
 * Checks where horizontal and vertical groups place their children, and with what sizes. A test
 * first builds one group with its children through the fixture, then sets the group's switches,
 * runs a frame so the layout pass happens, and compares world rectangles with hand-computed ones.
 * The parent stands at the canvas origin and the canvas has no scaler, so world corners read
 * directly as coordinates within the parent. Sizes or switches changed after a frame show up only
 * once another frame has run.
 */
#include "UiFixture.h"

namespace ui_tests {
namespace {

// A child's rectangle in its parent: left, bottom, width, height.
struct Placed {
    float x, y, w, h;
};

class Layouts : public UiTest {
protected:
    template <class Group>
    Group* Row(rt::Vec2 size, std::initializer_list<rt::Vec2> children) {
        // Padding 10 on each side turns a 1000 × 200 parent into an inner area of 980 × 180, the
        // base for the numbers the tests expect. Children are kept in creation order, which is the
        // index At() takes. A second call in one test would append to the same list.
        rt::Object* canvas = MakeCanvas("Canvas");
        m_Parent = MakeRect(*canvas, "Row", {0, 0}, size);
        auto* group = m_Parent->object().add_component<Group>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 20;
        int i = 0;
        for (rt::Vec2 c : children) {
            // Authored with other anchors and pivots: the group takes them over.
            rt::UiRect* r =
                MakeRect(m_Parent->object(), "C" + std::to_string(i++), {0, 0}, c);
            r->pivot = {0.5f, 0.5f};
            m_Children.push_back(r);
        }
        return group;
    }
    Placed At(size_t i) {
        // Corner 0 is bottom-left and corner 2 top-right, so their difference gives width and
        // height.
        auto corners = m_Children[i]->world_corners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    void ExpectPlaced(std::initializer_list<Placed> expected, const std::string& what) {
        // Checks the leading children alone: a shorter list leaves the later ones untested. The
        // index has already moved on when a message is written, hence i - 1 there.
        size_t i = 0;
        for (const Placed& e : expected) {
            Placed p = At(i++);
            EXPECT_NEAR(p.x, e.x, 0.01f) << what << " child " << i - 1;
            EXPECT_NEAR(p.y, e.y, 0.01f) << what << " child " << i - 1;
            EXPECT_NEAR(p.w, e.w, 0.01f) << what << " child " << i - 1;
            EXPECT_NEAR(p.h, e.h, 0.01f) << what << " child " << i - 1;
        }
    }

    rt::UiRect* m_Parent = nullptr;
    std::vector<rt::UiRect*> m_Children;
};

TEST_F(Layouts, HorizontalRowByAlignmentControlAndExpand) {
    struct Case {
        const char* what;
        rt::TextAnchor alignment;
        bool control_w, control_h, expand_w, expand_h;
        std::vector<Placed> expected;
    };
    // (980 - 40) / 3 is about 313.33. The three children are alike, so the slot below comes to the
    // same width: 100 + 640 / 3.
    const float share = (980.0f - 40.0f) / 3.0f;        // the row less the two gaps
    const float slot = 100.0f + (980.0f - 340.0f) / 3;  // own width plus a share of the rest
    // Packed children take 3 × 100 + 2 × 20 = 340. From the top-left they start at x 10 and y 200
    // - 10 - 50 = 140; centred, at x 10 + (980 - 340) / 2 = 330 and y 10 + (180 - 50) / 2 = 75. In
    // the last case the first slot ends at 10 + slot, and the child keeps its width of 100 against
    // that right edge.
    std::vector<Case> cases = {
        {"packed top-left",
         rt::TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{10, 140, 100, 50}, {130, 140, 100, 50}, {250, 140, 100, 50}}},
        {"packed centre",
         rt::TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {{330, 75, 100, 50}, {450, 75, 100, 50}, {570, 75, 100, 50}}},
        {"controlled and expanded",
         rt::TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {{10, 10, share, 180}, {30 + share, 10, share, 180}, {50 + 2 * share, 10, share, 180}}},
        {"expanded slots, bottom-right in each",
         rt::TextAnchor::LowerRight,
         false,
         false,
         true,
         false,
         {{10 + slot - 100, 10, 100, 50},
          {30 + 2 * slot - 100, 10, 100, 50},
          {50 + 3 * slot - 100, 10, 100, 50}}},
    };
    auto* row = Row<rt::HorizontalLayout>({1000, 200}, {{100, 50}, {100, 50}, {100, 50}});
    for (const Case& c : cases) {
        row->child_alignment = c.alignment;
        row->control_child_width = c.control_w;
        row->control_child_height = c.control_h;
        row->expand_child_width = c.expand_w;
        row->expand_child_height = c.expand_h;
        // The controlled case overwrites the children's sizes, so they are put back before each
        // case; the expanded case after it relies on 100 × 50.
        for (auto* child : m_Children) child->set_size_delta({100, 50});
        Step();
        ExpectPlaced({c.expected[0], c.expected[1], c.expected[2]}, c.what);
    }
}

TEST_F(Layouts, VerticalColumnFromTheTopWithAskedSizesSkippingInactiveAndIgnoredChildren) {
    auto* column =
        Row<rt::VerticalLayout>({400, 1000}, {{100, 100}, {100, 100}, {100, 100}, {50, 50}});
    column->child_alignment = rt::TextAnchor::UpperCenter;
    column->control_child_height = true;
    column->control_child_width = true;
    column->expand_child_width = true;
    // The top child's bottom edge is 1000 - 10 - 150 = 840, and its width is the inner 400 - 20 =
    // 380.
    m_Children[0]->object().add_component<rt::LayoutSize>()->preferred_height = 150;
    m_Children[1]->object().set_active(false);
    // Its own size is ignored while the group controls heights: it asks for nothing.
    auto* ignored = m_Children[3]->object().add_component<rt::LayoutSize>();
    ignored->ignore_layout = true;
    m_Children[3]->set_anchored_position({300, 300});
    Step();
    ExpectPlaced({{10, 840, 380, 150}}, "first");
    // Child 1 is inactive and takes neither height nor a gap, so child 2 comes one gap of 20 below
    // child 0.
    Placed third = At(2);
    EXPECT_NEAR(third.y, 840 - 20, 0.01f) << "no height asked, so none given";
    EXPECT_NEAR(third.h, 0, 0.01f);
    // Its pivot is in the middle, so the left edge is 300 - 50 / 2 = 275.
    Placed free = At(3);
    EXPECT_NEAR(free.x, 275, 0.01f) << "left where it was (pivot in the middle)";
    EXPECT_NEAR(free.w, 50, 0.01f);

    // Once active, child 1 goes back to its place in creation order, between children 0 and 2: one
    // gap below 840, then its own 200, which gives 620.
    m_Children[1]->object().set_active(true);
    m_Children[1]->object().add_component<rt::LayoutSize>()->preferred_height = 200;
    Step();
    EXPECT_NEAR(At(1).y, 840 - 20 - 200, 0.01f);
}

}  // namespace
}  // namespace ui_tests
