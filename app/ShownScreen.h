#pragma once
// Which level-loop state's screen is up: screens show on "<State>Start" and hide on
// "<State>End", so a button is only pressed while its screen is showing.

#include <string>

namespace Vantorel::App {

class ShownScreen {
public:
    void OnEvent(const std::string& _name) {
        if (EndsWith(_name, "Start")) {
            m_State = _name.substr(0, _name.size() - 5);
            ++m_Showings;
        } else if (EndsWith(_name, "End") && _name.substr(0, _name.size() - 3) == m_State) {
            m_State.clear();
        }
    }
    // The state whose screen shows, or empty.
    const std::string& State() const { return m_State; }
    // Counts every showing, so a screen shown twice in a row reads as a new one.
    int Showings() const { return m_Showings; }

private:
    static bool EndsWith(const std::string& s, const char* suffix) {
        std::string tail(suffix);
        return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    std::string m_State;
    int m_Showings = 0;
};

}  // namespace Vantorel::App
