#pragma once
// The shop's panels: a screen of groups, each group a tab of tabs, each tab a container with
// its button; and a carousel that pages through a row of equally wide pages. They only show,
// hide and page the authored UI.

#include <vector>

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/Core/CoreButton.h"
#include "ui/Core/Screen.h"

namespace Vantorel::UI {

class ShopTab : public rt::Component {
public:
    rt::Ref<rt::Object> m_Container;
    rt::Ref<Core::UI::CoreButton> m_Button;
    rt::Ref<rt::FeedbackPlayer> m_BtnShowFeedback;  // the button's chosen look
    rt::Ref<rt::FeedbackPlayer> m_BtnHideFeedback;

    // A container that is set and itself active.
    bool m_IsActive() const;

    virtual void Show();
    virtual void Hide();
    // For the tab's button: the shop's group that lists this tab shows it.
    virtual void OnClickTabBtn();

    static void Reflect(rt::Fields<ShopTab>& f);
};

class ShopGroup : public ShopTab {
public:
    std::vector<rt::Ref<ShopTab>> m_Tabs;
    rt::Ref<ShopTab> m_LastActiveTab;

    // Shows the group, hides every tab, then shows the last chosen tab (or the first).
    void Show() override;
    void ShowTab(ShopTab* _tab);
    void HideTab(ShopTab* _tab);
    ShopTab* GetActiveTab() const;
    // For the group's button: the shop shows this group.
    void OnClickTabBtn() override;

    static void Reflect(rt::Fields<ShopGroup>& f);
};

class ShopScreen : public Core::UI::Screen<ShopScreen> {
public:
    std::vector<rt::Ref<ShopGroup>> m_Groups;
    rt::Ref<ShopGroup> m_LastActiveGroup;

    // The screen's show, then every group hidden and the last chosen one (or the first) shown,
    // so reopening returns to the group and tab last chosen.
    void Show() override;
    void ShowGroup(ShopGroup* _group);
    void HideGroup(ShopGroup* _group);
    ShopGroup* GetActiveGroup() const;

    static void Reflect(rt::Fields<ShopScreen>& f);
};

class ShopCarouselPage : public rt::Component {
public:
    rt::Ref<rt::UiRect> m_Rect;

    void on_created() override;

    static void Reflect(rt::Fields<ShopCarouselPage>& f);
};

class ShopCarousel : public rt::Component {
public:
    static constexpr float kPageTweenSeconds = 0.2f;

    rt::Ref<rt::UiRect> m_PageContainer;
    rt::Ref<rt::GridLayout> m_PageGrid;
    std::vector<rt::Ref<ShopCarouselPage>> m_Pages;
    int m_ActivePageIndex = 0;

    ShopCarouselPage* m_ActivePage() const;

    void NextPage();
    void PrevPage();
    // Slides the container to the page (one cell width a page) over 0.2 s; the index
    // changes at once.
    void ShowPage(int _pageIndex);
    // Sizes the container to hold every page with its spacing and the grid's side padding.
    void SetScrollRectWidth();

    static void Reflect(rt::Fields<ShopCarousel>& f);

private:
    // Unlike the game's tweens, this one ends on its target, so pages line up exactly.
    static rt::Routine SlideTo(rt::Ref<rt::UiRect> _container, rt::Vec3 _to);
    rt::RoutineHandle m_Slide;
};

}  // namespace Vantorel::UI
