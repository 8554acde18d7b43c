/*
 * Posts finger events into a running engine and compares the notifications that come back, in
 * order, as lines of text. A test posts its events, calls Frame() to have them reported, then
 * drains the log with Take(), so each comparison covers just the frames run since the last drain.
 * Listener lifetime is checked with plain counters instead, over three frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "support/TestEngine.h"

namespace {

// The notifications one frame raised, as text.
class GestureLog {
public:
    explicit GestureLog(rt::GestureSource& source) : m_Source(source) {
        // The callbacks capture this, so their ids are kept for the destructor to remove; one left
        // registered would write into a dead log. The source must outlive the log, since the
        // destructor calls it.
        m_Ids = {source.add_finger_down_listener([this](const rt::Finger& f) {
                     m_Lines.push_back("down " + std::to_string(f.id));
                 }),
                 source.add_gesture_listener([this](const std::vector<rt::Finger>& fingers) {
                     std::string line = "gesture";
                     for (const rt::Finger& f : fingers)
                         line += " " + std::to_string(f.id) + ":" + std::to_string(int(f.delta.x)) +
                                 "," + std::to_string(int(f.delta.y));
                     m_Lines.push_back(line);
                 }),
                 source.add_finger_up_listener([this](const rt::Finger& f) {
                     m_Lines.push_back("up " + std::to_string(f.id));
                 })};
    }
    ~GestureLog() {
        for (int id : m_Ids) m_Source.remove_listener(id);
    }
    std::vector<std::string> Take() { return std::exchange(m_Lines, {}); }

private:
    rt::GestureSource& m_Source;
    std::vector<int> m_Ids;
    std::vector<std::string> m_Lines;
};

class Gestures : public ::testing::Test {
protected:
    rt::Input& Input() { return m_Engine.engine().input(); }
    void Frame() {
        m_Engine.frames(1);
        Input().begin_frame();
    }
    testing_support::TestEngine m_Engine;
};

TEST_F(Gestures, EachFrameWithAFingerDownCarriesEveryFingersDeltaInPixels) {
    GestureLog log(Input().gestures());
    Frame();
    EXPECT_TRUE(log.Take().empty()) << "no finger, no gesture";

    Input().finger_down(1, {100, 100});
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 1", "gesture 1:0,0"}));

    Input().finger_move(1, {130, 90});
    Input().finger_move(1, {150, 95});  // two moves in a frame add up
    Input().finger_down(2, {500, 500});
    Frame();
    // Finger 1 went from 100,100 through 130,90 to 150,95, which sums to 50,-5; finger 2 has just
    // landed and has no delta yet.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"down 2", "gesture 1:50,-5 2:0,0"}));
    EXPECT_EQ(Input().gestures().fingers_down(), 2);

    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"gesture 1:0,0 2:0,0"})) << "held still";

    Input().finger_up(1, {160, 95});
    Frame();
    // A lifted finger is left out of that frame's gesture, so its last 10 pixels, from 150 to 160,
    // show up in no delta.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"gesture 2:0,0", "up 1"}));
    EXPECT_EQ(Input().gestures().fingers_down(), 1);

    Input().finger_up(2, {500, 500});
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"up 2"}));
    EXPECT_EQ(Input().gestures().fingers_down(), 0);
}

TEST_F(Gestures, ListenersGoAwayWhenRemovedEvenFromInsideOrWhenTheirOwnerIsDestroyed) {
    rt::GestureSource& source = Input().gestures();
    rt::Object* owner = rt::Object::create("Steering");
    int owned = 0, self = 0, late = 0;
    source.add_gesture_listener([&](const auto&) { ++owned; }, owner);
    int id = 0;
    // id is captured by reference because its value is known only once this call returns. The
    // callback still uses source after removing itself, so it has to stay alive until it returns.
    id = source.add_gesture_listener([&](const auto&) {
        ++self;
        source.remove_listener(id);
        source.add_gesture_listener([&](const auto&) { ++late; });
    });
    Input().finger_down(0, {10, 10});
    Frame();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(late, 0) << "added during a notification: heard from the next one";
    rt::destroy(owner);
    Frame();
    Frame();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(owned, 2) << "until its owner went at the end of the second frame";
}

}  // namespace
