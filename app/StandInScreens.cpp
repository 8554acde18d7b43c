#include "StandInScreens.h"

#include "LoopControls.h"
#include "core/Utilities/Utilities.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"

namespace Vantorel::App {

using Managers::GameManager;
using State = GameManager::State;

namespace {

const rt::Color kSky{0.36f, 0.62f, 0.95f, 1.0f};
const rt::Color kGround{0.22f, 0.78f, 0.55f, 1.0f};
const rt::Color kPanel{0.0f, 0.0f, 0.0f, 0.35f};
const rt::Color kGo{0.98f, 0.62f, 0.12f, 1.0f};
const rt::Color kGood{0.20f, 0.72f, 0.32f, 1.0f};
const rt::Color kBad{0.86f, 0.25f, 0.25f, 1.0f};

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

std::vector<StandInScreens::Button> StandInScreens::Layout(rt::Vec2 s) const {
    std::vector<Button> buttons;
    const std::string& screen = m_Shown.State();
    rt::Vec2 wide{s.x * 0.6f, s.y * 0.08f};
    rt::Vec2 centre{(s.x - wide.x) * 0.5f, s.y * 0.72f};
    if (screen == "WaitTapToPlay") {
        buttons.push_back({{0, 0}, s, "", {0, 0, 0, 0}, LoopControls::TapToPlay});
    } else if (screen == "WaitPlayerAct") {
        buttons.push_back({centre, wide, "PLAY", kGo, LoopControls::PlayerAct});
    } else if (screen == "Play") {
        rt::Vec2 half{s.x * 0.38f, s.y * 0.07f};
        float y = s.y * 0.86f;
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
        if (!f.began) continue;
        rt::Vec2 p{f.position.x, _screenSize.y - f.position.y};  // input is y-up, layout y-down
        for (const Button& b : Layout(_screenSize)) {
            if (p.x >= b.position.x && p.x <= b.position.x + b.size.x && p.y >= b.position.y &&
                p.y <= b.position.y + b.size.y) {
                b.press();
                return;
            }
        }
    }
}

void StandInScreens::Draw(rt::Display& d) {
    rt::Vec2 s = d.size();
    d.begin_frame(kSky);
    d.fill_rect({0, s.y * 0.55f}, {s.x, s.y * 0.45f}, kGround);
    GameManager* game = GameManager::Instance();
    auto* player = Data::Local::PlayerData::Instance();
    if (!game || !player) {
        d.present();
        return;
    }
    d.fill_rect({0, 0}, {s.x, s.y * 0.07f}, kPanel);
    float bar = s.y * 0.035f;
    d.draw_text({s.x * 0.05f, s.y * 0.018f}, bar,
                "LEVEL " + std::to_string(GameManager::m_CurrentLevelIndex() + 1),
                rt::Color::white());
    std::string coins = "$ " + Core::Utilities::Utilities::GetPrettyValue(
                                   player->m_Data->m_Currencies.m_Coin.m_Value);
    d.draw_text({s.x * 0.95f, s.y * 0.018f}, bar, coins, rt::Color::white(), rt::TextAlign::Right);

    d.draw_text({s.x * 0.5f, s.y * 0.30f}, s.y * 0.06f, Prompt(game->m_State), rt::Color::white(),
                rt::TextAlign::Center);
    if (game->m_State == State::LevelSetingUp) {
        float w = s.x * 0.6f;
        d.fill_rect({(s.x - w) * 0.5f, s.y * 0.40f}, {w, s.y * 0.012f}, kPanel);
        d.fill_rect({(s.x - w) * 0.5f, s.y * 0.40f},
                    {w * game->m_LevelLoadProgression, s.y * 0.012f}, kGo);
    }
    for (const Button& b : Layout(s)) {
        if (b.label.empty()) continue;
        d.fill_rect(b.position, b.size, b.color);
        d.draw_text({b.position.x + b.size.x * 0.5f, b.position.y + b.size.y * 0.28f},
                    b.size.y * 0.45f, b.label, rt::Color::white(), rt::TextAlign::Center);
    }
    d.present();
}

}  // namespace Vantorel::App
