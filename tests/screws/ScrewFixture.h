/*
 * Builds gates, blocks, screws and hanging pieces in code and wires them to a gun whose pay-outs
 * can be read back. SetUp prepares the gun first: reward target, label pool, feedback counter and
 * a bullet sequence holding only 1. MakeBlock and MakeSpecialGate then assemble a piece from
 * MakeScrew and MakeHangingPiece and share the colour preset. The order in which screws and hinges
 * enter their lists decides which hinge a screw holds, so it must be kept when the layout changes.
 * The tests activate what they get, hit it or walk through it, let time pass with Seconds, and
 * read the gun's values, the counters and ShownLabels.
 */
#pragma once
// Screwed blocks and special gates built in code on the game's real types, in a level whose
// gun has a reward target (with its text point), a reward-text pool and counted reward
// feedback. Layers, pieces and screws are laid out as the shipped templates lay them out.

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPooler.h"
#include "interactables/LevelPieceFixture.h"
#include "screws/BulletCollectible.h"
#include "screws/RewardScrewText.h"
#include "screws/ScrewColorPreset.h"
#include "screws/SpecialGate.h"

namespace screws_tests {

using interactables_tests::GameState;
using Vantorel::BulletCollectible;
using Vantorel::CollectiblePiece;
using Vantorel::SpecialGatePiece;
using Vantorel::Data::ScrewColorPreset;
using Vantorel::Game::SpecialGate;

inline constexpr float kFrame = testing_support::TestEngine::kFrame;

// Ten bands from 1 up; colour i has red i / 10.
inline void FillBands(ScrewColorPreset& _preset) {
    // The thresholds rise and share their index with the colours: 12 is at index 5, whose colour
    // has red 0.5.
    _preset.m_ColorTrigger = {1, 2, 3, 5, 8, 12, 20, 35, 60, 100};
    // Without the clear, filling the same preset twice would leave twenty colours for ten
    // thresholds.
    _preset.m_CursorColors.clear();
    for (int i = 0; i < 10; ++i) _preset.m_CursorColors.push_back(rt::Color{i / 10.0f, 0.5f, 1, 1});
    // Every band has green 0.5 and blue 1, so this colour cannot be mistaken for one of them.
    _preset.m_NegativeColor = {1, 0, 0, 1};
}

// Reads the renderer's own property block. A null renderer gives null, so check the result before
// using it.
inline const rt::Color* BaseColor(const rt::MeshRenderer* _renderer) {
    return _renderer ? _renderer->property_block().find_color(rt::kBaseColor) : nullptr;
}

class ScrewFixture : public interactables_tests::LevelPieceFixture {
protected:
    void SetUp() override {
        // The base must run first, because the lines below hang their objects on m_Gun.
        LevelPieceFixture::SetUp();
        m_Colors = Engine().assets().create<ScrewColorPreset>("TestScrewColors");
        FillBands(*m_Colors);
        rt::Object* gun = &m_Gun->object();
        rt::Object* target = rt::Object::create("RewardsTarget", *gun);
        target->transform().set_local_position({0, 1.5f, 0});
        rt::Object* point = rt::Object::create("TextPoint", *target);
        // The offsets add up: 1.5 for the target and 0.5 here put the point 2 above the gun's
        // origin, in the gun's space. It is the target's first child, and tests find it as
        // child(0).
        point->transform().set_local_position({0, 0.5f, 0});
        m_Gun->m_RewardsTarget = target;

        m_LabelPrototype = rt::Object::create("RewardText");
        // The prototype is inactive so that it does not show as a label itself. ShownLabels tells
        // shown labels from waiting ones by the same active flag.
        m_LabelPrototype->set_active(false);
        m_LabelPrototype->add_component<rt::TextLabel>();
        m_LabelPrototype->add_component<Vantorel::Game::RewardScrewText>();
        auto* pool = rt::Object::create("RewardTexts")
                         ->add_component<Vantorel::Plugins::Pool::ObjectPooler>();
        pool->ObjectToPool = m_LabelPrototype;
        // Two labels allow two texts to be up at once, as when +12 and +20 follow each other 0.2 s
        // apart.
        pool->PoolSize = 2;
        m_Gun->m_RewardTextPooler = pool;
        m_TakeReward = MakePlayer("TakeReward");
        m_Gun->m_TakeRewardFeedbacks = m_TakeReward.player;
        // A known first entry makes a pay-out easy to see: a gate worth 30 turns {1} into {1, 30}.
        m_Gun->m_BulletValues = {1.0f};
    }

    void Seconds(float _seconds) { m_Engine->seconds(_seconds); }

    // The pooled reward labels that are showing.
    std::vector<rt::TextLabel*> ShownLabels() const {
        // The result follows the order of the pool, not the time of showing. Empty references in
        // the pool are skipped.
        std::vector<rt::TextLabel*> out;
        auto* pool = m_Gun->m_RewardTextPooler.get();
        for (const auto& o : pool->_pooledObjects)
            if (o && o->active_self()) out.push_back(o->get_component<rt::TextLabel>());
        return out;
    }

    // A screw: a kinematic body that spins while it backs out; its first child is its model.
    rt::Object* MakeScrew(rt::Object& _parent, rt::Vec3 _at, const std::string& _name) {
        // The parent matters beyond placement: tests count a screw as popped once it has no
        // parent.
        rt::Object* screw = rt::Object::create(_name, _parent);
        screw->transform().set_local_position(_at);
        auto* body = screw->add_component<rt::Rigidbody>();
        // Being kinematic, the screw is not pulled down by gravity while it is still in place.
        body->set_kinematic(true);
        screw->add_component<rt::SphereCollider>()->set_radius(0.1f);
        screw->add_component<rt::AutoRotation>()->set_enabled(false);
        screw->add_component<rt::FeedbackPlayer>();
        rt::Object::create("Model", *screw)->add_component<rt::MeshRenderer>();
        return screw;
    }

    // A loose piece: a dynamic body held by `_joints` hinges to the world.
    rt::Object* MakeHangingPiece(rt::Object& _parent, rt::Vec3 _at, int _joints,
                                 std::vector<rt::HingeJoint*>& _out) {
        // The body is left dynamic, so only the hinges hold the piece up, and it can fall once the
        // last one is gone.
        rt::Object* piece = rt::Object::create("Piece", _parent);
        piece->transform().set_local_position(_at);
        piece->add_component<rt::Rigidbody>();
        piece->add_component<rt::BoxCollider>()->set_size({0.1f, 0.1f, 0.1f});
        for (int j = 0; j < _joints; ++j) {
            auto* hinge = piece->add_component<rt::HingeJoint>();
            hinge->axis = {1, 0, 0};
            hinge->use_limits = true;
            // Hinges are appended and _out is not cleared, so pass an empty list to get this
            // piece's hinges alone.
            _out.push_back(hinge);
        }
        return piece;
    }

    // Plain pointers into what MakeBlock built. The counters behind pieceDrops belong to the
    // fixture, so read them only while it lives; entry 0 is layer 1.
    struct Block {
        BulletCollectible* block = nullptr;
        rt::Object* rocket = nullptr;
        rt::Object* cargo = nullptr;
        std::vector<int*> pieceDrops;  // plays of each piece's drop feedback
    };

    // A block of `_count` screws at a place, inactive until activated: a pedestal (the
    // rocket) carrying the cargo (body, label, marker, five spawn points one apart from
    // y = 1, four layers of a piece, its intact look, two fragments and two screws).
    Block MakeBlock(int _count, rt::Vec3 _at = {}, float _addValue = 4.0f) {
        Block out;
        BulletCollectible* b = MakePiece<BulletCollectible>(_at, "Block");
        out.block = b;
        rt::Object& o = b->object();
        o.set_tag("BulletCollectible");
        rt::Rigidbody* body = o.add_component<rt::Rigidbody>();
        body->set_use_gravity(false);
        body->set_drag(3.0f);
        auto* trigger = o.get_component<rt::BoxCollider>();
        // With its centre at y = 1, a box 2 high reaches from the block's base at 0 up to 2.
        trigger->set_size({1.6f, 2.0f, 1.2f});
        trigger->set_center({0, 1, 0});
        b->m_Preset = m_Colors;
        // _count goes only into this field. All four layers and eight screws are built whatever it
        // is, and the block itself has to show the ones it needs.
        b->m_ObstacleHitCount = _count;
        b->m_AddValue = _addValue;
        b->m_Value = 99.0f;  // authored; replaced at play start
        b->m_InteractionFeedback = MakePlayer("BlockTouch").player;
        out.rocket = rt::Object::create("Rocket", o);
        out.cargo = rt::Object::create("Cargo", *out.rocket);
        b->m_Rocket = out.rocket;
        b->m_MeshRenderer = rt::Object::create("Body", *out.cargo)->add_component<rt::MeshRenderer>();
        b->m_ValueText = rt::Object::create("Value", *out.cargo)->add_component<rt::TextLabel>();
        rt::Object* holder = rt::Object::create("Holder", *out.cargo);
        b->m_BulletHolder = holder;
        b->m_BulletParent = rt::Object::create("Marker", *holder);
        for (int k = 0; k <= 4; ++k) {
            rt::Object* point = rt::Object::create("Spawn" + std::to_string(k), *out.cargo);
            point->transform().set_local_position({0, 1.0f + k, 0});
            b->m_BulletSpawnPoints.emplace_back(point);
        }
        // Sized in advance because the loop below fills the slots from the back: layer 1 writes 6
        // and 7, layer 4 writes 0 and 1.
        b->m_Screws.resize(8);
        b->m_PieceJoints.resize(8);
        for (int k = 1; k <= 4; ++k) {
            rt::Object* layer = rt::Object::create("Layer" + std::to_string(k), *out.cargo);
            layer->set_active(false);
            layer->transform().set_local_position({0, 0.5f + k, 0});
            b->m_Obstacles.emplace_back(layer);
            // A fresh list for each layer, so joints[0] and joints[1] are the two hinges of this
            // layer's piece.
            std::vector<rt::HingeJoint*> joints;
            rt::Object* piece = MakeHangingPiece(*layer, {}, 2, joints);
            b->m_Pieces.emplace_back(piece->add_component<CollectiblePiece>());
            interactables_tests::Counted drop = {piece->add_component<rt::FeedbackPlayer>(), nullptr};
            // The count lives on the heap because the listener keeps its address after this method
            // returns, and the vector may move its elements as it grows.
            m_PieceCounts.push_back(std::make_unique<int>(0));
            int* plays = m_PieceCounts.back().get();
            drop.player->on_play_started.add_listener([plays] { ++*plays; });
            out.pieceDrops.push_back(plays);
            b->m_Platform.emplace_back(rt::Object::create("Intact", *piece));
            rt::Object* fractures = rt::Object::create("Fractures", *layer);
            // The fragments stay hidden while the intact look is shown.
            fractures->set_active(false);
            for (float x : {-0.4f, 0.4f}) {
                rt::Object* f = rt::Object::create("Fragment", *fractures);
                f->transform().set_local_position({x, 0, 0});
                f->add_component<rt::Rigidbody>();
                f->add_component<rt::BoxCollider>()->set_size({0.3f, 0.2f, 0.2f});
            }
            b->m_Fractures.emplace_back(fractures);
            for (int s = 0; s < 2; ++s) {
                // Layer 2 gives 8 - 4 + s, so its screws are 4 and 5. The lowest layer holds the
                // highest numbers, and a block of three screws uses 5, 6 and 7.
                const int index = 8 - 2 * k + s;
                b->m_Screws[static_cast<size_t>(index)] =
                    MakeScrew(*layer, {s == 0 ? -0.6f : 0.6f, 0, -0.6f},
                              "Screw" + std::to_string(index));
                // Screw and hinge share one index, which is how a screw is matched to the hinge it
                // holds: screw 7 goes with the second hinge of layer 1.
                b->m_PieceJoints[static_cast<size_t>(index)] = joints[static_cast<size_t>(s)];
            }
        }
        return out;
    }

    // One piece of a special gate: "+value" or "xvalue", held by `_joints` hinges.
    struct PieceKind {
        bool multiply;
        float value;
        int joints;
    };

    // A special gate of one of the three versions with its pieces, in the order given (their
    // joints follow in that order), `_screws` screws, a reward bullet and counted feedbacks.
    template <class G>
    G* MakeSpecialGate(int _version, std::vector<PieceKind> _pieces, int _screws,
                       float _addValue = 9.0f) {
        // G must match _version: 0 for SpecialGate, 1 for SpecialGateV2, 2 for SpecialGateV3. The
        // caller activates the gate once it is built.
        G* gate = MakePiece<G>({}, "SpecialGate");
        rt::Object& o = gate->object();
        auto* trigger = o.get_component<rt::BoxCollider>();
        trigger->set_size({4.6f, 3.2f, 0.6f});
        trigger->set_center({0, 1.6f, 0});
        gate->m_Preset = m_Colors;
        gate->m_AddValue = _addValue;
        gate->m_ValueText = rt::Object::create("Value", o)->add_component<rt::TextLabel>();
        rt::Object* bullet = rt::Object::create("RewardBullet", o);
        bullet->transform().set_local_position({0, 4, 0});
        rt::Object::create("Model", *bullet)->add_component<rt::MeshRenderer>();
        gate->m_RewardBullet = bullet;
        // These members are replaced on each call, so the counts start afresh and belong to the
        // gate made last.
        m_NoReward = MakePlayer("NoReward");
        m_Interaction = MakePlayer("Interaction");
        m_Finish = MakePlayer("Finish");
        m_Damage = MakePlayer("Damage");
        gate->m_NoRewardFeedbacks = m_NoReward.player;
        gate->m_InteractionFeedbacks = m_Interaction.player;
        gate->m_FinishFeedbacks = m_Finish.player;
        gate->m_DamageFeedbacks = m_Damage.player;
        float x = -1.0f;
        for (const PieceKind& spec : _pieces) {
            std::vector<rt::HingeJoint*> joints;
            rt::Object* p = MakeHangingPiece(o, {x, 1.5f, 0}, spec.joints, joints);
            x += 1.0f;
            // Hinges are listed piece by piece. Two pieces of two hinges give a0, a1, b0, b1, so a
            // screw holding two hinges frees a whole piece, while a screw holding one needs a
            // partner.
            for (rt::HingeJoint* j : joints) gate->m_PieceJoints.emplace_back(j);
            auto* piece = p->add_component<SpecialGatePiece>();
            p->add_component<rt::FeedbackPlayer>();
            piece->m_WhichVersion = _version;
            // Only the reference for the piece's own version is set. For versions 1 and 2 the cast
            // gives null if G is a different type.
            if (_version == 0) piece->m_SpecialGate.reset(gate);
            if (_version == 1) piece->m_SpecialGateV2.reset(dynamic_cast<Vantorel::Game::SpecialGateV2*>(gate));
            if (_version == 2) piece->m_SpecialGateV3.reset(dynamic_cast<Vantorel::Game::SpecialGateV3*>(gate));
            piece->m_Multiply = spec.multiply;
            piece->m_Value = spec.value;
            piece->m_ValueText = rt::Object::create("Label", *p)->add_component<rt::TextLabel>();
            rt::Object* reward = rt::Object::create("RewardText", *p);
            piece->m_RewardText = reward->add_component<rt::TextLabel>();
            reward->add_component<rt::FeedbackPlayer>();
            // The list order is the order given by the caller, which with one hinge to a piece is
            // also the order of dropping. It changes the result: 10 with +5 then x2 ends at 30,
            // the other way round at 25.
            gate->m_Pieces.emplace_back(piece);
        }
        for (int s = 0; s < _screws; ++s)
            gate->m_Screws.emplace_back(MakeScrew(o, {-1.5f + s, 2.8f, -0.3f}, "Screw" + std::to_string(s)));
        return gate;
    }

    ScrewColorPreset* m_Colors = nullptr;
    rt::Object* m_LabelPrototype = nullptr;
    interactables_tests::Counted m_TakeReward, m_NoReward, m_Interaction, m_Finish, m_Damage;

private:
    // Owns the drop counters of all blocks made in a test, so the pointers in the listeners and in
    // Block::pieceDrops stay valid when another block is added.
    std::vector<std::unique_ptr<int>> m_PieceCounts;
};

}  // namespace screws_tests
