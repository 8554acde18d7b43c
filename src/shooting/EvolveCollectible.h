#pragma once
// The evolve block: seven layers with health pierced by a long screw. Bullets wear the front
// layer down and turn the screw; a layer whose health is gone throws its screw out, shatters
// (its fragments fly to the weapon slider) and 1.45 s later raises the gun's year by its
// reward. Damage beyond a layer's health carries over into the next ones.

#include <vector>

#include "core/Pooler.h"
#include "interactables/Interactable.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "screws/ScrewColorPreset.h"
#include "shooting/EvolveCollectibleLayer.h"
#include "shooting/FracturesUIManager.h"

namespace Vantorel::Game {

class EvolveCollectible : public RunnerGenerator::Interactable {
public:
    // The fixed bound of layers and of the pierce count.
    static constexpr int kMaxLayers = 7;
    static constexpr int kFragmentsPushed = 12;
    static constexpr float kYearDelay = 1.45f;
    static constexpr float kScrewTurnTime = 0.33f;
    static constexpr float kScrewTurnDegrees = 30.0f;
    static constexpr float kScrewRise = 0.15f;
    static constexpr float kScrewTopY = 2.7f;
    static constexpr float kColliderStep = 1.143676f;
    static constexpr float kLayerDepth = 1.17f;
    static constexpr float kThrownScrewLife = 3.0f;

    rt::Ref<Data::ScrewColorPreset> m_Preset;
    std::vector<rt::Ref<rt::Object>> m_Layers;
    std::vector<rt::Ref<rt::Object>> m_FractureLayers;
    rt::Ref<Managers::Pooler> m_ScrewPooler;
    rt::Ref<rt::TextLabel> m_HealthText;
    rt::Ref<rt::FeedbackPlayer> m_DamageFeedbacks;
    rt::Ref<rt::Object> targetParent;
    rt::Ref<FracturesUIManager> m_FractureManager;
    rt::Ref<rt::Object> currentScrew;
    std::vector<float> m_Healths;
    std::vector<float> m_EvolveReward;

    // Run-time.
    rt::Ref<rt::Object> stuckBullet;
    int layerCount = 0;
    int whichLayer = 0;
    float totalHealth = 0.0f;
    bool runnerStarted = false;
    float extraDamage = 0.0f;
    int screwLongDistance = 0;
    float currenyDamage = 0.0f;
    bool interacted = false;

    void on_started() override;
    void on_frame() override;

    void OnInteraction(rt::Collider& _collider) override;
    void Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) override;
    void BreakLayer();
    void CheckColor(float m_Value, rt::MeshRenderer* m_MeshRenderer);

    // The health left in layer i (0 for a layer the block lacks).
    float LayerHealth(int _index) const;

    static void Reflect(rt::Fields<EvolveCollectible>& f);

private:
    rt::Routine IE_ScrewOut(rt::Ref<rt::Object> target);
    rt::Routine IE_ScrewTurn(rt::Ref<rt::Object> target);
    EvolveCollectibleLayer* Layer(int _index) const;
    void ShowHealth();

    // The current layer's screw is already flying out: later hits add to the carry only.
    bool screwLeaving = false;
};

}  // namespace Vantorel::Game
