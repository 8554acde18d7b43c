#pragma once
// Small UI fixtures built in code: an event bus, the shipped data assets, a 1080 × 1920
// screen, and screens whose show and hide feedback players count their plays. Frames are
// stepped at a fixed 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "flow/GameManager.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Canvas.h"
#include "support/TestEngine.h"
#include "platform/reflect/Json.h"

namespace ui_testing {

using Vantorel::Managers::EventManager;
using Vantorel::Managers::EventParams;
using Vantorel::Managers::GameManager;

// A feedback player on its own active object and the number of times it started a play.
struct CountedPlayer {
    rt::FeedbackPlayer* player = nullptr;
    int* plays = nullptr;
    int Plays() const { return *plays; }
};

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        Vantorel::RegisterGameTypes();
        Input().set_screen_size({1080, 1920});
        rt::Object::create("Bus")->add_component<EventManager>();
    }

    rt::Engine& Engine() { return m_Engine.engine(); }
    rt::Input& Input() { return Engine().input(); }
    // Runs frames with what was fed, clearing the input's edges after each.
    void Frames(int _count) {
        for (int i = 0; i < _count; ++i) {
            m_Engine.frames(1);
            Input().begin_frame();
        }
    }
    void Down(rt::Vec2 _at) { Input().finger_down(0, _at); }
    void Move(rt::Vec2 _at) { Input().finger_move(0, _at); }
    void Up(rt::Vec2 _at) { Input().finger_up(0, _at); }
    void Tap(rt::Vec2 _at) {
        Down(_at);
        Frames(1);
        Up(_at);
        Frames(1);
    }

    // A screen-overlay canvas without a scaler: one canvas unit is one screen pixel.
    rt::Object* MakeCanvas(const std::string& _name) {
        rt::Object* o = rt::Object::create(_name);
        o->add_component<rt::Canvas>();
        return o;
    }
    // A rectangle whose bottom-left corner stands at `_at` in its parent's rectangle.
    rt::UiRect* MakeRect(rt::Object& _parent, const std::string& _name, rt::Vec2 _at,
                                rt::Vec2 _size) {
        rt::Object* o = rt::Object::create(_name, _parent);
        auto* r = o->add_component<rt::UiRect>();
        r->anchor_min = r->anchor_max = {0, 0};
        r->pivot = {0, 0};
        r->size_delta = _size;
        r->set_anchored_position(_at);
        return r;
    }
    Vantorel::Data::Local::GameData& Record() {
        return *Vantorel::Data::Local::PlayerData::Instance()->m_Data;
    }
    void SetProductionType(Vantorel::Data::ProductionType _type) {
        Vantorel::Data::LocalVariables::Instance()->m_ProductionType = _type;
    }
    void Raise(const std::string& _event) {
        EventManager::TriggerEvent(_event, EventParams{{"levelindex", 0}});
    }

    // A game manager that never boots: found by Instance(), but never started.
    GameManager* MakeIdleGameManager() {
        auto* game = rt::Object::create("Game")->add_component<GameManager>();
        game->set_enabled(false);
        return game;
    }

    CountedPlayer MakePlayer(const std::string& _name, rt::Object* _parent = nullptr) {
        rt::Object* o = _parent ? rt::Object::create(_name, *_parent) : rt::Object::create(_name);
        auto* player = o->add_component<rt::FeedbackPlayer>();
        m_Counts.push_back(std::make_unique<int>(0));
        int* plays = m_Counts.back().get();
        player->on_play_started.add_listener([plays] { ++*plays; });
        return {player, plays};
    }

    // Root (the screen) → "Content" (scaler and canvas, inactive) and the two players beside
    // it. `_configure` runs before the root goes live, so the screen's set-up sees its fields.
    template <class T>
    T* MakeScreen(const std::string& _name,
                  const std::function<void(T&, rt::Object& content)>& _configure = {}) {
        rt::Object* root = rt::Object::create(_name);
        root->set_active(false);
        rt::Object* content = rt::Object::create("Content", *root);
        content->set_active(false);
        content->add_component<rt::CanvasScaler>();
        content->add_component<rt::Canvas>();
        m_Show = MakePlayer("ShowFeedback", root);
        m_Hide = MakePlayer("HideFeedback", root);
        T* screen = root->add_component<T>();
        screen->m_ShowFeedback.reset(m_Show.player);
        screen->m_HideFeedback.reset(m_Hide.player);
        if (_configure) _configure(*screen, *content);
        root->set_active(true);
        return screen;
    }

    // The names of the design events reported so far, in order.
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> out;
        auto text = rt::read_text_file(m_Engine.data_dir() / "analytics.jsonl");
        if (!text) return out;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            rt::Json j = rt::parse_json(line);
            if (j.is_object() && j.value("event", "") == "design")
                out.push_back(j.value("name", "") + "@" + std::to_string(j.value("level", 0)));
        }
        return out;
    }

    testing_support::TestEngine m_Engine{"ui"};
    CountedPlayer m_Show;
    CountedPlayer m_Hide;

private:
    std::vector<std::unique_ptr<int>> m_Counts;
};

}  // namespace ui_testing
