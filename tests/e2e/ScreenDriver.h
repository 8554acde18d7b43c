#pragma once
// Plays the real game as a player's finger does: a button is pressed by putting finger 0
// down at its place on the screen in one frame and lifting it in the next, through the same
// input a click takes.

#include <functional>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "GameApp.h"
#include "ScreenQueries.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace e2e_testing {

using Vantorel::App::Named;
using Vantorel::App::Settled;

class ScreenDriver {
public:
    explicit ScreenDriver(Vantorel::App::GameApp& _app) : m_App(_app) {
        m_App.SetInputFeeder([this](rt::Input& _input) { Feed(_input); });
    }
    ~ScreenDriver() { m_App.SetInputFeeder({}); }
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Frames until `_done` holds after one; false (and a test failure) when it never does.
    bool RunUntil(const std::function<bool()>& _done, int _maxFrames = 3000) {
        for (int i = 0; i < _maxFrames; ++i) {
            m_App.Frame();
            if (_done()) return true;
        }
        ADD_FAILURE() << "not reached within " << _maxFrames << " frames";
        return false;
    }
    void Run(int _frames) {
        for (int i = 0; i < _frames; ++i) m_App.Frame();
    }
    // Presses the button on `_object`; false when it cannot be pressed now (inactive, not
    // interactable, or nowhere on the screen).
    bool Press(rt::Object* _object) {
        const rt::Button* button = _object ? _object->get_component<rt::Button>() : nullptr;
        rt::Vec2 at;
        if (!button || !_object->active_in_hierarchy() || !button->is_interactable() ||
            !rt::screen_center_of(*_object, at))
            return false;
        m_Down = at;
        m_App.Frame();
        m_Up = at;
        m_App.Frame();
        return true;
    }

private:
    void Feed(rt::Input& _input) {
        if (m_Down) _input.finger_down(0, *m_Down);
        if (m_Up) _input.finger_up(0, *m_Up);
        m_Down.reset();
        m_Up.reset();
    }

    Vantorel::App::GameApp& m_App;
    std::optional<rt::Vec2> m_Down;
    std::optional<rt::Vec2> m_Up;
};

}  // namespace e2e_testing
