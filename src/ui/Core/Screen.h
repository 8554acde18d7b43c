#pragma once
// The base of every screen: the one live instance of a screen class, on the screen's root
// object. The root's first child is the content (it carries the canvas scaler and, at or
// below it, the canvas); everything the player sees lies under it.
//
// After set-up the content is inactive and the screen never switches it itself: the authored
// show feedback brings it in and the hide feedback takes it out. Show() plays the show
// feedback only from Hidden; Hide() plays the hide feedback every time, and a screen that
// starts Hidden plays it once before its first frame.

#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/Utilities/SingletonComponent.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Canvas.h"

namespace Vantorel::Core::UI {

// The display's diagonal in inches; infinite when the density is unknown (0).
float DisplayDiagonalInches(rt::Vec2 _screenPixels, float _dpi);
// The scaler's match weight for a display: height (1) from a 7.5-inch diagonal up, so tablets
// scale by height and phones (0) by width. A display narrower than the reference shape always
// scales by width: by height it would squeeze the content's width and run the top bar's
// parts into each other.
float CanvasMatchFor(rt::Vec2 _screenPixels, float _dpi, rt::Vec2 _reference);

template <class T>
class Screen : public Utilities::SingletonComponent<T> {
public:
    enum class State : std::int32_t { Shown = 0, Hidden = 1 };

    State m_State = State::Hidden;
    rt::Ref<rt::Camera> m_UICamera;
    rt::Ref<rt::Canvas> m_Canvas;
    rt::Ref<rt::FeedbackPlayer> m_ShowFeedback;
    rt::Ref<rt::FeedbackPlayer> m_HideFeedback;
    rt::Ref<rt::CanvasScaler> m_CanvasScaler;

    // Set-up: runs when the screen component is created.
    void on_created() override;
    // Concrete screens register their bus listeners here.
    void on_enabled() override {}
    // A hidden screen hides (through the override, if any) before its first frame.
    void on_started() override {
        if (m_State == State::Hidden) Hide();
    }

    virtual void Show() {
        if (m_State == State::Shown) return;
        m_State = State::Shown;
        if (rt::FeedbackPlayer* player = m_ShowFeedback.get()) player->play();
    }
    virtual void Hide() {
        m_State = State::Hidden;
        if (rt::FeedbackPlayer* player = m_HideFeedback.get()) player->play();
    }

    // Bus listeners: the parameters are not read.
    void Show(const Managers::EventParams*) { Show(); }
    void Hide(const Managers::EventParams*) { Hide(); }

    static void Reflect(rt::Fields<Screen>& f) {
        f.field("m_State", &Screen::m_State);
        f.field("m_ShowFeedback", &Screen::m_ShowFeedback);
        f.field("m_HideFeedback", &Screen::m_HideFeedback);
        f.method("Show", static_cast<void (Screen::*)()>(&Screen::Show));
        f.method("Hide", static_cast<void (Screen::*)()>(&Screen::Hide));
    }

protected:
    // Show on one event and hide on another, as the level-loop screens do.
    void StartListeningShowHide(const std::string& _showEvent, const std::string& _hideEvent) {
        Managers::EventManager::StartListening(_showEvent, ShowListener());
        Managers::EventManager::StartListening(_hideEvent, HideListener());
    }
    void StopListeningShowHide(const std::string& _showEvent, const std::string& _hideEvent) {
        Managers::EventManager::StopListening(_showEvent, ShowListener());
        Managers::EventManager::StopListening(_hideEvent, HideListener());
    }

    rt::Object* Content() const {
        return this->object().first_child();
    }

private:
    using Handler = void (Screen::*)(const Managers::EventParams*);
    Managers::Listener ShowListener() {
        return Managers::Listener(this, static_cast<Handler>(&Screen::Show));
    }
    Managers::Listener HideListener() {
        return Managers::Listener(this, static_cast<Handler>(&Screen::Hide));
    }
};

template <class T>
void Screen<T>::on_created() {
    if (rt::FeedbackPlayer* show = m_ShowFeedback.get()) show->initialise();
    if (rt::FeedbackPlayer* hide = m_HideFeedback.get()) hide->initialise();
    Utilities::SingletonComponent<T>::on_created();

    rt::Object* content = Content();
    if (!content) {
        Logger::LogWarning(this->object().name(), "a screen needs its content as first child");
        return;
    }
    // Active for a moment, so the canvas below it can be found.
    content->set_active(true);
    m_CanvasScaler.reset(content->get_component<rt::CanvasScaler>());

    rt::Engine& engine = rt::Engine::current();
    if (rt::Object* tagged = engine.find_with_tag("UICamera"))
        m_UICamera.reset(tagged->get_component<rt::Camera>());
    if (rt::Camera* camera = m_UICamera.get()) {
        m_Canvas.reset(this->object().template get_component_in_children<rt::Canvas>());
        if (rt::Canvas* canvas = m_Canvas.get()) canvas->set_rendering_camera(camera);
    }

    if (rt::CanvasScaler* scaler = m_CanvasScaler.get())
        scaler->match_width_or_height =
            CanvasMatchFor(engine.input().screen_size(), engine.input().screen_dpi(),
                           scaler->reference_resolution);
    content->set_active(false);
}

}  // namespace Vantorel::Core::UI
