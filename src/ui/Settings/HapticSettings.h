#pragma once
// Preview sounds of the haptic patterns, for hearing them while authoring. The game plays
// none of them on a device. Clips are named as the audio layer finds its sounds.

#include <string>

#include "core/Utilities/SingletonDataAsset.h"

namespace Vantorel::Core::Settings {

class HapticSettings : public Utilities::SingletonDataAsset<HapticSettings> {
public:
    bool m_EditorSoundActive = false;
    std::string m_SelectionSound;
    std::string m_HeavySound;
    std::string m_MediumSound;
    std::string m_LightSound;
    std::string m_RigidSound;
    std::string m_SoftSound;
    std::string m_SuccessSound;
    std::string m_WarningSound;
    std::string m_FailSound;

    static void Reflect(rt::Fields<HapticSettings>& f) {
        f.field("m_EditorSoundActive", &HapticSettings::m_EditorSoundActive);
        f.field("m_SelectionSound", &HapticSettings::m_SelectionSound);
        f.field("m_HeavySound", &HapticSettings::m_HeavySound);
        f.field("m_MediumSound", &HapticSettings::m_MediumSound);
        f.field("m_LightSound", &HapticSettings::m_LightSound);
        f.field("m_RigidSound", &HapticSettings::m_RigidSound);
        f.field("m_SoftSound", &HapticSettings::m_SoftSound);
        f.field("m_SuccessSound", &HapticSettings::m_SuccessSound);
        f.field("m_WarningSound", &HapticSettings::m_WarningSound);
        f.field("m_FailSound", &HapticSettings::m_FailSound);
    }
};

}  // namespace Vantorel::Core::Settings
