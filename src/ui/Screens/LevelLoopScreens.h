#pragma once
// The screens of the waiting states and of a failed level: each shows on its state's Start
// event and hides on its End event, and its button hands the player's decision back to the
// level loop.

#include "ui/Core/Screen.h"

namespace Vantorel::UI {

class TapToPlayScreen : public Core::UI::Screen<TapToPlayScreen> {
public:
    void on_enabled() override;
    void on_disabled() override;

    // Reports the tap and lets the tap-to-play action end its wait.
    void OnClickPlayBtn();

    static void Reflect(rt::Fields<TapToPlayScreen>& f);
};

class WaitPlayerActScreen : public Core::UI::Screen<WaitPlayerActScreen> {
public:
    void on_enabled() override;
    void on_disabled() override;

    void OnClickPlayBtn();

    static void Reflect(rt::Fields<WaitPlayerActScreen>& f);
};

class FailedScreen : public Core::UI::Screen<FailedScreen> {
public:
    void on_enabled() override;
    void on_disabled() override;

    void OnClickRestartBtn();

    static void Reflect(rt::Fields<FailedScreen>& f);
};

class JoystickScreen : public Core::UI::Screen<JoystickScreen> {
public:
    void on_enabled() override;
    void on_disabled() override;

    // Bound to a joystick's move event; it only writes the vector to the log.
    void OnJoystickMove(rt::Vec2 _position);

    static void Reflect(rt::Fields<JoystickScreen>& f);
};

}  // namespace Vantorel::UI
