#pragma once
// The runner's gun. Owns the shot data, the weapon forms chosen by the year, the bullet-value
// sequence and the shot step the firing animation calls once per cycle; holds the targets,
// pools and feedback lists other pieces share. Everyone reaches it through the level
// manager's runner (Runner::GetShooter).
//
// It has no timer: the current form's firing animation runs with its speed parameter at the
// fire rate, so shots come once per (cycle length / m_FireRate).

#include <cstdint>
#include <vector>

#include "core/EventParams.h"
#include "core/GunUpgradeFeedbacks.h"
#include "core/ObjectPooler.h"
#include "core/Pooler.h"
#include "data/Incremental/IncrementalProperty.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "shooting/EvolveData.h"
#include "shooting/ShootData.h"

namespace Vantorel::Game {
class BackScrews;
}

namespace Vantorel::RunnerGenerator {

class RunnerShooterController : public rt::Component, public UI::IGunUpgradeFeedbacks {
public:
    // How far the back-screw holder moves per shot, and over how long.
    static constexpr float kBackStep = 0.8066f;
    static constexpr float kBackStepDuration = 0.3f;
    // How long a weapon change keeps the gun from firing.
    static constexpr float kChangeWeaponPause = 0.4f;

    bool m_EvolveActive = true;
    std::vector<EvolveData> m_EvolveDataList;
    rt::Ref<rt::Object> m_Container;
    rt::Ref<rt::Object> m_WeaponContainer;
    rt::Ref<rt::Object> m_RangeWall;
    rt::Ref<rt::Object> m_BackBulletsHolder;
    rt::Ref<rt::Object> m_ScrewsHolder;
    rt::Ref<rt::Object> m_RewardsTarget;
    rt::Ref<rt::Object> m_RewardsGrinderTarget;
    rt::Ref<Plugins::Pool::ObjectPooler> m_RewardTextPooler;
    rt::Ref<Plugins::Pool::ObjectPooler> m_RewardTextPoolerGrinder;
    rt::Ref<Managers::Pooler> m_BulletPooler;
    rt::Ref<rt::FeedbackPlayer> m_ShowFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_HideFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_ShootFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_ChangeWeaponFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_TakeRewardFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_TakeRewardGrinderFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_UpgradeDamageFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_UpgradeFireRateFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_UpgradeRangeFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_UpgradeEvolveFeedbacks;
    bool m_AllowShoot = true;
    ShootData m_ShootData;
    std::vector<rt::Ref<Game::BackScrews>> m_BackScrews;  // each back screw adds itself
    std::vector<float> m_BulletValues{1.0f};
    std::vector<rt::Ref<rt::Object>> m_Targets;

    // Run-time.
    EvolveData* m_CurrentEvolveData = nullptr;
    EvolveData* m_NextEvolveData = nullptr;
    int currentShooterIndex = 0;
    int nextShooterIndex = 0;
    int shootCount = 0;
    int bulletValueIndex = 0;

    void on_enabled() override;
    void on_disabled() override;
    void on_started() override;
    void on_frame() override;

    // Playing, and no weapon change holds the gun.
    bool CanFire() const;
    void Shoot();
    void Show();
    void Hide();
    void Setup();
    void CheckEvolve();
    void UpdateShotData();
    void UpdateBackCursors();
    void UpdateBulletValues();

    EvolveData* GetCurrentEvolveData();
    EvolveData* GetNextEvolveData();
    BaseShooter* GetCurrentShooter();
    BaseShooter* GetNextShooter();

    void OnLevelSetupEnd(const Managers::EventParams* _params);
    void OnPropertyUpgraded(const std::string& _propertyId,
                            const IncrementalIdle::IncrementalValue& _value);

    rt::FeedbackPlayer* GetUpgradeFeedbacks(Upgrade _upgrade) override;

    static void Reflect(rt::Fields<RunnerShooterController>& f);

private:
    rt::Routine IE_Bullets();
    rt::Routine IE_ChangeWeapon(EvolveData* evolveData);

    int m_UpgradeListener = 0;  // id in the incremental manager's notification; 0: none
};

}  // namespace Vantorel::RunnerGenerator
