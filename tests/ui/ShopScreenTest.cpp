// The shop's groups, tabs and carousel on small screens built in code: the first opening, the
// return to the last choice, the tab buttons' looks, and the carousel's pages.

#include <map>

#include "ScreenFixture.h"
#include "ui/Shop/ShopScreen.h"

namespace ui_testing {
namespace {

using Vantorel::UI::ShopCarousel;
using Vantorel::UI::ShopCarouselPage;
using Vantorel::UI::ShopGroup;
using Vantorel::UI::ShopScreen;
using Vantorel::UI::ShopTab;

// Builds shops whose groups and tabs each have their own counted show and hide players, found by
// name, so a test can tell which button changed its look and how often.
class ShopScreenTest : public ScreenFixture {
protected:
    struct Looks {
        CountedPlayer show, hide;
    };
    // Serves groups and tabs alike, since both have a container and the two button feedbacks. The
    // name is the key into m_Looks, so it must be unique within a test: a repeated name would
    // replace the earlier players' entry.
    template <class T>
    T* MakeTab(rt::Object& _parent, const std::string& _name) {
        rt::Object* o = rt::Object::create(_name, _parent);
        auto* tab = o->add_component<T>();
        rt::Object* container = rt::Object::create(_name + "Content", *o);
        tab->m_Container.reset(container);
        // The looks' players stand outside the screen, whose content the test never brings in.
        Looks looks{MakePlayer(_name + "Show"), MakePlayer(_name + "Hide")};
        tab->m_BtnShowFeedback.reset(looks.show.player);
        tab->m_BtnHideFeedback.reset(looks.hide.player);
        m_Looks[_name] = looks;
        return tab;
    }
    // Two groups of two tabs: Colours (Body, Hat) and Gun (Skin, Trail).
    ShopScreen* MakeShop() {
        return MakeScreen<ShopScreen>("Shop", [this](ShopScreen& _shop, rt::Object& _content) {
            // Class template deduction turns the literals into const char*, so both entries have
            // the same type despite names of different lengths; a braced list in a range-for needs
            // that.
            for (auto [group, tabs] : {std::pair{"Colours", std::pair{"Body", "Hat"}},
                                       std::pair{"Gun", std::pair{"Skin", "Trail"}}}) {
                // The group comes first because its container is the parent of its tabs. The order
                // of insertion is the order in m_Groups and m_Tabs, and the first opening takes
                // index 0 of each.
                auto* g = MakeTab<ShopGroup>(_content, group);
                g->m_Tabs.emplace_back(MakeTab<ShopTab>(*g->m_Container, tabs.first));
                g->m_Tabs.emplace_back(MakeTab<ShopTab>(*g->m_Container, tabs.second));
                _shop.m_Groups.emplace_back(g);
            }
        });
    }
    // Looking up an unknown name inserts an empty entry, so pass only names given to MakeTab.
    int Shows(const std::string& _name) { return m_Looks[_name].show.Plays(); }
    int Hides(const std::string& _name) { return m_Looks[_name].hide.Plays(); }
    std::map<std::string, Looks> m_Looks;
};

TEST_F(ShopScreenTest, FirstOpeningShowsTheFirstGroupAndItsFirstTab) {
    ShopScreen* shop = MakeShop();
    Frames(1);
    shop->Show();
    ShopGroup* colours = shop->m_Groups[0].get();
    ShopGroup* gun = shop->m_Groups[1].get();
    EXPECT_EQ(shop->GetActiveGroup(), colours);
    EXPECT_EQ(colours->GetActiveTab(), colours->m_Tabs[0].get());
    EXPECT_FALSE(gun->m_IsActive());
    // By now both groups and both Colours tabs have been hidden once, the chosen ones included,
    // and only the chosen group and tab have been shown. Gun's own button is hidden, but its tabs
    // have played nothing.
    for (const char* name : {"Colours", "Body"}) EXPECT_EQ(Shows(name), 1) << name;
    for (const char* name : {"Colours", "Gun", "Body", "Hat"}) EXPECT_EQ(Hides(name), 1) << name;
    EXPECT_EQ(Shows("Gun"), 0);
    EXPECT_EQ(Hides("Skin") + Shows("Skin"), 0) << "the hidden group's tabs are left alone";
}

// The choice is kept in the shop and in each group, so it outlives a Hide. A second opening goes
// back to Gun and Trail, not to index 0.
TEST_F(ShopScreenTest, ReopeningReturnsToTheGroupAndTabLastChosen) {
    ShopScreen* shop = MakeShop();
    Frames(1);
    shop->Show();
    ShopGroup* gun = shop->m_Groups[1].get();
    gun->OnClickTabBtn();  // the group's button
    EXPECT_EQ(shop->GetActiveGroup(), gun);
    gun->m_Tabs[1]->OnClickTabBtn();  // the Trail tab's button
    EXPECT_EQ(gun->GetActiveTab(), gun->m_Tabs[1].get());

    shop->Hide();
    shop->Show();
    EXPECT_EQ(shop->GetActiveGroup(), gun);
    EXPECT_EQ(gun->GetActiveTab(), gun->m_Tabs[1].get());
    EXPECT_FALSE(gun->m_Tabs[0]->m_IsActive());

    // Counts are taken just before the call, so the check does not depend on how many plays the
    // clicks and the reopening caused.
    const int shows = Shows("Trail"), hides = Hides("Trail");
    // Showing the active tab is not skipped: it is hidden and shown again like any other, adding
    // one play to each look and ending active.
    gun->ShowTab(gun->m_Tabs[1].get());  // the tab already shown
    EXPECT_EQ(Hides("Trail"), hides + 1);
    EXPECT_EQ(Shows("Trail"), shows + 1);
    EXPECT_TRUE(gun->m_Tabs[1]->m_IsActive());
}

TEST_F(ShopScreenTest, CarouselSlidesOneCellWidthAPageAndStopsAtTheEnds) {
    rt::Object* canvas = MakeCanvas("Canvas");
    rt::UiRect* container = MakeRect(*canvas, "Pages", {0, 0}, {600, 800});
    auto* grid = container->object().add_component<rt::GridLayout>();
    // The cell width and the spacing differ from zero and from each other, so the checks below can
    // tell a step of 600 from one of 640.
    grid->cell_size = {600, 800};
    grid->cell_spacing = {40, 0};
    grid->padding.left = 10;
    grid->padding.right = 30;
    auto* carousel = canvas->add_component<ShopCarousel>();
    carousel->m_PageContainer.reset(container);
    carousel->m_PageGrid.reset(grid);
    for (int i = 0; i < 3; ++i) {
        rt::UiRect* page =
            MakeRect(container->object(), "Page" + std::to_string(i), {0, 0}, {1, 1});
        carousel->m_Pages.emplace_back(page->object().add_component<ShopCarouselPage>());
    }
    Frames(1);
    // The test never sets m_Rect; the page has found the rect on its own object.
    EXPECT_EQ(carousel->m_Pages[1]->m_Rect.get(),
              carousel->m_Pages[1]->object().get_component<rt::UiRect>());

    // Page i rests at x = -i * 600, so page 2 ends at -1200. Counting the spacing would give
    // -1280.
    carousel->ShowPage(2);
    EXPECT_EQ(carousel->m_ActivePageIndex, 2) << "the index changes at once";
    Frames(6);
    const float mid = container->transform().local_position().x;
    EXPECT_LT(mid, 0.0f);
    EXPECT_GT(mid, -1200.0f) << "still on its way at 0.1 s";
    // Thirteen frames in all, a little over 0.2 s, by which time the slide has ended exactly on
    // its target.
    Frames(7);
    EXPECT_FLOAT_EQ(container->transform().local_position().x, -1200.0f) << "the cell width only";

    carousel->NextPage();
    Frames(15);
    EXPECT_EQ(carousel->m_ActivePageIndex, 2) << "Next on the last page does nothing";
    EXPECT_FLOAT_EQ(container->transform().local_position().x, -1200.0f);
    // Three steps back from page 2 give 1, 0 and then 0 again, as the first page is the lower
    // stop. No frame runs between the calls, so a step need not wait for the running slide, and
    // the container ends at the last target.
    carousel->PrevPage();
    carousel->PrevPage();
    carousel->PrevPage();
    Frames(15);
    EXPECT_EQ(carousel->m_ActivePageIndex, 0);
    EXPECT_FLOAT_EQ(container->transform().local_position().x, 0.0f);
    EXPECT_EQ(carousel->m_ActivePage(), carousel->m_Pages[0].get());

    carousel->SetScrollRectWidth();
    // The spacing is counted once per page, the last included: 640 * 3 + 40 = 1960. The height
    // stays as it was.
    EXPECT_FLOAT_EQ(container->size().x, (600.0f + 40.0f) * 3 + 10.0f + 30.0f);
    EXPECT_FLOAT_EQ(container->size().y, 800.0f);
}

TEST_F(ShopScreenTest, GridPlacesCellsInRowsFromTheTopLeft) {
    rt::Object* canvas = MakeCanvas("Canvas");
    rt::UiRect* box = MakeRect(*canvas, "Grid", {0, 0}, {500, 500});
    auto* grid = box->object().add_component<rt::GridLayout>();
    grid->cell_size = {100, 50};
    grid->cell_spacing = {20, 10};
    grid->padding.left = 5;
    grid->padding.top = 15;
    std::vector<rt::UiRect*> cells;
    // Cells start at 1 x 1, so the size check at the end shows that the grid resizes them as well
    // as placing them.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(box->object(), "Cell", {0, 0}, {1, 1}));
    Frames(1);
    // (500 - 5 + 20) / 120 = 4 cells a row, from below the top padding.
    auto at = [&](int _i) {
        rt::Vec3 p = cells[static_cast<size_t>(_i)]->transform().local_position();
        return rt::Vec2{p.x, p.y};
    };
    // Positions are lower-left corners with y pointing up: 500 - 15 - 50 = 435 for the first row.
    // Columns are 100 + 20 apart, so cell 3 is at 5 + 3 * 120 = 365. Cell 4 wraps to x = 5, one
    // row of 50 + 10 lower, at 375.
    EXPECT_EQ(at(0), (rt::Vec2{5, 435}));
    EXPECT_EQ(at(1), (rt::Vec2{125, 435}));
    EXPECT_EQ(at(3), (rt::Vec2{365, 435}));
    EXPECT_EQ(at(4), (rt::Vec2{5, 375}));
    EXPECT_EQ(cells[4]->size(), (rt::Vec2{100, 50}));
}

}  // namespace
}  // namespace ui_testing
