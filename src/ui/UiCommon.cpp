/*
 * Reads the level number and build kind from singletons on each call, falling back to 1 and
 * Prototype when they are absent, and stamps design events with that number.
 */
#include "ui/UiCommon.h"

#include "data/Local/PlayerData.h"

namespace Vantorel::UI {

std::int32_t CurrentLevelNumber() {
    Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    return player ? player->m_Data->LevelNumber() : 1;
}

Data::ProductionType CurrentProductionType() {
    Data::LocalVariables* local = Data::LocalVariables::Instance();
    return local ? local->m_ProductionType : Data::ProductionType::Prototype;
}

void ReportDesignEvent(const std::string& _eventName) {
    rt::analytics().design_event(_eventName, CurrentLevelNumber());
}

}  // namespace Vantorel::UI
