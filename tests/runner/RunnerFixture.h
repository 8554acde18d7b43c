/*
 * Builds a playable runner and drives it frame by frame with simulated touches and raised events,
 * so that tests can read the outcome from its parts. SetUp creates the bus, the level manager and
 * the path before the runner, then connects path and cameras and runs one frame. The time and
 * finger helpers all go through Frame, which steps the engine and then starts a new input frame.
 * The accessors follow references held by m_Runner, so they need a completed SetUp.
 */
#pragma once
// The shipped runner template on a straight 400-unit path, in a scene of its own with an event
// bus and a level manager holding the runner's four cameras. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <cmath>

#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Runtime.h"
#include "runner/Runner.h"
#include "runner/Systems/FlySystem.h"
#include "runner/Systems/HorizontalMovementSystem.h"
#include "runner/Systems/JumpSystem.h"
#include "runner/Systems/SpeedSystem.h"
#include "support/GameFixture.h"

namespace runner_testing {

using Vantorel::Managers::EventManager;
using Vantorel::Managers::GameManager;
using Vantorel::Managers::LevelManager;
using Vantorel::RunnerGenerator::FlySystem;
using Vantorel::RunnerGenerator::HorizontalMovementSystem;
using Vantorel::RunnerGenerator::JumpSystem;
using Vantorel::RunnerGenerator::Runner;
using Vantorel::RunnerGenerator::SpeedSystem;
using Anim = Runner::AnimationState;

inline constexpr float kFrame = testing_support::TestEngine::kFrame;

class RunnerFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        rt::Scene* scene = Engine().scenes().create_scene("RunnerTest");
        // Activated before anything is created, so that the objects below belong to this scene.
        Engine().scenes().set_active_scene(scene);

        rt::Object* managers = rt::Object::create("Managers");
        // The bus has to exist before the runner is instantiated; a runner that starts without one
        // listens to no events.
        managers->add_component<EventManager>();
        m_Level = managers->add_component<LevelManager>();

        rt::Object* track = rt::Object::create("Track");
        m_Path = track->add_component<rt::SplinePath>();
        m_Path->set_points({rt::PathPoint{rt::Vec3{0, 0, 0}}, rt::PathPoint{rt::Vec3{0, 0, 200}},
                            rt::PathPoint{rt::Vec3{0, 0, 400}}});

        rt::Object* source = Engine().templates().get("Runner");
        // A fatal failure in SetUp keeps gtest from running the test body, so tests can use the
        // runner without checking it.
        ASSERT_NE(source, nullptr);
        m_Root = Engine().instantiate(*source);
        m_Runner = m_Root->get_component<Runner>();
        ASSERT_NE(m_Runner, nullptr);
        // The follower starts at fraction 0, the path's beginning.
        Follower().set_path(m_Path, 0.0f);
        // The loop goes over the addresses of the runner's references, so the reset changes the
        // members themselves and not copies.
        for (rt::Ref<rt::VirtualCamera>* cam : {&m_Runner->m_VCamStart, &m_Runner->m_VCamShooter,
                                                &m_Runner->m_VCamFinish, &m_Runner->m_VCamGrinder})
            cam->reset(rt::Object::create("VCam")->add_component<rt::VirtualCamera>());
        Frame();
    }

    // The order matters: the step must see the movement of the finger events sent before it, and
    // only then is the input cleared. A following Frame without a drag therefore sees a delta of
    // 0.
    void Frame() {
        Frames(1);
        Engine().input().begin_frame();
    }
    // Rounds to the nearest frame count, since a plain cast could lose a frame when the division
    // falls just short. For example, 0.3 s gives 18 frames.
    void Seconds(float _s) {
        for (int i = 0, n = static_cast<int>(std::lround(_s / kFrame)); i < n; ++i) Frame();
    }
    // The handlers run within this call, so their direct effects can be checked before the next
    // frame.
    static void Raise(const char* _event) { EventManager::TriggerEvent(_event); }

    // Finger 1 down and held; each Drag moves it by dx pixels within one frame.
    void FingerDown() {
        // Each touch begins at the same place, whatever the drags before it added up to.
        m_FingerX = 500.0f;
        Engine().input().finger_down(1, {m_FingerX, 800.0f});
        Frame();
    }
    void Drag(float _dx) {
        // The input expects positions, not distances, so the drags are summed here.
        m_FingerX += _dx;
        Engine().input().finger_move(1, {m_FingerX, 800.0f});
        Frame();
    }
    void FingerUp() {
        // Lifts at the last position, which adds no movement of its own.
        Engine().input().finger_up(1, {m_FingerX, 800.0f});
        Frame();
    }

    // A game manager that never boots, only holds the game state.
    void SetGameState(GameManager::State _state) {
        if (!m_Game) {
            m_Game = rt::Object::create("Game")->add_component<GameManager>();
            // Disabled as soon as it is added, and kept for later calls, which only change its
            // state.
            m_Game->set_enabled(false);
        }
        m_Game->m_State = _state;
    }

    rt::PathFollower& Follower() const { return *m_Runner->m_PathFollower; }
    rt::Transform& Movement() const { return m_Runner->m_MovementContainer->transform(); }
    rt::Transform& Rotation() const { return m_Runner->m_RotationContainer->transform(); }
    HorizontalMovementSystem& Steering() const { return *m_Runner->m_HorizontalMovementSystem; }
    SpeedSystem& Speed() const { return *m_Runner->m_SpeedSystem; }
    JumpSystem& Jumps() const { return *m_Runner->m_JumpSystem; }
    FlySystem& Flights() const { return *m_Runner->m_FlySystem; }
    // Returns a reference to the shared parameters, so an assignment in a test changes what the
    // runner's systems read.
    Vantorel::Data::Remote::Parameters& Tuning() const {
        return Vantorel::Data::Remote::RemoteVariables::Instance()->m_Parameters;
    }
    // The tilt as a signed angle in (-180, 180].
    float Yaw() const {
        // A turn to the left reads as a large angle: 340 becomes -20, while 180 stays as it is.
        float y = Rotation().local_euler_angles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    // The camera the level manager gave priority.
    rt::VirtualCamera* SelectedCamera() const {
        // The first listed camera with priority 1 counts; empty entries are skipped, and null
        // means that none was chosen.
        for (const auto& cam : m_Level->m_VCamList)
            if (cam && cam->priority() == 1) return cam.get();
        return nullptr;
    }

    // Plain pointers into the test scene; the fixture itself deletes none of these objects.
    LevelManager* m_Level = nullptr;
    GameManager* m_Game = nullptr;
    rt::SplinePath* m_Path = nullptr;
    rt::Object* m_Root = nullptr;
    Runner* m_Runner = nullptr;
    float m_FingerX = 500.0f;
};

}  // namespace runner_testing
