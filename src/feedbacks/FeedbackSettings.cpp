/*
 * Both switches are read afresh from the player record on every call, and a missing instance or
 * missing data gives true before any setting is touched.
 */
#include "feedbacks/FeedbackSettings.h"

#include "data/Local/PlayerData.h"

namespace Vantorel::Feedbacks {

bool IsSoundOn() {
    const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    return !player || !player->m_Data || player->m_Data->m_Settings.m_IsSoundOn;
}

bool IsHapticOn() {
    const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    return !player || !player->m_Data || player->m_Data->m_Settings.m_IsHapticOn;
}

}  // namespace Vantorel::Feedbacks
