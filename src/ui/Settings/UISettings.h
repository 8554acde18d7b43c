#pragma once
// The object templates screens are built from (buttons, bars, the tutorial hint), by template
// name. Nothing reads them while the game runs; they tell whoever lays out a screen which
// pieces to use, so loading the asset builds none of them.

#include <string>

#include "core/Utilities/SingletonDataAsset.h"

namespace Vantorel::Core::Settings {

class UISettings : public Utilities::SingletonDataAsset<UISettings> {
public:
    std::string m_ButtonBox;
    std::string m_ButtonCircle;
    std::string m_CurrencyBar;
    std::string m_StaticLevelBar;
    std::string m_SettingsBar;
    std::string m_Tutorial;

    static void Reflect(rt::Fields<UISettings>& f) {
        f.field("m_ButtonBox", &UISettings::m_ButtonBox);
        f.field("m_ButtonCircle", &UISettings::m_ButtonCircle);
        f.field("m_CurrencyBar", &UISettings::m_CurrencyBar);
        f.field("m_StaticLevelBar", &UISettings::m_StaticLevelBar);
        f.field("m_SettingsBar", &UISettings::m_SettingsBar);
        f.field("m_Tutorial", &UISettings::m_Tutorial);
    }
};

}  // namespace Vantorel::Core::Settings
