#pragma once
// What the screens, bars and buttons share: the level number they report with, the build
// kind that picks the completion flow, and the analytics call of their buttons.

#include <cstdint>
#include <string>

#include "data/LocalVariables.h"

namespace Vantorel::UI {

// The current level index + 1 (1 when there is no player data yet).
std::int32_t CurrentLevelNumber();

// The build kind, read from the local variables on every call so a run's override counts.
Data::ProductionType CurrentProductionType();

// A named design event with the level number and nothing else.
void ReportDesignEvent(const std::string& _eventName);

}  // namespace Vantorel::UI
