/*
 * Keeps a marker at the platform that matches the player's saved finish record and writes the
 * distance on it. On the first frame of play it jumps to that platform; once the finish event has
 * come it glides there frame by frame, following the record as EndingGroundController raises it. A
 * record of -1 hides the container, and while that is hidden the marker is neither moved nor
 * relabelled.
 */
#include "screws/HighScoreController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "platform/text/NumberFormat.h"
#include "runner/Ending/RunnerEndingGenerator.h"

namespace Vantorel::Game {

using Managers::EventManager;
using Managers::Listener;

void HighScoreController::on_enabled() {
    if (EventManager::Instance())
        EventManager::StartListening(Events::OnFinish,
                                     Listener(this, &HighScoreController::OnFinish));
}

void HighScoreController::on_disabled() {
    if (EventManager::Exists())
        EventManager::StopListening(Events::OnFinish,
                                    Listener(this, &HighScoreController::OnFinish));
}

void HighScoreController::OnFinish(const Managers::EventParams* /*_params*/) {
    touchFinish = true;
}

void HighScoreController::on_started() {
    ShowByRecord();
    CheckHighScore();
}

void HighScoreController::on_frame() {
    if (runnerStarted && touchFinish) {
        ShowByRecord();
        CheckHighScore();
        return;
    }
    if (runnerStarted) return;
    if (!Managers::GameManager::IsPlaying()) return;
    // Set before the placement, so the jump is tried on one frame only; after that the marker
    // rests until touchFinish is set.
    runnerStarted = true;
    ShowByRecord();
    const rt::Object* container = m_Container.get();
    float z = 0.0f;
    if (container && container->active_self() && TargetZ(z)) {
        const rt::Vec3 at = transform().position();
        transform().set_position({at.x, at.y, z});
        SetText();
    }
}

void HighScoreController::CheckHighScore() {
    const rt::Object* container = m_Container.get();
    float z = 0.0f;
    if (!container || !container->active_self() || !TargetZ(z)) return;
    const rt::Vec3 at = transform().position();
    // Moves by a share of the remaining gap, so the glide slows as it nears the platform. At 0.02
    // s a frame the share is 0.06, or 0.6 of a gap of 10. The clamp prevents overshoot on frames
    // longer than a third of a second.
    const float t = std::clamp(rt::Time::delta_time() * 3.0f, 0.0f, 1.0f);
    transform().set_position(rt::lerp(at, rt::Vec3{at.x, at.y, z}, t));
    SetText();
}

void HighScoreController::Active() {
    if (rt::Object* container = m_Container.get()) container->set_active(true);
}

void HighScoreController::Deactive() {
    if (rt::Object* container = m_Container.get()) container->set_active(false);
}

std::string HighScoreController::GetPrettyHighScoreValue(float _highScoreLength) {
    return rt::format_number(_highScoreLength * 10.0f, "F1");
}

int HighScoreController::HighScore() const {
    const auto* player = Data::Local::PlayerData::Instance();
    // Missing player data gives the same -1 as having no record, so it hides the marker too.
    return player ? player->m_Data->m_FinishHighScore : -1;
}

void HighScoreController::ShowByRecord() {
    if (HighScore() == -1)
        Deactive();
    else
        Active();
}

bool HighScoreController::TargetZ(float& _z) const {
    const auto* generator = m_RunnerEndingGenerator.get();
    const rt::Object* holder = generator ? generator->PlatformHolder.get() : nullptr;
    // Zero children must be turned away here, because std::clamp below would get an upper bound of
    // -1 under its lower bound of 0.
    if (!holder || holder->transform().child_count() == 0) return false;
    const rt::Transform& platforms = holder->transform();
    // A record from a longer run than this level's stays at this run's last platform.
    const int index = std::clamp(HighScore(), 0, platforms.child_count() - 1);
    _z = platforms.child(index)->position().z;
    return true;
}

// Shows the record itself, not the clamped index. With a record of 12 and 8 platforms the marker
// stands at child 7 but reads "120.0M".
void HighScoreController::SetText() {
    if (rt::TextLabel* label = HighScoreText.get())
        label->set_text(GetPrettyHighScoreValue(static_cast<float>(HighScore())) + "M");
}

}  // namespace Vantorel::Game
