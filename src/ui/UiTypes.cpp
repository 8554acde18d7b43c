/*
 * Fills the runtime's shared type registry with the UI components, pairing each class with a
 * string. The strings are what content refers to, so a class can be renamed or moved to another
 * namespace as long as its string stays the same.
 */
#include "ui/UiTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "ui/Bars/CurrencyBar.h"
#include "ui/Bars/LevelBar.h"
#include "ui/Bars/SettingsBar.h"
#include "ui/Completed/ChanceMeter.h"
#include "ui/Completed/CompletedScreen.h"
#include "ui/Completed/RewardAnimator.h"
#include "ui/Core/CoreButton.h"
#include "ui/Core/Tutorial.h"
#include "ui/Screens/AdsScreen.h"
#include "ui/Screens/DebugControls.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"
#include "ui/Screens/SplashScreen.h"
#include "ui/Settings/HapticSettings.h"
#include "ui/Settings/UISettings.h"
#include "ui/Upgrades/PropertyBtn.h"
#include "ui/Bars/WeaponSlider.h"
#include "ui/Shop/ShopScreen.h"

namespace Vantorel {

void RegisterUiTypes() {
    rt::TypeRegistry& t = rt::types();
    // The strings carry no namespace, so classes from Core::UI, UI and Plugins share one set of
    // names and must not clash.
    t.add<Core::UI::CoreButton>("CoreButton");
    t.add<Core::UI::Tutorial>("Tutorial");
    t.add<UI::TutorialObject>("TutorialObject");
    t.add<Core::Settings::HapticSettings>("HapticSettings");
    t.add<Core::Settings::UISettings>("UISettings");
    t.add<UI::SplashScreen>("SplashScreen");
    t.add<UI::TapToPlayScreen>("TapToPlayScreen");
    t.add<UI::WaitPlayerActScreen>("WaitPlayerActScreen");
    t.add<UI::GameScreen>("GameScreen");
    t.add<UI::DebugControls>("DebugControls");
    t.add<UI::JoystickScreen>("JoystickScreen");
    t.add<UI::FailedScreen>("FailedScreen");
    t.add<UI::AdsScreen>("AdsScreen");
    t.add<UI::RewardedStatePopUp>("RewardedStatePopUp");
    t.add<UI::CompletedScreen>("CompletedScreen");
    t.add<UI::ChanceMeter>("ChanceMeter");
    t.add<Plugins::RewardAnimator::RewardAnimator>("RewardAnimator");
    t.add<UI::CurrencyBar>("CurrencyBar");
    t.add<UI::LevelBar>("LevelBar");
    t.add<UI::SettingsBar>("SettingsBar");
    t.add<UI::PropertyBtn>("PropertyBtn");
    // This class is declared outside the Vantorel namespace, hence no prefix; it has its own entry
    // beside its base PropertyBtn.
    t.add<IncrementalPropertyButton>("IncrementalPropertyButton");
    t.add<UI::WeaponSlider>("WeaponSlider");
    t.add<UI::ShopTab>("ShopTab");
    // A group is also a ShopTab, but needs its own entry for content to name the derived class.
    t.add<UI::ShopGroup>("ShopGroup");
    t.add<UI::ShopScreen>("ShopScreen");
    t.add<UI::ShopCarousel>("ShopCarousel");
    t.add<UI::ShopCarouselPage>("ShopCarouselPage");
}

}  // namespace Vantorel
