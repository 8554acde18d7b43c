#pragma once
// Gates whose reward pieces ("+5", "x2") hang on hinge joints held by screws. Each bullet
// shoots one screw out; its joints go, and every piece left hanging on nothing drops and adds
// to (or multiplies) the gate's value. When the runner passes, or once the last piece has
// dropped, the reward bullet flies into the gun and the value joins its bullet-value sequence.
//
// The three versions differ only in how many joints one screw holds and where a screw flies:
// SpecialGate two joints and toward the runner, SpecialGateV2 and SpecialGateV3 one joint and
// into the gate.

#include <cstdint>
#include <vector>

#include "core/ObjectPooler.h"
#include "interactables/Gates/Gate.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel {
class SpecialGatePiece;
}

namespace Vantorel::Game {

class SpecialGate : public RunnerGenerator::Gate {
public:
    static constexpr float kReleaseDelay = 0.15f;
    static constexpr float kFirstCheck = 0.12f;
    static constexpr float kSecondCheck = 0.34f;
    static constexpr float kFinishDelay = 0.35f;
    static constexpr float kScrewOutDuration = 0.4f;
    static constexpr float kRewardFlight = 0.5f;

    rt::Ref<rt::TextLabel> m_ValueText;
    std::vector<rt::Ref<SpecialGatePiece>> m_Pieces;
    std::vector<rt::Ref<rt::HingeJoint>> m_PieceJoints;
    std::vector<rt::Ref<rt::Object>> m_Screws;
    rt::Ref<Data::ScrewColorPreset> m_Preset;
    rt::Ref<rt::FeedbackPlayer> m_FinishFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_NoRewardFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_InteractionFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_DamageFeedbacks;
    rt::Ref<rt::Object> m_RewardBullet;
    float m_AddValue = 0.0f;
    float m_Value = 0.0f;

    // Run-time.
    rt::Ref<Plugins::Pool::ObjectPooler> m_TextPooler;
    int hitCount = 0;
    int whichScrew = 0;
    bool isFinish = false;
    bool runnerStarted = false;
    rt::Ref<rt::Object> weaponTarget;
    // Hits whose release has not run yet; each later hit takes the next screw.
    int pendingScrews = 0;

    void on_started() override;
    void on_frame() override;

    void Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) override;
    void OnInteraction(rt::Collider& _collider) override;

    virtual void UpdateGateElements();
    void CheckReward();
    void CheckColor(float _value, rt::MeshRenderer* _meshRenderer);
    void CheckColorBullet(float _value, rt::MeshRenderer* _meshRenderer);
    void CheckColorText(rt::TextLabel* _text, float _value);

    rt::Routine IE_ScrewOut(rt::Ref<rt::Object> _target);
    rt::Routine IE_GoWeaponTarget();

    // What tells the versions apart.
    virtual int JointsPerScrew() const { return 2; }
    virtual float ScrewOutDepth() const { return -1.7f; }

    static void Reflect(rt::Fields<SpecialGate>& f);

protected:
    rt::MeshRenderer* RewardBulletRenderer() const;
    void ReleaseScrew();
    void Finish();
};

class SpecialGateV2 : public SpecialGate {
public:
    int JointsPerScrew() const override { return 1; }
    float ScrewOutDepth() const override { return 1.0f; }

    static void Reflect(rt::Fields<SpecialGateV2>& f) { f.include<SpecialGate>(); }
};

class SpecialGateV3 : public SpecialGateV2 {
public:
    static void Reflect(rt::Fields<SpecialGateV3>& f) { f.include<SpecialGateV2>(); }
};

}  // namespace Vantorel::Game

namespace Vantorel {

// One reward piece of a special gate: "+5" adds to the gate's value when it drops, "x2"
// multiplies it.
class SpecialGatePiece : public rt::Component {
public:
    rt::Ref<rt::TextLabel> m_ValueText;
    rt::Ref<Game::SpecialGate> m_SpecialGate;
    rt::Ref<Game::SpecialGateV2> m_SpecialGateV2;
    rt::Ref<Game::SpecialGateV3> m_SpecialGateV3;
    std::int32_t m_WhichVersion = 0;  // 0, 1, 2: which of the three gates owns it
    rt::Ref<rt::TextLabel> m_RewardText;
    bool m_Multiply = false;
    float m_Value = 0.0f;

    void on_started() override;

    void SetText();
    void IncreaseValue();

    static void Reflect(rt::Fields<SpecialGatePiece>& f) {
        f.field("m_ValueText", &SpecialGatePiece::m_ValueText);
        f.field("m_SpecialGate", &SpecialGatePiece::m_SpecialGate);
        f.field("m_SpecialGateV2", &SpecialGatePiece::m_SpecialGateV2);
        f.field("m_SpecialGateV3", &SpecialGatePiece::m_SpecialGateV3);
        f.field("m_WhichVersion", &SpecialGatePiece::m_WhichVersion);
        f.field("m_RewardText", &SpecialGatePiece::m_RewardText);
        f.field("m_Multiply", &SpecialGatePiece::m_Multiply);
        f.field("m_Value", &SpecialGatePiece::m_Value);
    }
};

}  // namespace Vantorel
