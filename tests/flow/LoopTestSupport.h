/*
 * Records what the running game announces and logs, and builds waits, counts and scripted play on
 * those records. SetUp hooks the event bus and the log, whose callbacks append to two lists while
 * a test steps frames; the query helpers search these lists. Nothing clears them during a test, so
 * occurrence numbers count from SetUp, and waiting for a further event means adding one to a count
 * taken earlier. Helpers that reach into the game's singletons need a booted game.
 */
#pragma once
// The real game with its bus announcements and log lines recorded frame by frame, and
// the same buttons the screens press, for tests of the level loop and its managers.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "LoopControls.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "support/GameFixture.h"
#include "platform/reflect/Json.h"

namespace flow_testing {

using Vantorel::Managers::GameManager;
using GameState = Vantorel::Managers::GameManager::State;
namespace Controls = Vantorel::App::LoopControls;

struct Announcement {
    std::string name;
    // Stays -1 when the announcement carries no level index.
    std::int32_t levelindex = -1;
    std::uint64_t frame = 0;
};

struct LogLine {
    rt::LogLevel level;
    std::string text;
};

class LoopFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The callback holds a pointer to this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        Vantorel::Managers::EventManager::SetTraceSink(
            [this](const std::string& name, const Vantorel::Managers::EventParams* params) {
                // The level loop's own announcements; gameplay events (the gun's weapon
                // change) have their own tests.
                if (name == Vantorel::Events::OnChangeWeapon) return;
                Announcement a{name, -1, rt::Time::frame_count()};
                if (params)
                    if (const auto* index =
                            params->Get<std::int32_t>(Vantorel::Events::Keys::LevelIndex))
                        a.levelindex = *index;
                m_Events.push_back(a);
            });
        m_LogListener = rt::add_log_listener([this](rt::LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied to outlast the call.
            m_Logs.push_back({level, std::string(text)});
        });
        // Tests search m_Logs for warnings too, so they rely on the listener receiving lines below
        // this threshold.
        rt::set_log_threshold(rt::LogLevel::Error);
    }

    void TearDown() override {
        // The base shuts down while both hooks are still in place, so what it announces or logs
        // still has live lists to go to.
        GameFixture::TearDown();
        Vantorel::Managers::EventManager::SetTraceSink({});
        rt::remove_log_listener(m_LogListener);
        rt::set_log_threshold(rt::LogLevel::Info);
    }

    // Can be null before the game is up; StepUntilState checks for that, while Record and Tuning
    // dereference their instances directly.
    static GameManager* Game() { return GameManager::Instance(); }
    static Vantorel::LevelLoop::LevelLoopStateDB* States() {
        return Vantorel::LevelLoop::LevelLoopStateDB::Instance();
    }
    static Vantorel::Core::LevelLoop::State* StateNamed(const std::string& name) {
        return States()->GetItem(name);
    }
    static Vantorel::Data::Local::GameData& Record() {
        return *Vantorel::Data::Local::PlayerData::Instance()->m_Data;
    }
    static Vantorel::Data::Remote::Parameters& Tuning() {
        return Vantorel::Data::Remote::RemoteVariables::Instance()->m_Parameters;
    }

    template <class A>
    static A* ActionOf(const std::string& state) {
        // Gives null when the state's action is of another type; the state itself must exist.
        return dynamic_cast<A*>(StateNamed(state)->m_Action.get());
    }

    static void SetAllDelays(float start, float end) {
        for (const auto& s : States()->m_Items) {
            s->m_StartDelay = start;
            s->m_EndDelay = end;
        }
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : m_Events) n += e.name == name;
        return n;
    }

    // The nth (1-based) announcement of that name; fails the test when there is none.
    const Announcement& Nth(const std::string& name, int n = 1) const {
        // Static, so the returned reference stays valid. A reference to a real announcement points
        // into m_Events and may dangle once another one is appended, so don't hold it while
        // stepping frames.
        static const Announcement kNone{"<none>", -1, 0};
        int seen = 0;
        for (const auto& e : m_Events)
            if (e.name == name && ++seen == n) return e;
        ADD_FAILURE() << "no announcement #" << n << " of " << name;
        return kNone;
    }

    // Names of the announcements from position `from` on, with their level index.
    std::vector<std::string> Trace(size_t from = 0) const {
        // An entry reads like "LevelSetupEnd 4", or ends in -1 without an index. A start beyond
        // the list gives an empty result.
        std::vector<std::string> out;
        for (size_t i = from; i < m_Events.size(); ++i)
            out.push_back(m_Events[i].name + " " + std::to_string(m_Events[i].levelindex));
        return out;
    }

    bool StepUntilEvent(const std::string& name, int occurrence = 1, int max_frames = 3000) {
        // Uses at least rather than exactly, since several announcements can arrive within one
        // frame.
        return StepUntil([&] { return Count(name) >= occurrence; }, max_frames);
    }

    bool StepUntilState(GameState state, int max_frames = 3000) {
        return StepUntil([&] { return Game() && Game()->m_State == state; }, max_frames);
    }

    bool LogContains(const std::string& text, rt::LogLevel level = rt::LogLevel::Info) const {
        // The level is a minimum: asking for Warning also finds errors.
        for (const auto& l : m_Logs)
            if (l.level >= level && l.text.find(text) != std::string::npos) return true;
        return false;
    }

    int LogCount(const std::string& text) const {
        int n = 0;
        // Counts matching lines of any level; a line holding the text twice counts once.
        for (const auto& l : m_Logs) n += l.text.find(text) != std::string::npos;
        return n;
    }

    // Plays the level now being set up through the screens' buttons; `complete` picks the
    // outcome. Returns once the ring has moved past the level's last state.
    void PlayLevel(bool complete) {
        // Taken before waiting, so a PlayStart announced during the wait counts as the new one.
        const int started = Count(Vantorel::Events::PlayStart);
        ASSERT_TRUE(StepUntil([&] {
            GameState s = Game()->m_State;
            return s == GameState::WaitingTapToPlay || s == GameState::WaitingPlayerAct ||
                   s == GameState::Playing;
        }));
        // A level waits either for a tap or for the player's act; if play is already running, no
        // button is pressed.
        if (Game()->m_State == GameState::WaitingTapToPlay)
            Controls::TapToPlay();
        else if (Game()->m_State == GameState::WaitingPlayerAct)
            Controls::PlayerAct();
        ASSERT_TRUE(StepUntilEvent(Vantorel::Events::PlayStart, started + 1));
        Frames(5);
        if (complete) {
            // Taken before the outcome is forced, so the final wait needs a new NextLevelEnd and
            // not one left from an earlier level.
            const int done = Count(Vantorel::Events::NextLevelEnd);
            Controls::DebugComplete();
            ASSERT_TRUE(StepUntilEvent(Vantorel::Events::LevelCompleteStart,
                                       Count(Vantorel::Events::LevelCompleteStart) + 1));
            Controls::Next();
            ASSERT_TRUE(StepUntilEvent(Vantorel::Events::NextLevelEnd, done + 1));
        } else {
            // A failed level ends with LevelFailEnd after the restart, so this branch waits for
            // that and not for NextLevelEnd.
            const int done = Count(Vantorel::Events::LevelFailEnd);
            Controls::DebugFail();
            ASSERT_TRUE(StepUntilEvent(Vantorel::Events::LevelFailStart,
                                       Count(Vantorel::Events::LevelFailStart) + 1));
            Controls::Restart();
            ASSERT_TRUE(StepUntilEvent(Vantorel::Events::LevelFailEnd, done + 1));
        }
    }

    // "event" members of the analytics lines written so far.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> out;
        // Reads the whole file again on each call; a missing file gives an empty list.
        std::ifstream in(DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            rt::Json j = rt::parse_json(line);
            if (j.is_object() && j.contains("event")) out.push_back(j["event"].get<std::string>());
        }
        return out;
    }

    std::vector<std::string> LoadedSceneNames() {
        std::vector<std::string> out;
        // Keeps the engine's scene order, which tests compare exactly.
        for (int i = 0; i < Engine().scenes().scene_count(); ++i)
            out.push_back(Engine().scenes().scene_at(i)->name());
        return out;
    }

    std::vector<Announcement> m_Events;
    std::vector<LogLine> m_Logs;
    // Handle needed to remove the listener in TearDown.
    int m_LogListener = 0;
};

}  // namespace flow_testing
