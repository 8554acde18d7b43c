/*
 * Writes the level label on enable alone, so this code shows a new number only at the next enable;
 * the feedback is initialised at creation.
 */
#include "ui/Bars/LevelBar.h"

#include <string>

#include "ui/UiCommon.h"

namespace Vantorel::UI {

void LevelBar::on_created() {
    if (rt::FeedbackPlayer* feedback = m_ShowFeedback.get()) feedback->initialise();
}

void LevelBar::on_enabled() {
    if (rt::TextLabel* label = m_LevelText.get())
        label->text = "Level " + std::to_string(CurrentLevelNumber());
}

void LevelBar::on_disabled() {
    if (rt::FeedbackPlayer* feedback = m_ShowFeedback.get()) feedback->reset();
}

}  // namespace Vantorel::UI
