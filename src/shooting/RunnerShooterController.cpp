/*
 * Turns the year and the upgrade values into a firing weapon. Level setup and upgrade notices pull
 * damage, fire rate, range and year into m_ShootData; on_frame then compares the year with the
 * forms' trigger values and starts a weapon change when another form is due. Shoot hands that same
 * record to the shooter found through currentShooterIndex. m_AllowShoot is the shared gate: Show
 * and the end of a weapon change open it, Hide and the start of one close it.
 */
#include "shooting/RunnerShooterController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "screws/BackScrews.h"
#include "shooting/BaseShooter.h"

namespace Vantorel::RunnerGenerator {

using IncrementalIdle::IncrementalManager;
using Managers::EventManager;
using Managers::EventParams;
using Managers::GameManager;
using Managers::Listener;

namespace {

// Without a game manager the state reads as Initializing, so CanFire refuses and a weapon change
// plays no feedback.
GameManager::State GameState() {
    GameManager* game = GameManager::Instance();
    return game ? game->m_State : GameManager::State::Initializing;
}

}  // namespace

void RunnerShooterController::Reflect(rt::Fields<RunnerShooterController>& f) {
    f.field("m_EvolveActive", &RunnerShooterController::m_EvolveActive);
    f.field("m_EvolveDataList", &RunnerShooterController::m_EvolveDataList);
    f.field("m_Container", &RunnerShooterController::m_Container);
    f.field("m_WeaponContainer", &RunnerShooterController::m_WeaponContainer);
    f.field("m_RangeWall", &RunnerShooterController::m_RangeWall);
    f.field("m_BackBulletsHolder", &RunnerShooterController::m_BackBulletsHolder);
    f.field("m_ScrewsHolder", &RunnerShooterController::m_ScrewsHolder);
    f.field("m_RewardsTarget", &RunnerShooterController::m_RewardsTarget);
    f.field("m_RewardsGrinderTarget", &RunnerShooterController::m_RewardsGrinderTarget);
    f.field("m_RewardTextPooler", &RunnerShooterController::m_RewardTextPooler);
    f.field("m_RewardTextPoolerGrinder", &RunnerShooterController::m_RewardTextPoolerGrinder);
    f.field("m_BulletPooler", &RunnerShooterController::m_BulletPooler);
    f.field("m_ShowFeedbacks", &RunnerShooterController::m_ShowFeedbacks);
    f.field("m_HideFeedbacks", &RunnerShooterController::m_HideFeedbacks);
    f.field("m_ShootFeedbacks", &RunnerShooterController::m_ShootFeedbacks);
    f.field("m_ChangeWeaponFeedbacks", &RunnerShooterController::m_ChangeWeaponFeedbacks);
    f.field("m_TakeRewardFeedbacks", &RunnerShooterController::m_TakeRewardFeedbacks);
    f.field("m_TakeRewardGrinderFeedbacks", &RunnerShooterController::m_TakeRewardGrinderFeedbacks);
    f.field("m_UpgradeDamageFeedbacks", &RunnerShooterController::m_UpgradeDamageFeedbacks);
    f.field("m_UpgradeFireRateFeedbacks", &RunnerShooterController::m_UpgradeFireRateFeedbacks);
    f.field("m_UpgradeRangeFeedbacks", &RunnerShooterController::m_UpgradeRangeFeedbacks);
    f.field("m_UpgradeEvolveFeedbacks", &RunnerShooterController::m_UpgradeEvolveFeedbacks);
    f.field("m_AllowShoot", &RunnerShooterController::m_AllowShoot);
    f.field("m_ShootData", &RunnerShooterController::m_ShootData);
    f.field("m_BulletValues", &RunnerShooterController::m_BulletValues);
    f.field("m_Targets", &RunnerShooterController::m_Targets);
    f.method("Shoot", &RunnerShooterController::Shoot);
    f.method("Show", &RunnerShooterController::Show);
    f.method("Hide", &RunnerShooterController::Hide);
    f.method("UpdateShotData", &RunnerShooterController::UpdateShotData);
}

void RunnerShooterController::on_enabled() {
    if (EventManager::Instance())
        EventManager::StartListening(Events::LevelSetupEnd,
                                     Listener(this, &RunnerShooterController::OnLevelSetupEnd));
    // With no manager at this moment nothing is subscribed, and single upgrades go unnoticed until
    // the next enable.
    if (IncrementalManager* upgrades = IncrementalManager::Instance()) {
        rt::Ref<RunnerShooterController> self(this);
        m_UpgradeListener = upgrades->onPropertyUpgraded.Add(
            [self](const std::string& _id, const IncrementalIdle::IncrementalValue& _value) {
                // The callback holds a Ref instead of a bare this, so a notice that arrives after
                // the gun is gone finds null and does nothing.
                if (RunnerShooterController* gun = self.get()) gun->OnPropertyUpgraded(_id, _value);
            });
    }
}

void RunnerShooterController::on_disabled() {
    if (EventManager::Exists())
        EventManager::StopListening(Events::LevelSetupEnd,
                                    Listener(this, &RunnerShooterController::OnLevelSetupEnd));
    if (m_UpgradeListener != 0) {
        if (IncrementalManager* upgrades = IncrementalManager::Instance())
            upgrades->onPropertyUpgraded.Remove(m_UpgradeListener);
        // Cleared even when the manager is already gone, so a second disable does not try to
        // remove an old id.
        m_UpgradeListener = 0;
    }
}

void RunnerShooterController::on_started() {
    Setup();
}

void RunnerShooterController::Setup() {
    // With evolving on, CheckEvolve picks the form by year; with it off, the first entry is put on
    // here and stays, as CheckEvolve then returns at once.
    if (m_EvolveActive) return;
    if (!m_EvolveDataList.empty()) start_routine(IE_ChangeWeapon(&m_EvolveDataList.front()));
}

void RunnerShooterController::on_frame() {
    CheckEvolve();
    if (rt::Object* wall = m_RangeWall.get()) {
        rt::Vec3 p = wall->transform().local_position();
        // The record gives no notice when it changes, so the wall is compared every frame and
        // moved only on a difference. z is local: the range counts from the wall's parent.
        if (p.z != m_ShootData.m_Range) {
            p.z = m_ShootData.m_Range;
            wall->transform().set_local_position(p);
        }
    }
    Data::Remote::RemoteVariables* remote = Data::Remote::RemoteVariables::Instance();
    if (remote && remote->m_Parameters.m_IsDebug &&
        rt::Engine::current().input().key_down(rt::Key::D))
        m_ShootData.IncreaseFireRate(0.25f);
}

// The last entry whose trigger is reached wins, so m_EvolveDataList must stand in rising order of
// m_TriggerValue. With triggers 0, 10 and 20, a year of 15 leaves found on the second entry; a
// year below every trigger leaves it null and the form unchanged.
void RunnerShooterController::CheckEvolve() {
    if (!m_EvolveActive) return;
    EvolveData* found = nullptr;
    for (EvolveData& entry : m_EvolveDataList)
        if (entry.m_TriggerValue <= m_ShootData.m_Year) found = &entry;
    if (found && found != m_CurrentEvolveData) start_routine(IE_ChangeWeapon(found));
}

// Needs a non-null entry of m_EvolveDataList, since CheckEvolve compares addresses. Everything up
// to the wait runs in one go, so index, pointers and visible form change together.
rt::Routine RunnerShooterController::IE_ChangeWeapon(EvolveData* evolveData) {
    m_AllowShoot = false;
    const int count = static_cast<int>(m_EvolveDataList.size());
    currentShooterIndex = 0;
    for (int i = 0; i < count; ++i) {
        if (m_EvolveDataList[static_cast<size_t>(i)].m_Shooter == evolveData->m_Shooter) {
            currentShooterIndex = i;
            break;
        }
    }
    // The last form is its own successor: with 3 entries and index 2, the 3 is clamped to 2. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    nextShooterIndex = std::clamp(currentShooterIndex + 1, 0, std::max(count - 1, 0));
    // Set before the pause, so CheckEvolve does not start the same change again while it lasts.
    // Both pointers lead into m_EvolveDataList; growing or shrinking that list would leave them
    // dangling.
    m_CurrentEvolveData = evolveData;
    m_NextEvolveData = &m_EvolveDataList[static_cast<size_t>(nextShooterIndex)];
    const GameManager::State state = GameState();
    if (state == GameManager::State::Playing || state == GameManager::State::WaitingTapToPlay) {
        if (rt::FeedbackPlayer* feedback = m_ChangeWeaponFeedbacks.get()) feedback->play();
    }
    if (rt::Object* container = m_WeaponContainer.get()) {
        for (BaseShooter* shooter : container->get_components_in_children<BaseShooter>())
            shooter->object().set_active(false);
    }
    BaseShooter* shooter = evolveData->m_Shooter.get();
    if (shooter) shooter->object().set_active(true);
    // Sent even when the entry's shooter is null, so listeners must check the Ref. It goes out
    // before the pause, while the gun still holds its fire.
    if (EventManager::Instance()) {
        EventParams params;
        params.Set(Events::Keys::Shooter, rt::Ref<rt::Component>(shooter));
        EventManager::TriggerEvent(Events::OnChangeWeapon, params);
    }
    co_await rt::WaitSeconds{kChangeWeaponPause};
    m_AllowShoot = true;
}

bool RunnerShooterController::CanFire() const {
    return GameState() == GameManager::State::Playing && m_AllowShoot;
}

void RunnerShooterController::Shoot() {
    if (!CanFire()) return;
    BaseShooter* shooter = GetCurrentShooter();
    if (!shooter) return;
    shooter->Shoot(m_ShootData);
    // Walks the slots of m_BulletValues and wraps: with 3 values the count goes 1, 2, 0; with one
    // value it is back at 0 after each shot.
    ++shootCount;
    if (shootCount >= static_cast<int>(m_BulletValues.size())) shootCount = 0;
    start_routine(IE_Bullets());
    if (rt::FeedbackPlayer* feedback = m_ShootFeedbacks.get()) feedback->play();
}

rt::Routine RunnerShooterController::IE_Bullets() {
    rt::Object* holder = m_BackBulletsHolder.get();
    if (!holder) co_return;
    // A cursor leaving slot 0 moves to the end of its siblings only 0.05 s later, so the walk
    // sees each cursor once.
    for (int i = 0; i < holder->transform().child_count(); ++i)
        if (auto* cursor = holder->transform().child(i)->object().get_component<Game::BackScrews>())
            cursor->Next();
    // The holder may be destroyed between frames, so it is kept as a Ref and looked up again after
    // each wait.
    rt::Ref<rt::Object> holderRef(holder);
    float timer = 0.0f;
    const float endX = holder->transform().local_position().x + kBackStep;
    while (timer <= 1.0f) {
        rt::Object* h = holderRef.get();
        if (!h) co_return;
        rt::Vec3 p = h->transform().local_position();
        const float fraction = std::clamp(timer, 0.0f, 1.0f);
        // The fraction applies to what is left of the way, not to the whole, so the slide runs
        // ahead of a steady one: at timer 0.5, half of the remaining gap goes in that single
        // frame.
        p.x += (endX - p.x) * fraction;
        h->transform().set_local_position(p);
        timer += rt::Time::delta_time() / kBackStepDuration;
        co_await rt::NextFrame{};
    }
    // The timer seldom lands on exactly 1, so the end is written here: in steps of 0.4 the loop
    // last moves the holder at 0.8 and leaves at 1.2.
    if (rt::Object* h = holderRef.get()) {
        rt::Vec3 p = h->transform().local_position();
        p.x = endX;
        h->transform().set_local_position(p);
    }
}

// A value the manager lacks leaves its field as it is; the others replace what the record has
// gathered so far. m_Spread is not read from the upgrades and stays.
void RunnerShooterController::UpdateShotData() {
    IncrementalManager* upgrades = IncrementalManager::Instance();
    if (!upgrades) return;
    m_ShootData.SetDamage(upgrades->GetCurrentValue("Damage").value_or(m_ShootData.m_Damage));
    m_ShootData.SetFireRate(upgrades->GetCurrentValue("FireRate").value_or(m_ShootData.m_FireRate));
    m_ShootData.SetRange(upgrades->GetCurrentValue("Range").value_or(m_ShootData.m_Range));
    m_ShootData.SetYear(upgrades->GetCurrentValue("Year").value_or(m_ShootData.m_Year));
}

void RunnerShooterController::UpdateBackCursors() {
    for (const rt::Ref<Game::BackScrews>& cursor : m_BackScrews)
        if (Game::BackScrews* c = cursor.get()) c->UpdateValue(m_ShootData.m_Damage);
    // Slot 0 follows the gun's damage; later slots keep their own values.
    if (!m_BulletValues.empty()) m_BulletValues[0] = m_ShootData.m_Damage;
}

void RunnerShooterController::UpdateBulletValues() {
    if (m_BulletValues.empty()) return;
    rt::Object* holder = m_ScrewsHolder.get();
    if (!holder) return;
    const int count = static_cast<int>(m_BulletValues.size());
    // Deals the values out in turn, and bulletValueIndex carries over to the next call. With 3
    // values and 4 children starting at 0, the slots go 0, 1, 2, 0 and the next call begins at 1.
    // A child without a cursor still uses up a turn; the clamp covers a list that has shrunk since
    // the last call.
    for (int i = 0; i < holder->transform().child_count(); ++i) {
        if (auto* cursor = holder->transform().child(i)->object().get_component<Game::BackScrews>())
            cursor->UpdateValue(m_BulletValues[static_cast<size_t>(
                std::clamp(bulletValueIndex, 0, count - 1))]);
        ++bulletValueIndex;
        if (bulletValueIndex >= count) bulletValueIndex = 0;
    }
}

EvolveData* RunnerShooterController::GetCurrentEvolveData() {
    if (currentShooterIndex < 0 || currentShooterIndex >= static_cast<int>(m_EvolveDataList.size()))
        return nullptr;
    return &m_EvolveDataList[static_cast<size_t>(currentShooterIndex)];
}

EvolveData* RunnerShooterController::GetNextEvolveData() {
    if (nextShooterIndex < 0 || nextShooterIndex >= static_cast<int>(m_EvolveDataList.size()))
        return nullptr;
    return &m_EvolveDataList[static_cast<size_t>(nextShooterIndex)];
}

// Goes by the index rather than m_CurrentEvolveData, so before any weapon change it already
// answers with the first entry's shooter.
BaseShooter* RunnerShooterController::GetCurrentShooter() {
    EvolveData* entry = GetCurrentEvolveData();
    return entry ? entry->m_Shooter.get() : nullptr;
}

BaseShooter* RunnerShooterController::GetNextShooter() {
    EvolveData* entry = GetNextEvolveData();
    return entry ? entry->m_Shooter.get() : nullptr;
}

void RunnerShooterController::OnLevelSetupEnd(const EventParams*) {
    UpdateShotData();
    UpdateBackCursors();
}

void RunnerShooterController::OnPropertyUpgraded(const std::string&,
                                                 const IncrementalIdle::IncrementalValue&) {
    // Id and value are ignored: all four numbers are read again, whichever property changed.
    UpdateShotData();
    UpdateBackCursors();
}

// A missing container counts as hidden: Show goes on without one, while Hide returns. Neither sets
// the active flag itself.
void RunnerShooterController::Show() {
    rt::Object* container = m_Container.get();
    if (container && container->active_self()) return;
    m_AllowShoot = true;
    if (rt::FeedbackPlayer* feedback = m_ShowFeedbacks.get()) feedback->play();
}

void RunnerShooterController::Hide() {
    rt::Object* container = m_Container.get();
    if (!container || !container->active_self()) return;
    m_AllowShoot = false;
    if (rt::FeedbackPlayer* feedback = m_HideFeedbacks.get()) feedback->play();
}

rt::FeedbackPlayer* RunnerShooterController::GetUpgradeFeedbacks(Upgrade _upgrade) {
    switch (_upgrade) {
        case Upgrade::Damage:
            return m_UpgradeDamageFeedbacks.get();
        case Upgrade::FireRate:
            return m_UpgradeFireRateFeedbacks.get();
        case Upgrade::Range:
            return m_UpgradeRangeFeedbacks.get();
        case Upgrade::Evolve:
            return m_UpgradeEvolveFeedbacks.get();
    }
    // Reached only by a value outside the four cases; an unassigned feedback gives null as well,
    // so callers must check.
    return nullptr;
}

}  // namespace Vantorel::RunnerGenerator
