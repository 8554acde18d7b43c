#pragma once
// Pieces in a level as they meet it: a game manager (never booting) whose state the test
// sets, a level manager whose runner carries the gun's shot data and a path follower, and a
// runner collider to walk through pieces. Gates get a preset made here with the default
// records, titled as the shipped one.

#include <string>

#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "interactables/Gates/DefaultGatePreset.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/PieceFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "runner/Runner.h"
#include "shooting/RunnerShooterController.h"
#include "shooting/ShootData.h"

namespace interactables_tests {

using GameState = Vantorel::Managers::GameManager::State;
using Vantorel::Data::DefaultGatePreset;
using Vantorel::Data::GateType;
using Vantorel::RunnerGenerator::GateDefault;
using Vantorel::RunnerGenerator::Runner;
using Vantorel::RunnerGenerator::RunnerShooterController;
using Vantorel::RunnerGenerator::ShootData;

class LevelPieceFixture : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        m_Game = rt::Object::create("Game")->add_component<Vantorel::Managers::GameManager>();
        m_Game->set_enabled(false);  // found by Instance(), never boots
        m_Game->m_State = GameState::WaitingTapToPlay;

        rt::Object* root = rt::Object::create("Runner");
        m_Runner = root->add_component<Runner>();
        m_Follower = root->add_component<rt::PathFollower>();
        m_Follower->set_enabled(false);  // no path: tests carry the runner
        m_Runner->m_PathFollower = m_Follower;
        m_Gun = root->add_component<RunnerShooterController>();
        m_Gun->set_enabled(false);  // its shot data is all the pieces reach
        m_Runner->m_RunnerShooterController = m_Gun;
        // The runner's collider, as the runner template has it: a kinematic body on its own
        // child, tagged and layered "Runner", parked far from every piece.
        rt::Object* body = rt::Object::create("Movement", *root);
        body->set_layer(rt::layer_from_name("Runner"));
        body->set_tag("Runner");
        body->add_component<rt::Rigidbody>()->set_kinematic(true);
        m_RunnerCollider = body->add_component<rt::BoxCollider>();
        m_RunnerCollider->set_size({0.9f, 2.0f, 0.9f});
        m_RunnerCollider->set_center({0.0f, 1.0f, 0.0f});
        body->transform().set_position({0.0f, 0.0f, -100.0f});

        auto* level =
            rt::Object::create("Level")->add_component<Vantorel::Managers::LevelManager>();
        level->m_Runner = root;

        m_Preset = Engine().assets().create<DefaultGatePreset>("TestGatePreset");
        DefaultGatePreset::TypeParameters fireRate;
        fireRate.m_GateType = GateType::FireRate;
        fireRate.m_Title = "FIRE RATE";
        DefaultGatePreset::TypeParameters range;
        range.m_GateType = GateType::Range;
        range.m_Title = "RANGE";
        m_Preset->m_TypeParameters = {fireRate, range};
    }

    ShootData& Shot() { return m_Gun->m_ShootData; }
    Vantorel::Data::Local::GameData& Player() {
        return *Vantorel::Data::Local::PlayerData::Instance()->m_Data;
    }

    // A gate with its title, value and multiplier texts, one top and one frame renderer.
    GateDefault* MakeGate(GateType _type, float _value, rt::Vec3 _position = {},
                          const std::string& _name = "Gate") {
        GateDefault* gate = MakePiece<GateDefault>(_position, _name);
        gate->m_GateType = _type;
        gate->m_Value = _value;
        gate->m_Preset = m_Preset;
        rt::Object& o = gate->object();
        gate->m_TypeText = rt::Object::create("Title", o)->add_component<rt::TextLabel>();
        gate->m_ValueText = rt::Object::create("Value", o)->add_component<rt::TextLabel>();
        gate->m_IncreaseMultiplierText =
            rt::Object::create("Multiplier", o)->add_component<rt::TextLabel>();
        gate->m_RendererTops.emplace_back(
            rt::Object::create("Top", o)->add_component<rt::MeshRenderer>());
        gate->m_RendererFrames.emplace_back(
            rt::Object::create("Frame", o)->add_component<rt::MeshRenderer>());
        auto* trigger = o.get_component<rt::BoxCollider>();
        trigger->set_size({4.6f, 3.2f, 0.6f});
        trigger->set_center({0.0f, 1.6f, 0.0f});
        return gate;
    }

    void Play() {
        m_Game->m_State = GameState::Playing;
        Frames(1);
    }

    // Walks the runner's collider through z = 0 at side offset x, one physics step at a
    // time, and parks it again.
    void WalkThrough(float _x) {
        rt::Transform& t = m_RunnerCollider->transform();
        for (float z = -3.0f; z <= 3.0f; z += 0.5f) {
            t.set_position({_x, 0.0f, z});
            Frames(1);
        }
        t.set_position({0.0f, 0.0f, -100.0f});
        Frames(2);
    }

    Vantorel::Managers::GameManager* m_Game = nullptr;
    Runner* m_Runner = nullptr;
    rt::PathFollower* m_Follower = nullptr;
    RunnerShooterController* m_Gun = nullptr;
    rt::BoxCollider* m_RunnerCollider = nullptr;
    DefaultGatePreset* m_Preset = nullptr;
};

}  // namespace interactables_tests
