#pragma once
// A card filled by shooting it: each hit adds a soldier (the damageable module's hit count,
// so the module must never break the card). The runner's touch, or the first hit once full,
// sends the card flying to the side of the road, where it releases its soldiers one by one.

#include <cstdint>
#include <vector>

#include "core/Pooler.h"
#include "interactables/Interactable.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::RunnerGenerator {

class CollectibleSoldierCard : public Interactable {
public:
    // Where the card flies: this world x, 2 up and 15 along from where it stood.
    static constexpr float kConveyorX = -7.25f;
    // A released soldier is pushed forward this long after it appears.
    static constexpr float kPushDelay = 0.35f;
    // Flight time within this of the duration counts as the duration.
    static constexpr float kTimeTolerance = 1e-5f;

    std::int32_t m_MaxSoldier = 5;
    float m_ConveyorAnimDuration = 0.3f;
    float m_PerSoldierSpawnDelay = 0.1f;
    std::vector<rt::Ref<rt::Image>> m_SilhouetteList;
    std::vector<rt::Ref<rt::Image>> m_FillList;
    rt::Ref<rt::TextLabel> m_InfoText;
    rt::Ref<Managers::Pooler> m_SoldierPooler;
    rt::Ref<rt::FeedbackPlayer> m_FullFeedbacks;
    bool m_isFull = false;

    void on_started() override;

    void UpdateElements();
    void Customize();
    void Fill(float _fillAmount);
    void Full();
    void Collect();
    void OnInteraction(rt::Collider& _collider) override;
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

    rt::Routine IE_GoConveyor();
    rt::Routine IEStartSoldierSpawn();

    // The soldiers on the card: the damageable module's hit count (0 without one).
    std::int32_t Count() const;

    static void Reflect(rt::Fields<CollectibleSoldierCard>& f) {
        f.include<Interactable>();
        f.field("m_MaxSoldier", &CollectibleSoldierCard::m_MaxSoldier);
        f.field("m_ConveyorAnimDuration", &CollectibleSoldierCard::m_ConveyorAnimDuration);
        f.field("m_PerSoldierSpawnDelay", &CollectibleSoldierCard::m_PerSoldierSpawnDelay);
        f.field("m_SilhouetteList", &CollectibleSoldierCard::m_SilhouetteList);
        f.field("m_FillList", &CollectibleSoldierCard::m_FillList);
        f.field("m_InfoText", &CollectibleSoldierCard::m_InfoText);
        f.field("m_SoldierPooler", &CollectibleSoldierCard::m_SoldierPooler);
        f.field("m_FullFeedbacks", &CollectibleSoldierCard::m_FullFeedbacks);
    }
};

}  // namespace Vantorel::RunnerGenerator
