/*
 * Draws the current level-loop state as simple screens and turns new touches into level-loop
 * calls. Draw and HandleInput both take their buttons from Layout, so the rectangle shown is also
 * the one that can be pressed. Layout reads the state name kept in m_Shown, so no button exists
 * until OnEvent has received a "Start" announcement. Positions are worked out from the top left
 * with y down, then flipped by Corners for drawing, while HandleInput flips the finger instead.
 */
#include "StandInScreens.h"

#include <array>

#include "LoopControls.h"
#include "core/Utilities/Utilities.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"

namespace Vantorel::App {

using Managers::GameManager;
using State = GameManager::State;

namespace {

const rt::Color kPanel{0.0f, 0.0f, 0.0f, 0.35f};
const rt::Color kGo{0.98f, 0.62f, 0.12f, 1.0f};
const rt::Color kGood{0.20f, 0.72f, 0.32f, 1.0f};
const rt::Color kBad{0.86f, 0.25f, 0.25f, 1.0f};

// The prompt follows GameManager's own state, whereas the buttons follow the announcements in
// m_Shown. A state without a case gives an empty text.
const char* Prompt(State _state) {
    switch (_state) {
        case State::Initializing:
            return "Loading";
        case State::ClearingLevel:
        case State::LevelSetingUp:
            return "Loading level";
        case State::WaitingTapToPlay:
            return "Tap to play";
        case State::WaitingPlayerAct:
            return "Ready?";
        case State::Playing:
            return "Playing";
        case State::Finishing:
            return "Finish!";
        case State::Completed:
            return "Level complete";
        case State::Failed:
            return "Level failed";
        default:
            return "";
    }
}

}  // namespace

// The names compared here are announcement names without their "Start" ending, not State
// enumerators. A name that matches no branch, or an empty one, leaves the list empty.
std::vector<StandInScreens::Button> StandInScreens::Layout(rt::Vec2 s) const {
    std::vector<Button> buttons;
    const std::string& screen = m_Shown.State();
    rt::Vec2 wide{s.x * 0.6f, s.y * 0.08f};
    // On a 1000 by 2000 screen, wide is 600 by 160 and centre is its top-left corner, (200, 1440).
    rt::Vec2 centre{(s.x - wide.x) * 0.5f, s.y * 0.72f};
    if (screen == "WaitTapToPlay") {
        // Covers the whole screen. The empty label makes Draw skip it, yet it can still be
        // pressed.
        buttons.push_back({{0, 0}, s, "", {0, 0, 0, 0}, LoopControls::TapToPlay});
    } else if (screen == "WaitPlayerAct") {
        buttons.push_back({centre, wide, "PLAY", kGo, LoopControls::PlayerAct});
    } else if (screen == "Play") {
        rt::Vec2 half{s.x * 0.38f, s.y * 0.07f};
        float y = s.y * 0.86f;
        // The pair spans 0.08 to 0.46 and 0.54 to 0.92 of the width, leaving equal margins and a
        // gap between them.
        buttons.push_back({{s.x * 0.08f, y}, half, "COMPLETE", kGood, LoopControls::DebugComplete});
        buttons.push_back({{s.x * 0.54f, y}, half, "FAIL", kBad, LoopControls::DebugFail});
    } else if (screen == "LevelComplete") {
        buttons.push_back({centre, wide, "NEXT", kGood, LoopControls::Next});
    } else if (screen == "LevelFail") {
        buttons.push_back({centre, wide, "RESTART", kBad, LoopControls::Restart});
    }
    return buttons;
}

void StandInScreens::HandleInput(const rt::Input& _input, rt::Vec2 _screenSize) {
    for (const rt::Finger& f : _input.fingers()) {
        // Only the frame a finger goes down counts, so a finger held across a screen change
        // doesn't press the next screen's button.
        if (!f.began) continue;
        rt::Vec2 p{f.position.x, _screenSize.y - f.position.y};  // input is y-up, layout y-down
        for (const Button& b : Layout(_screenSize)) {
            if (p.x >= b.position.x && p.x <= b.position.x + b.size.x && p.y >= b.position.y &&
                p.y <= b.position.y + b.size.y) {
                // The press may change which screen shows, so the search stops here: one press per
                // frame at most, even with several new fingers. The button stays valid during the
                // call because the loop holds its own list.
                b.press();
                return;
            }
        }
    }
}

namespace {

// Layout space is top-left, y down; the draw list is bottom-left, y up.
std::array<rt::Vec2, 4> Corners(rt::Vec2 _topLeft, rt::Vec2 _size, float _screenHeight) {
    // With a height of 2000, a box at y 1440 that is 160 high gets bottom 400 and top 560. The
    // corners run bottom left, top left, top right, bottom right.
    float bottom = _screenHeight - (_topLeft.y + _size.y);
    float top = _screenHeight - _topLeft.y;
    return {rt::Vec2{_topLeft.x, bottom}, rt::Vec2{_topLeft.x, top},
            rt::Vec2{_topLeft.x + _size.x, top}, rt::Vec2{_topLeft.x + _size.x, bottom}};
}

void Box(rt::UiDrawList& _list, rt::Vec2 _topLeft, rt::Vec2 _size, float _screenHeight,
         rt::Color _color, float _radius = 0.0f) {
    rt::UiQuad q;
    q.corners = Corners(_topLeft, _size, _screenHeight);
    q.color = _color;
    q.shape = _radius > 0.0f ? rt::UiShape::RoundedRect : rt::UiShape::Solid;
    q.corner_radius = _radius;
    _list.add(q);
}

void Label(rt::UiDrawList& _list, rt::Vec2 _topLeft, rt::Vec2 _size, float _screenHeight,
           std::string _text, float _fontSize, rt::TextAnchor _anchor) {
    rt::UiText t;
    t.corners = Corners(_topLeft, _size, _screenHeight);
    t.text = std::move(_text);
    t.font_size = _fontSize;
    t.alignment = _anchor;
    t.bold = true;
    t.color = rt::Color::white();
    t.outline_color = {0, 0, 0, 0.45f};
    t.outline_width = _fontSize * 0.06f;
    _list.add(std::move(t));
}

}  // namespace

void StandInScreens::Draw(rt::UiDrawList& d, rt::Vec2 s) const {
    GameManager* game = GameManager::Instance();
    auto* player = Data::Local::PlayerData::Instance();
    // Both objects are read below, so nothing is drawn until both exist.
    if (!game || !player) return;
    Box(d, {0, 0}, {s.x, s.y * 0.07f}, s.y, kPanel);
    float bar = s.y * 0.032f;
    Label(d, {s.x * 0.05f, 0}, {s.x * 0.9f, s.y * 0.07f}, s.y,
          "LEVEL " + std::to_string(GameManager::m_CurrentLevelIndex() + 1), bar,
          rt::TextAnchor::MiddleLeft);
    std::string coins = "$ " + Core::Utilities::Utilities::GetPrettyValue(
                                   player->m_Data->m_Currencies.m_Coin.m_Value);
    // Shares the level label's rectangle and relies on the opposite anchor to keep the two texts
    // apart.
    Label(d, {s.x * 0.05f, 0}, {s.x * 0.9f, s.y * 0.07f}, s.y, coins, bar,
          rt::TextAnchor::MiddleRight);

    Label(d, {0, s.y * 0.09f}, {s.x, s.y * 0.08f}, s.y, Prompt(game->m_State), s.y * 0.045f,
          rt::TextAnchor::MiddleCenter);
    if (game->m_State == State::LevelSetingUp) {
        float w = s.x * 0.6f, h = s.y * 0.014f;
        Box(d, {(s.x - w) * 0.5f, s.y * 0.40f}, {w, h}, s.y, kPanel, h * 0.5f);
        // The fill keeps the panel's left edge and scales only its width, so a progression of 0.5
        // covers the left half. At zero no fill is added.
        if (game->m_LevelLoadProgression > 0.0f)
            Box(d, {(s.x - w) * 0.5f, s.y * 0.40f}, {w * game->m_LevelLoadProgression, h}, s.y, kGo,
                h * 0.5f);
    }
    for (const Button& b : Layout(s)) {
        if (b.label.empty()) continue;
        Box(d, b.position, b.size, s.y, b.color, b.size.y * 0.3f);
        Label(d, b.position, b.size, s.y, b.label, b.size.y * 0.42f, rt::TextAnchor::MiddleCenter);
    }
}

}  // namespace Vantorel::App
