#pragma once
// A bot that plays through the screens' own buttons, as a finger would: it waits until the
// screen of the level-loop state is shown and settled and a button on it can be pressed,
// then puts finger 0 down at the button's place on the screen and lifts it in the next
// frame, through the same input a click takes. It runs on game time, so a seeded run is the
// same every time.
//
// On the start screens it buys every upgrade it can afford, one press at a time, then plays.
// In a level with a runner on a path it steers as a finger does: finger 0 down on the screen,
// drags toward the line its planner picks from the pieces ahead (gates by what they would do
// to the gun, coins, obstacles to miss), lifted and put down again when it nears the screen's
// edge, and lifted when play ends; the level ends by itself. Played straight, it never
// touches the screen during play. A level without a runner is completed with the game
// screen's debug "complete" button, showing the debug buttons for the run when the remote
// debug switch hides them.
// On the completion screen it takes the build kind's way out: the chance meter's claim
// (soft launch), the continue button (launch), continue and then next (prototype).

#include <cstdint>
#include <string>

#include "LinePlanner.h"
#include "platform/Runtime.h"

namespace Vantorel::App {

class AutoPlayer {
public:
    // Line: steers to the planner's line; Straight: the same bot that never drags.
    enum class Steering { Line, Straight };

    struct Timing {
        float reaction = 0.5f;      // before the first press on a screen that came up
        float between_taps = 0.3f;  // between two presses on one screen
        float play_seconds = 2.0f;  // in a level before it is completed
        float meter_watch = 0.6f;   // the chance meter swings at least this long before
        float meter_aim = 0.6f;     // the claim, plus up to this much more
        float drag_speed = 900.0f;  // screen pixels a second the finger moves at most
    };

    // The bot's own seeded numbers (how long it watches the meter), apart from the game's.
    explicit AutoPlayer(std::uint64_t _seed = 1) : m_Random(_seed) {}
    AutoPlayer(Timing _timing, std::uint64_t _seed) : m_Timing(_timing), m_Random(_seed) {}

    // The level loop's Start and End announcements: which state's screen is up.
    void OnEvent(const std::string& _name);
    // Before the engine step: lifts the finger pressed in the last frame, or presses the
    // next button once it can be pressed.
    void Feed(rt::Input& _input, float _dt);

    void SetTiming(Timing _timing) { m_Timing = _timing; }
    void SetSteering(Steering _steering) { m_Steering = _steering; }
    int Presses() const { return m_Presses; }
    // The state whose screen the bot waits on ("" between states).
    const std::string& State() const { return m_State; }

private:
    rt::Object* NextButton();
    rt::Object* StartScreenButton(rt::Object& _screen);
    rt::Object* CompletionButton();
    // One frame of steering on the level's runner.
    void Steer(rt::Input& _input, float _dt, const RunnerGenerator::Runner& _runner);
    void LiftSteeringFinger(rt::Input& _input);

    Timing m_Timing;
    Steering m_Steering = Steering::Line;
    LinePlanner m_Planner;
    rt::Random m_Random;
    float m_MeterWait = 0.0f;  // drawn each time the completion screen comes up
    std::string m_State;
    float m_OnScreen = 0.0f;
    float m_SinceTap = 0.0f;
    int m_PressesHere = 0;  // presses since the state's screen came up
    bool m_Held = false;
    rt::Vec2 m_HeldAt;
    int m_Presses = 0;
    bool m_ShowedDebug = false;
    // Steering: where the finger is, the sideways target and the bot's own account of the
    // offset its drags asked for (the runner's steering turns pixels into units the same way).
    bool m_FingerOnGlass = false;
    bool m_Lifted = false;  // lifted at an edge: put down again in the next frame
    rt::Vec2 m_FingerAt;
    float m_SteerTarget = 0.0f;
    float m_SteerOffset = 0.0f;
};

}  // namespace Vantorel::App
