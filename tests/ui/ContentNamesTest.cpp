// Content names the UI scene is written against: every class and the handlers its buttons
// bind by name.

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "platform/Runtime.h"

namespace ui_testing {
namespace {

// Binding by name is not checked by the compiler, so a renamed class or handler still builds. This
// table fails in its place and has to change together with the scene.
TEST(UiContentNames, EveryScreenClassAndHandlerIsKnownByName) {
    // Must come first: it fills the type registry that the lookups below search.
    Vantorel::RegisterGameTypes();
    // An empty handler list still checks that the class itself is registered.
    const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
        {"SplashScreen", {"Show", "Hide"}},
        {"TapToPlayScreen", {"OnClickPlayBtn"}},
        {"WaitPlayerActScreen", {"OnClickPlayBtn"}},
        {"GameScreen",
         {"OnClickIncreaseCoin", "OnClickDecreaseCoin", "OnClickFinishLevel",
          "OnClickCompleteLevel", "OnClickFailLevel"}},
        {"JoystickScreen", {"OnJoystickMove"}},
        {"FailedScreen", {"OnClickRestartBtn"}},
        {"AdsScreen", {}},
        {"RewardedStatePopUp", {"Show", "Hide"}},
        {"CompletedScreen", {"StartRewardAndWait", "OnClickNextBtn", "OnClickContinueBtn"}},
        {"ChanceMeter", {"OnBtnClickRewardClaim", "OnBtnClickRewardCollect"}},
        {"RewardAnimator", {}},
        {"CurrencyBar", {}},
        {"LevelBar", {}},
        {"SettingsBar", {"OnClickBtn", "OnClickBtnHaptic", "OnClickBtnSound"}},
        {"PropertyBtn", {"OnClick", "IncrementValue"}},
        {"IncrementalPropertyButton", {"OnClick", "IncrementValue"}},
        {"CoreButton",
         {"NormalState", "HighLightState", "PressState", "SelectState", "DisableState"}},
        {"Tutorial", {"Show", "Hide"}},
        {"TutorialObject", {"Show", "Hide"}},
        {"DebugControls", {}},
        {"HapticSettings", {}},
        {"UISettings", {}},
    };
    for (const auto& [name, handlers] : classes) {
        const rt::TypeInfo* type = rt::types().find(name);
        // Stops the test on a missing class, since its null type would be used in the next loop. A
        // missing handler is only recorded, so one run reports all of those for the classes it
        // reaches.
        ASSERT_NE(type, nullptr) << name;
        for (const std::string& handler : handlers)
            EXPECT_NE(type->find_method(handler), nullptr) << name << "." << handler;
    }
}

}  // namespace
}  // namespace ui_testing
