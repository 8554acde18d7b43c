/*
 * Turns the level loop's announcements into finger input. OnEvent keeps the name of the state on
 * screen and resets the clocks and press count that go with it; Feed then steers, lifts the finger
 * or asks NextButton for something to press. NextButton gives null while nothing can be pressed,
 * so Feed tries again in the next frame. Presses and steering share finger 0: steering waits while
 * a press is down, and its finger is lifted once the state is no longer Play.
 */
#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ScreenQueries.h"
#include "data/LocalVariables.h"
#include "data/Remote/RemoteVariables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "runner/Runner.h"
#include "shooting/RunnerShooterController.h"
#include "ui/Completed/CompletedScreen.h"
#include "ui/Screens/DebugControls.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"
#include "ui/Upgrades/PropertyBtn.h"

namespace Vantorel::App {

namespace {

using Data::ProductionType;

// The text must be longer than the suffix: "PlayStart" passes for "Start", while "Start" alone
// does not, so OnEvent cannot take an empty state name from it.
bool EndsWith(std::string_view _text, std::string_view _suffix) {
    return _text.size() > _suffix.size() && _text.substr(_text.size() - _suffix.size()) == _suffix;
}

bool Pressable(const rt::Object* _object) {
    if (!_object || !_object->active_in_hierarchy()) return false;
    const rt::Button* button = _object->get_component<rt::Button>();
    return button && button->is_live() && button->is_interactable();
}

rt::Object* IfPressable(rt::Object* _object) {
    return Pressable(_object) ? _object : nullptr;
}

template <class C>
rt::Object* ObjectOf(const rt::Ref<C>& _ref) {
    return _ref ? &_ref->object() : nullptr;
}

// The level's runner when it stands on a path; none in a level without one.
RunnerGenerator::Runner* TrackRunner() {
    auto* component = RunnerGenerator::Runner::Find();
    return component && component->m_PathFollower && component->m_PathFollower->path() ? component
                                                                                       : nullptr;
}

GunView ReadGun(const RunnerGenerator::Runner& _runner) {
    GunView gun;
    gun.fire_rate_cap = RunnerGenerator::ShootData::kMaxFireRate;
    if (const auto* shooter = _runner.m_RunnerShooterController.get()) {
        const RunnerGenerator::ShootData& data = shooter->m_ShootData;
        gun.damage = data.m_Damage;
        gun.fire_rate = data.m_FireRate;
        gun.range = data.m_Range;
        gun.spread = data.m_Spread;
    }
    return gun;
}

ProductionType BuildKind() {
    const auto* local = Data::LocalVariables::Instance();
    return local ? local->m_ProductionType : ProductionType::Prototype;
}

}  // namespace

void AutoPlayer::OnEvent(const std::string& _name) {
    if (EndsWith(_name, "Start")) {
        m_State = _name.substr(0, _name.size() - 5);
        m_OnScreen = 0.0f;
        // Starts as if the pause between taps had already passed, so the first press waits for the
        // reaction time and the screen's own conditions, not for this pause.
        m_SinceTap = m_Timing.between_taps;
        m_PressesHere = 0;
        // With the default timing this is 0.6 to 1.2 seconds. Every Start event draws a number,
        // whichever state it names.
        m_MeterWait = m_Timing.meter_watch + m_Random.range(0.0f, m_Timing.meter_aim);
        if (m_State == "Play") {
            // A new level's runner stands on the path line.
            m_SteerOffset = 0.0f;
            m_SteerTarget = 0.0f;
            m_Planner.Reset();
        }
    } else if (EndsWith(_name, "End") && _name.substr(0, _name.size() - 3) == m_State) {
        // An End that names another state is ignored, so a late one cannot wipe out a state that
        // has already started.
        m_State.clear();
    }
}

void AutoPlayer::Feed(rt::Input& _input, float _dt) {
    if (m_FingerOnGlass && m_State != "Play") LiftSteeringFinger(_input);
    // A button press still down must be lifted first, hence the check on m_Held. Until the
    // reaction time is over, the code further down advances m_OnScreen.
    if (m_State == "Play" && m_OnScreen >= m_Timing.reaction && !m_Held) {
        // A level with a runner on a path ends at the road's end: nothing to press.
        if (const RunnerGenerator::Runner* runner = TrackRunner()) {
            // Straight steering also returns from this branch, so the complete button is left
            // alone in a level with a runner.
            if (m_Steering == Steering::Line) Steer(_input, _dt, *runner);
            m_OnScreen += _dt;
            return;
        }
    }
    // The finger lifts where it went down, even if the button has moved since. Returning here
    // keeps a lift and a new press out of the same frame.
    if (m_Held) {
        _input.finger_up(0, m_HeldAt);
        m_Held = false;
        return;
    }
    m_OnScreen += _dt;
    m_SinceTap += _dt;
    if (m_State.empty() || m_OnScreen < m_Timing.reaction || m_SinceTap < m_Timing.between_taps)
        return;
    rt::Object* button = NextButton();
    rt::Vec2 at;
    if (!button || !rt::screen_center_of(*button, at)) return;
    _input.finger_down(0, at);
    m_Held = true;
    m_HeldAt = at;
    m_SinceTap = 0.0f;
    ++m_PressesHere;
    ++m_Presses;
}

// Works by dead reckoning: m_SteerOffset is what the bot's own drags should have produced, not a
// position read back from the runner, and each call drags by the difference to the planner's
// target.
void AutoPlayer::Steer(rt::Input& _input, float _dt, const RunnerGenerator::Runner& _runner) {
    // The finger goes down once the joystick is up, so the stick comes to where it touches.
    if (!Settled<UI::GameScreen>() || !Settled<UI::JoystickScreen>()) return;
    const rt::Vec2 screen = _input.screen_size();
    if (!m_FingerOnGlass || m_Lifted) {
        // Screen points count up from the bottom: the lower middle, over the joystick's area.
        m_FingerAt = {screen.x * 0.5f, screen.y * 0.28f};
        _input.finger_down(0, m_FingerAt);
        m_FingerOnGlass = true;
        m_Lifted = false;
        return;
    }
    // Used when there is no remote configuration; a configured move speed of 3 gives the same 0.03
    // units per pixel.
    float units_per_pixel = 0.03f;
    rt::Vec2 limits{-4.0f, 4.0f};
    if (const auto* remote = Data::Remote::RemoteVariables::Instance()) {
        units_per_pixel = remote->m_Parameters.m_RunnerHorizontalMoveSpeed * 0.01f;
        limits = remote->m_Parameters.m_RunnerHorizontalLimits;
    }
    m_SteerTarget = m_Planner.Choose(_runner, ReadGun(_runner), limits, m_SteerTarget);
    float pixels = 0.0f;
    if (units_per_pixel > 0.0f) {
        // At 900 pixels a second and 1/60 second frames, the finger moves at most 15 pixels. With
        // 0.03 units per pixel, a target 1.2 units away is 40 pixels, covered as 15, 15 and 10 if
        // the target holds.
        const float most = m_Timing.drag_speed * _dt;
        pixels = std::clamp((m_SteerTarget - m_SteerOffset) / units_per_pixel, -most, most);
    }
    if (std::abs(pixels) < 0.5f) return;  // on the line: the finger rests
    const float margin = screen.x * 0.06f;
    if (m_FingerAt.x + pixels < margin || m_FingerAt.x + pixels > screen.x - margin) {
        // Out of room on the glass: lift, and start a new drag from the middle.
        _input.finger_up(0, m_FingerAt);
        // m_SteerOffset stays as it is, since a lift drags nothing. The flag sends the next call
        // to the branch that puts the finger down in the middle.
        m_Lifted = true;
        return;
    }
    m_FingerAt.x += pixels;
    _input.finger_move(0, m_FingerAt);
    // Held to the limits the planner gets, so drags past them do not add up. std::clamp needs
    // limits.x to be no greater than limits.y.
    m_SteerOffset = std::clamp(m_SteerOffset + pixels * units_per_pixel, limits.x, limits.y);
}

void AutoPlayer::LiftSteeringFinger(rt::Input& _input) {
    // At an edge Steer has already sent the finger_up, so a second one is skipped.
    if (!m_Lifted) _input.finger_up(0, m_FingerAt);
    m_FingerOnGlass = false;
    m_Lifted = false;
}

rt::Object* AutoPlayer::NextButton() {
    if (m_State == "WaitTapToPlay") {
        if (auto* screen = Settled<UI::TapToPlayScreen>())
            return StartScreenButton(screen->object());
    } else if (m_State == "WaitPlayerAct") {
        if (auto* screen = Settled<UI::WaitPlayerActScreen>())
            return StartScreenButton(screen->object());
    } else if (m_State == "Play") {
        auto* screen = Settled<UI::GameScreen>();
        if (!screen || m_OnScreen < m_Timing.play_seconds) return nullptr;
        rt::Object* complete = Named(screen->object(), "DebugComplete");
        if (complete && !complete->active_in_hierarchy()) {
            // Levels cannot be played yet, so the bot needs the debug buttons even when the
            // remote debug switch keeps them hidden from players.
            for (auto* controls :
                 screen->object().get_components_in_children<UI::DebugControls>(true))
                for (const auto& control : controls->m_Controls)
                    if (control) control->set_active(true);
            if (!m_ShowedDebug) rt::log_info("[AutoPlay] the debug buttons are shown for this run");
            m_ShowedDebug = true;
        }
        return IfPressable(complete);
    } else if (m_State == "LevelComplete") {
        return CompletionButton();
    } else if (m_State == "LevelFail") {
        if (auto* screen = Settled<UI::FailedScreen>())
            return IfPressable(Named(screen->object(), "RestartButton"));
    }
    return nullptr;
}

// Each call scans from the first upgrade again, so one upgrade is pressed until its button stops
// being pressable, then the next gets its turn. PlayButton is reached when none is left.
rt::Object* AutoPlayer::StartScreenButton(rt::Object& _screen) {
    // Every upgrade it can afford first, in the order the screen lists them.
    for (auto* upgrade : _screen.get_components_in_children<UI::PropertyBtn>())
        if (rt::Object* button = IfPressable(ObjectOf(upgrade->m_Btn))) return button;
    return IfPressable(Named(_screen, "PlayButton"));
}

// m_PressesHere tells how far the flow has come, and the Start event sets it back to 0. With the
// default timing the soft launch claim comes no sooner than 1.1 to 1.7 seconds after that: 0.5 for
// the reaction plus m_MeterWait.
rt::Object* AutoPlayer::CompletionButton() {
    auto* screen = Settled<UI::CompletedScreen>();
    UI::ChanceMeter* meter = screen ? screen->m_ChanceMeter.get() : nullptr;
    if (!meter) return nullptr;
    switch (BuildKind()) {
        case ProductionType::SoftLaunch:
            // Watch the indicator swing for a moment, as a player aims, then claim.
            if (m_PressesHere > 0 || !meter->m_IsWorking ||
                m_OnScreen < m_Timing.reaction + m_MeterWait)
                return nullptr;
            return IfPressable(ObjectOf(meter->m_BtnClaim));
        case ProductionType::Launch:
            return m_PressesHere > 0 ? nullptr : IfPressable(ObjectOf(meter->m_BtnCollect));
        case ProductionType::Prototype:
            // Continue starts the count-up, which brings the next button.
            if (m_PressesHere == 0) return IfPressable(ObjectOf(meter->m_BtnCollect));
            return m_PressesHere == 1 ? IfPressable(screen->m_NextButton.get()) : nullptr;
    }
    return nullptr;
}

}  // namespace Vantorel::App
