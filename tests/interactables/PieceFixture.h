#pragma once
// Track pieces built in code on the real game's types: a piece on layer "Interactable" with a
// trigger box, that takes colliders tagged "Runner" on layer "Runner", and counted feedback
// players. Pieces are built inactive so modules read their settings when they wake.

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "interactables/Interactable.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ContentBuilder.h"
#include "shooting/Bullet.h"
#include "support/GameFixture.h"

namespace interactables_tests {

using Vantorel::RunnerGenerator::Bullet;
using Vantorel::RunnerGenerator::Interactable;
using PieceState = Interactable::State;

struct Counted {
    rt::FeedbackPlayer* player = nullptr;
    int* plays = nullptr;
};

class PieceFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        rt::Object::create("Bus")->add_component<Vantorel::Managers::EventManager>();
    }

    // An inactive piece at a position; activate it with set_active(true) once set up.
    template <class T = Interactable>
    T* MakePiece(rt::Vec3 _position = {}, const std::string& _name = "Piece") {
        rt::Object* o = rt::Object::create(_name);
        o->set_active(false);
        o->set_layer(rt::layer_from_name("Interactable"));
        o->transform().set_position(_position);
        auto* trigger = o->add_component<rt::BoxCollider>();
        trigger->set_trigger(true);
        auto* piece = o->add_component<T>();
        piece->m_InteractionLayers = rt::layer_mask({"Runner"});
        piece->m_InteractionTags = {"Runner"};
        piece->m_Colliders.emplace_back(trigger);
        return piece;
    }

    // A collider on its own object with that layer and tag.
    rt::Collider& MakeOther(const std::string& _layer, const std::string& _tag,
                            const std::string& _name = "Other") {
        rt::Object* o = rt::Object::create(_name);
        o->set_layer(rt::layer_from_name(_layer));
        o->set_tag(_tag);
        return *o->add_component<rt::BoxCollider>();
    }
    rt::Collider& RunnerCollider() { return MakeOther("Runner", "Runner", "Runner"); }

    // A feedback player whose plays are counted; on its own object, or under a parent.
    Counted MakePlayer(const std::string& _name, rt::Object* _parent = nullptr) {
        rt::Object* o = _parent ? rt::Object::create(_name, *_parent) : rt::Object::create(_name);
        auto* player = o->add_component<rt::FeedbackPlayer>();
        m_Counts.push_back(std::make_unique<int>(0));
        int* plays = m_Counts.back().get();
        player->on_play_started.add_listener([plays] { ++*plays; });
        return {player, plays};
    }

    Bullet& MakeBullet(float _value) {
        if (!m_Bullet) m_Bullet = rt::Object::create("Bullet")->add_component<Bullet>();
        m_Bullet->m_Value = _value;
        return *m_Bullet;
    }
    void Hit(Interactable& _piece, float _value) {
        _piece.Damage(MakeBullet(_value), _piece.transform().position());
    }

private:
    std::vector<std::unique_ptr<int>> m_Counts;
    Bullet* m_Bullet = nullptr;
};

}  // namespace interactables_tests
