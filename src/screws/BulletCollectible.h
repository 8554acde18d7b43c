#pragma once
// A block held down by screws. Each bullet pops one screw out (the loosened pieces drop and
// the bullet marker on top sinks a level); once the last screw is out every bullet adds its
// value to the block's. The runner reaching a free block with a positive value sends it along
// the side conveyor, forward to the reward area, which later flies it to the gun.
//
// Screws and joints share indices 0..7, two per layer from the top layer down; with c screws
// in, indices 8 - c .. 7 are in play and go in ascending order.

#include <cstdint>
#include <vector>

#include "interactables/Interactable.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "screws/CollectiblePiece.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel {

class BulletCollectible : public RunnerGenerator::Interactable {
public:
    static constexpr int kScrews = 8;
    static constexpr int kLayers = 4;
    static constexpr float kScrewOutDuration = 0.4f;
    static constexpr float kScrewOutDepth = 1.7f;
    static constexpr float kJointReleaseDelay = 0.15f;
    static constexpr float kDropBulletDuration = 0.2f;
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kWeaponFlightTime = 2.0f;
    static constexpr float kHolderScale = 1.07514f;
    // Where the side conveyor runs, in the track layout's world coordinates, and its push.
    static constexpr float kConveyorX = -6.35f;
    static constexpr float kConveyorY = 0.35f;
    static constexpr float kConveyorAhead = 13.0f;
    static constexpr float kConveyorForce = 40.0f;

    rt::Ref<Data::ScrewColorPreset> m_Preset;
    rt::Ref<rt::TextLabel> m_ValueText;
    rt::Ref<rt::Object> m_Rocket;
    rt::Ref<rt::MeshRenderer> m_MeshRenderer;
    rt::Ref<rt::FeedbackPlayer> m_SimulationFeedback;
    rt::Ref<rt::FeedbackPlayer> m_TakeRewardFeedback;
    rt::Ref<rt::Object> m_BulletParent;
    rt::Ref<rt::Object> m_BulletHolder;
    std::vector<rt::Ref<rt::Object>> m_Obstacles;          // 4, bottom up
    std::vector<rt::Ref<rt::Object>> m_BulletSpawnPoints;  // 5: index = layers still screwed
    std::vector<rt::Ref<rt::HingeJoint>> m_PieceJoints;    // 8, as m_Screws
    std::vector<rt::Ref<CollectiblePiece>> m_Pieces;
    std::vector<rt::Ref<rt::Object>> m_Platform;
    std::vector<rt::Ref<rt::Object>> m_Fractures;
    std::vector<rt::Ref<rt::Object>> m_Screws;  // 8
    float m_Value = 0.0f;
    float m_AddValue = 0.0f;
    std::int32_t m_ObstacleHitCount = 0;

    // Run-time.
    bool goWeaponTarget = false;  // set by the reward area
    rt::Ref<rt::Object> weaponTarget;
    int hitCount = 0;
    int whichScrew = 0;
    bool runnerStarted = false;
    bool takeReward = false;
    int currentTargetY = 0;
    // Hits whose release has not run yet; each later hit takes the next screw.
    int pendingScrews = 0;

    void on_started() override;
    void on_frame() override;

    void Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) override;
    void OnInteraction(rt::Collider& _collider) override;

    void SetupObstacles();
    void CheckColor();
    void CheckColorScrew(float _value, rt::MeshRenderer* _meshRenderer);
    void CheckPieces();
    void IncreaseValue(float _value);
    void StopConveyor();
    void GoSimulationTarget(rt::Object* _target);

    rt::Routine IE_GoConveyor();
    rt::Routine IE_GoSimulationTarget(rt::Ref<rt::Object> _target);
    rt::Routine IE_GoWeaponTarget();
    rt::Routine IE_ScrewOut(rt::Ref<rt::Object> _target);
    rt::Routine IE_DropBullet(rt::Ref<rt::Object> _point);

    static void Reflect(rt::Fields<BulletCollectible>& f);

private:
    void UpdateText();
    void ReleaseScrew();
};

}  // namespace Vantorel
