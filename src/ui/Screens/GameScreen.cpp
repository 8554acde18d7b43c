/*
 * Ties the play screen to the level's events and handles coin bursts and debug buttons. Enabling
 * hands over the tip point and registers the show, hide and coin listeners; disabling removes the
 * listeners only. Coin events go to OnCollectMoney, while the button handlers call the player data
 * or the game manager and do nothing when that instance is absent.
 */
#include "ui/Screens/GameScreen.h"

#include "core/Events.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "shooting/FracturesUIManager.h"

namespace Vantorel::UI {

using Data::Local::PlayerData;
using Managers::EventManager;
using Managers::GameManager;

namespace {

// Used for both adding and removing, so the two calls name the same object and method.
Managers::Listener CollectMoneyListener(GameScreen* _screen) {
    return Managers::Listener(_screen, &GameScreen::OnCollectMoney);
}

}  // namespace

void GameScreen::on_enabled() {
    // Evolve-block fragments in the level scene fly to this point.
    Game::FracturesUIManager::SetTipPoint(m_TipPoint.get());
    StartListeningShowHide(Events::PlayStart, Events::PlayEnd);
    EventManager::StartListening(Events::OnCollectMoney, CollectMoneyListener(this));
}

void GameScreen::on_disabled() {
    StopListeningShowHide(Events::PlayStart, Events::PlayEnd);
    EventManager::StopListening(Events::OnCollectMoney, CollectMoneyListener(this));
}

void GameScreen::OnCollectMoney(const Managers::EventParams* _params) {
    const bool* active = _params ? _params->Get<bool>(Events::Keys::IsUIEffectActive) : nullptr;
    // A missing flag counts as false: the burst plays only when the event asks for it.
    if (!active || !*active) return;
    rt::UiParticleEmitter* emitter = m_MoneyParticle.get();
    if (!emitter) return;
    const rt::Ref<rt::Object>* from =
        _params->Get<rt::Ref<rt::Object>>(Events::Keys::UIEffectStartTransform);
    // The target is set just for the play() call and cleared right after it, so the emitter is not
    // left following this event's object when it is next played.
    emitter->set_follow_target(from ? from->get() : nullptr);
    emitter->play();
    emitter->clear_follow_target();
}

void GameScreen::OnClickIncreaseCoin() {
    if (PlayerData* player = PlayerData::Instance())
        player->IncreaseInGameCoin(10, "debug_console", false, {});
}

void GameScreen::OnClickDecreaseCoin() {
    if (PlayerData* player = PlayerData::Instance())
        player->DecreaseInGameCoin(10, "debug_console");
}

void GameScreen::OnClickFinishLevel() {
    if (GameManager* game = GameManager::Instance()) game->FinishLevel();
}

void GameScreen::OnClickCompleteLevel() {
    if (GameManager* game = GameManager::Instance()) {
        // FinishLevel comes first, as in OnClickFailLevel; the two handlers differ only in the
        // outcome call that follows.
        game->FinishLevel();
        game->CompleteLevel();
    }
}

void GameScreen::OnClickFailLevel() {
    if (GameManager* game = GameManager::Instance()) {
        game->FinishLevel();
        game->FailLevel();
    }
}

void GameScreen::Reflect(rt::Fields<GameScreen>& f) {
    f.include<Screen<GameScreen>>();
    f.field("m_MoneyParticle", &GameScreen::m_MoneyParticle);
    f.field("m_TipPoint", &GameScreen::m_TipPoint);
    f.method("OnClickIncreaseCoin", &GameScreen::OnClickIncreaseCoin);
    f.method("OnClickDecreaseCoin", &GameScreen::OnClickDecreaseCoin);
    f.method("OnClickFinishLevel", &GameScreen::OnClickFinishLevel);
    f.method("OnClickCompleteLevel", &GameScreen::OnClickCompleteLevel);
    f.method("OnClickFailLevel", &GameScreen::OnClickFailLevel);
}

}  // namespace Vantorel::UI
