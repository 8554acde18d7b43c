/*
 * Reacts to the runner reaching a finish platform, but only when the event marks it as the last
 * one. The object listens while it is enabled, and the handler hands over to Show, which does its
 * work at once except for completing the level, which waits on a delayed call.
 */
#include "runner/Ending/EndingObject.h"

#include "core/EventManager.h"
#include "core/Events.h"
#include "core/Utilities/Utilities.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "runner/Runner.h"
#include "runner/Systems/BaseMovementSystem.h"

namespace Vantorel::Game {

using Managers::EventManager;
using Managers::Listener;

void EndingObject::on_enabled() {
    if (EventManager::Instance())
        EventManager::StartListening(Events::TriggerFinishPlatform,
                                     Listener(this, &EndingObject::OnTriggerFinishPlatform));
}

void EndingObject::on_disabled() {
    if (EventManager::Exists())
        EventManager::StopListening(Events::TriggerFinishPlatform,
                                    Listener(this, &EndingObject::OnTriggerFinishPlatform));
}

void EndingObject::OnTriggerFinishPlatform(const Managers::EventParams* _params) {
    // An event without parameters or without the key counts as not last.
    const bool* isLast = _params ? _params->Get<bool>(Events::Keys::IsLast) : nullptr;
    if (isLast && *isLast) Show();
}

void EndingObject::Show() {
    if (auto* level = Managers::LevelManager::Instance()) level->SelectCamera(m_Vcam.get(), 0.0f);
    if (RunnerGenerator::Runner* runner = RunnerGenerator::Runner::Find()) {
        // The movement system is preferred; the follower's speed is zeroed only when the runner
        // has none.
        if (RunnerGenerator::BaseMovementSystem* movement = runner->m_MovementSystem.get())
            movement->StopMove();
        else if (rt::PathFollower* follower = runner->m_PathFollower.get())
            follower->speed = 0.0f;
    }
    if (auto* player = Data::Local::PlayerData::Instance()) player->m_Data->m_FinishHighScore = -1;
    // The callback captures nothing, so it does not depend on this object still existing when the
    // delay ends.
    Core::Utilities::Utilities::DelayedCall(kCompleteDelay, [] {
        // Only a level still being played completes; a debug button may have ended it already.
        if (Managers::GameManager::IsPlaying()) Managers::GameManager::Instance()->CompleteLevel();
    });
    if (rt::FeedbackPlayer* feedbacks = m_ShowFeedbacks.get()) feedbacks->play();
}

}  // namespace Vantorel::Game
