#pragma once
// The announcements of one completed pass of the level-loop ring, as a test expects them.

#include <string>
#include <vector>

namespace testing_support {

// `gate` is the waiting state ("WaitTapToPlay" on the first level, "WaitPlayerAct" after);
// each entry is the event name, `separator`, and the level index it carries.
inline std::vector<std::string> CompletedLevelAnnouncements(int index, const std::string& gate,
                                                            const std::string& separator) {
    const std::string i = separator + std::to_string(index);
    return {"LevelClearStart" + i,    "LevelClearEnd" + i,
            "LevelSetupStart" + i,    "LevelSetupEnd" + i,
            gate + "Start" + i,       gate + "End" + i,
            "PlayStart" + i,          "PlayEnd" + i,
            "FinishStart" + i,        "FinishEnd" + i,
            "LevelCompleteStart" + i, "LevelCompleteEnd" + i,
            "NextLevelStart" + i,     "NextLevelEnd" + separator + std::to_string(index + 1)};
}

}  // namespace testing_support
