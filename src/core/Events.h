/*
 * Holds the text that raisers and listeners have to agree on: names for EventManager and keys for
 * EventParams. Both are looked up as whole strings at run time, so a name typed by hand with one
 * wrong letter compiles but reaches no listener.
 */
#pragma once
// Every event name and parameter key on the bus, declared once.

namespace Vantorel::Events {

// Level-loop announcements are the state's name followed by one of these.
inline constexpr const char* StartSuffix = "Start";
inline constexpr const char* EndSuffix = "End";

// Each of these must equal a state's name plus a suffix: "Play" and "Start" give "PlayStart".
// Renaming a state therefore means changing its constants here as well. Some states have a
// constant for one end only, such as LevelClear and NextLevel.
inline constexpr const char* LevelClearStart = "LevelClearStart";
inline constexpr const char* LevelSetupEnd = "LevelSetupEnd";
inline constexpr const char* WaitTapToPlayStart = "WaitTapToPlayStart";
inline constexpr const char* WaitTapToPlayEnd = "WaitTapToPlayEnd";
inline constexpr const char* WaitPlayerActStart = "WaitPlayerActStart";
inline constexpr const char* WaitPlayerActEnd = "WaitPlayerActEnd";
inline constexpr const char* PlayStart = "PlayStart";
inline constexpr const char* PlayEnd = "PlayEnd";
inline constexpr const char* LevelCompleteStart = "LevelCompleteStart";
inline constexpr const char* LevelCompleteEnd = "LevelCompleteEnd";
inline constexpr const char* LevelFailStart = "LevelFailStart";
inline constexpr const char* LevelFailEnd = "LevelFailEnd";
inline constexpr const char* NextLevelEnd = "NextLevelEnd";

// These stand outside the name-plus-suffix pattern, so renaming a state does not affect them.
inline constexpr const char* OnFinish = "OnFinish";
inline constexpr const char* TriggerFinishPlatform = "TriggerFinishPlatform";
inline constexpr const char* SimulationEnter = "SimulationEnter";
inline constexpr const char* SimulationExit = "SimulationExit";
inline constexpr const char* OnCollectMoney = "OnCollectMoney";
inline constexpr const char* OnChangeWeapon = "OnChangeWeapon";
inline constexpr const char* OnTutorialShow = "OnTutorialShow";
inline constexpr const char* OnTutorialHide = "OnTutorialHide";

namespace Keys {
// Case and leading underscores count in the lookup. EventParams::Get gives null both for a missing
// key and for a value of another type.
inline constexpr const char* LevelIndex = "levelindex";
inline constexpr const char* IsLast = "_isLast";
inline constexpr const char* Amount = "_amount";
inline constexpr const char* IsUIEffectActive = "_isUIEffectActive";
inline constexpr const char* UIEffectStartTransform = "_uiEffectStartTransform";
inline constexpr const char* Shooter = "_shooter";
inline constexpr const char* Id = "id";
}  // namespace Keys

}  // namespace Vantorel::Events
