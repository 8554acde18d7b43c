/*
 * Shows one shop group at a time and one tab inside it by switching the active flags of their
 * containers. A click on a tab's button searches the shop's groups for the owner, which hides its
 * last tab and shows the new one; a click on a group's button does the same one level up, through
 * the screen. The last tab and group are kept in references that both clicks and reopening read
 * and write, so they decide what is hidden next and what comes back. The carousel stands apart:
 * its page index changes at once and a routine slides the container after it.
 */
#include "ui/Shop/ShopScreen.h"

namespace Vantorel::UI {

namespace {

// An unset feedback is skipped, so a tab may lack either of its two looks.
void Play(const rt::Ref<rt::FeedbackPlayer>& _player) {
    if (rt::FeedbackPlayer* player = _player.get()) player->play();
}

}  // namespace

void ShopTab::Reflect(rt::Fields<ShopTab>& f) {
    f.field("m_Container", &ShopTab::m_Container);
    f.field("m_Button", &ShopTab::m_Button);
    f.field("m_BtnShowFeedback", &ShopTab::m_BtnShowFeedback);
    f.field("m_BtnHideFeedback", &ShopTab::m_BtnHideFeedback);
    f.method("Show", &ShopTab::Show);
    f.method("Hide", &ShopTab::Hide);
    f.method("OnClickTabBtn", &ShopTab::OnClickTabBtn);
}

// Reads the container's own flag and not its parents', so the chosen tab of a hidden group still
// answers true.
bool ShopTab::m_IsActive() const {
    const rt::Object* container = m_Container.get();
    return container && container->active_self();
}

void ShopTab::Show() {
    if (rt::Object* container = m_Container.get()) container->set_active(true);
    Play(m_BtnShowFeedback);
}

void ShopTab::Hide() {
    if (rt::Object* container = m_Container.get()) container->set_active(false);
    Play(m_BtnHideFeedback);
}

void ShopTab::OnClickTabBtn() {
    ShopScreen* shop = ShopScreen::Instance();
    if (!shop) return;
    // Tabs hold no link to their group, so the owner is found by comparing pointers; a tab listed
    // twice goes to the first group, and one listed nowhere ignores the click.
    for (const auto& group : shop->m_Groups) {
        ShopGroup* g = group.get();
        if (!g) continue;
        for (const auto& tab : g->m_Tabs)
            if (tab.get() == this) return g->ShowTab(this);
    }
}

void ShopGroup::OnClickTabBtn() {
    if (ShopScreen* shop = ShopScreen::Instance()) shop->ShowGroup(this);
}

void ShopGroup::Reflect(rt::Fields<ShopGroup>& f) {
    // The included methods are virtual, so a group's own Show and OnClickTabBtn run when they are
    // called through the tab's entries. m_LastActiveTab is not listed, as it is filled while the
    // shop is used.
    f.include<ShopTab>();
    f.field("m_Tabs", &ShopGroup::m_Tabs);
}

void ShopGroup::Show() {
    // The qualified call shows the group's own container; a plain Show() would call this method
    // again without end.
    ShopTab::Show();
    // The tab about to be shown is hidden too, which clears whatever was left active before
    // exactly one is shown.
    for (const auto& tab : m_Tabs)
        if (ShopTab* t = tab.get()) t->Hide();
    ShopTab* next = m_LastActiveTab.get();
    if (!next && !m_Tabs.empty()) next = m_Tabs.front().get();
    if (!next) return;
    next->Show();
    // The first tab shown by default counts as chosen, so choosing another hides it.
    m_LastActiveTab.reset(next);
}

void ShopGroup::ShowTab(ShopTab* _tab) {
    if (!_tab) return;
    // Hiding comes first so that choosing the tab already shown leaves it up; the other order
    // would end with it hidden.
    if (ShopTab* last = m_LastActiveTab.get()) last->Hide();
    _tab->Show();
    m_LastActiveTab.reset(_tab);
}

// Leaves m_LastActiveTab alone, so the group's next Show brings this tab back if it was the last
// chosen.
void ShopGroup::HideTab(ShopTab* _tab) {
    if (_tab) _tab->Hide();
}

ShopTab* ShopGroup::GetActiveTab() const {
    for (const auto& tab : m_Tabs)
        if (tab.get() && tab->m_IsActive()) return tab.get();
    return nullptr;
}

void ShopScreen::Reflect(rt::Fields<ShopScreen>& f) {
    f.include<Screen<ShopScreen>>();
    f.field("m_Groups", &ShopScreen::m_Groups);
    f.method("Show", static_cast<void (ShopScreen::*)()>(&ShopScreen::Show));
}

void ShopScreen::Show() {
    Screen::Show();
    for (const auto& group : m_Groups)
        if (ShopGroup* g = group.get()) g->Hide();
    ShopGroup* next = m_LastActiveGroup.get();
    if (!next && !m_Groups.empty()) next = m_Groups.front().get();
    if (!next) return;
    // Also puts back the tab last chosen inside that group.
    next->Show();
    m_LastActiveGroup.reset(next);
}

void ShopScreen::ShowGroup(ShopGroup* _group) {
    if (!_group) return;
    // As with tabs, the old group is hidden before the new one is shown, in case they are the
    // same.
    if (ShopGroup* last = m_LastActiveGroup.get()) last->Hide();
    _group->Show();
    m_LastActiveGroup.reset(_group);
}

void ShopScreen::HideGroup(ShopGroup* _group) {
    if (_group) _group->Hide();
}

ShopGroup* ShopScreen::GetActiveGroup() const {
    for (const auto& group : m_Groups)
        if (group.get() && group->m_IsActive()) return group.get();
    return nullptr;
}

// Nothing to read from content: m_Rect is found on the page's own object in on_created.
void ShopCarouselPage::Reflect(rt::Fields<ShopCarouselPage>&) {}

void ShopCarouselPage::on_created() {
    m_Rect.reset(get_component<rt::UiRect>());
}

void ShopCarousel::Reflect(rt::Fields<ShopCarousel>& f) {
    f.field("m_PageContainer", &ShopCarousel::m_PageContainer);
    f.field("m_PageGrid", &ShopCarousel::m_PageGrid);
    f.field("m_Pages", &ShopCarousel::m_Pages);
    f.field("m_ActivePageIndex", &ShopCarousel::m_ActivePageIndex);
    f.method("NextPage", &ShopCarousel::NextPage);
    f.method("PrevPage", &ShopCarousel::PrevPage);
    f.method("ShowPage", &ShopCarousel::ShowPage);
    f.method("SetScrollRectWidth", &ShopCarousel::SetScrollRectWidth);
}

ShopCarouselPage* ShopCarousel::m_ActivePage() const {
    // ShowPage stores any index it is given, so the range is checked here, before the cast would
    // turn -1 into a huge position.
    if (m_ActivePageIndex < 0 || m_ActivePageIndex >= static_cast<int>(m_Pages.size()))
        return nullptr;
    return m_Pages[static_cast<size_t>(m_ActivePageIndex)].get();
}

void ShopCarousel::NextPage() {
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and no move;
    // unsigned arithmetic would wrap. With 3 pages at index 2, 3 <= 2 fails and the last page
    // stays.
    if (m_ActivePageIndex + 1 <= static_cast<int>(m_Pages.size()) - 1)
        ShowPage(m_ActivePageIndex + 1);
}

void ShopCarousel::PrevPage() {
    if (m_ActivePageIndex - 1 >= 0) ShowPage(m_ActivePageIndex - 1);
}

void ShopCarousel::ShowPage(int _pageIndex) {
    rt::UiRect* container = m_PageContainer.get();
    const rt::GridLayout* grid = m_PageGrid.get();
    if (container && grid) {
        const rt::Vec3 at = container->transform().local_position();
        // Later pages lie to the right, so the container moves left: with cells 300 wide, page 2
        // puts x at -600, while y and z stay.
        const rt::Vec3 to{-grid->cell_size.x * static_cast<float>(_pageIndex), at.y, at.z};
        // A new page change takes over from wherever the container is now.
        stop_routine(m_Slide);
        m_Slide = start_routine(SlideTo(container, to), "Page");
    }
    // Set outside the check, so the index moves even without a container or grid, and a tap during
    // a slide counts from the new page.
    m_ActivePageIndex = _pageIndex;
}

// The parameters are taken by value because the routine runs on after ShowPage has returned.
rt::Routine ShopCarousel::SlideTo(rt::Ref<rt::UiRect> _container, rt::Vec3 _to) {
    const rt::UiRect* start = _container.get();
    if (!start) co_return;
    const rt::Vec3 from = start->transform().local_position();
    float elapsed = 0.0f;
    while (elapsed < kPageTweenSeconds) {
        // Read again each frame, since the container may go away while the routine waits.
        rt::UiRect* container = _container.get();
        if (!container) co_return;
        // Measured from the fixed start, so the speed is even: 0.05 s into the 0.2 s is a quarter
        // of the way.
        container->transform().set_local_position(from +
                                                  (_to - from) * (elapsed / kPageTweenSeconds));
        elapsed += rt::Time::delta_time();
        co_await rt::NextFrame{};
    }
    // The loop stops short of the end: at 0.06 s a frame its last step is at 0.18 s, 90% of the
    // way, and this covers the rest.
    if (rt::UiRect* container = _container.get()) container->transform().set_local_position(_to);
}

void ShopCarousel::SetScrollRectWidth() {
    rt::UiRect* container = m_PageContainer.get();
    const rt::GridLayout* grid = m_PageGrid.get();
    if (!container || !grid) return;
    const float pages = static_cast<float>(m_Pages.size());
    // Three cells of 300 with spacing 20 and padding 10 on each side give 320 * 3 + 20 = 980.
    const float width = (grid->cell_size.x + grid->cell_spacing.x) * pages + grid->padding.left +
                        grid->padding.right;
    container->set_size_with_current_anchors(rt::RectAxis::Horizontal, width);
}

}  // namespace Vantorel::UI
