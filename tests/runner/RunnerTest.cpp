// The runner on the level loop's and the track's events, the knock-back, the development
// freeze, the template's parts, the connection chooser and the path snapper.

#include "RunnerFixture.h"
#include "runner/ConnectionSelectSystem.h"
#include "runner/NearestPointDetector.h"
#include "support/LogCapture.h"

namespace runner_testing {
namespace {

using Vantorel::RunnerGenerator::ConnectionSelectSystem;
using Vantorel::RunnerGenerator::NearestPointDetector;

using RunnerTest = RunnerFixture;

// Reads the number the animator itself holds. The tests check it apart from m_AnimState because
// the runner has to pass its state on to the animator.
int AnimatorState(const Runner& _runner) {
    return _runner.m_Animator->get_int(Runner::kAnimStateParameter);
}

TEST_F(RunnerTest, BeforePlayStartItStandsStillIdleUnderTheStartCamera) {
    // A full second passes, so that a runner that crept forward or changed camera late would be
    // noticed.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Follower().speed, 0.0f);
    EXPECT_FLOAT_EQ(m_Root->transform().position().z, 0.0f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Idle);
    EXPECT_EQ(m_Runner->m_State, Runner::State::Shooter);
    EXPECT_EQ(SelectedCamera(), m_Runner->m_VCamStart.get());
    EXPECT_EQ(AnimatorState(*m_Runner), 0);
}

TEST_F(RunnerTest, PlayStartRunsAtTheRemoteSpeedAndPlayEndStopsIdleWhateverItWasDoing) {
    Raise("PlayStart");
    // The speed is there as soon as the event has been raised, with no frame in between.
    EXPECT_FLOAT_EQ(Follower().speed, 7.5f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Running);
    Seconds(1.0f);
    // One second at 7.5 units a second; the tolerance covers the start and the size of a frame.
    EXPECT_NEAR(m_Root->transform().position().z, 7.5f, 0.2f);
    EXPECT_EQ(SelectedCamera(), m_Runner->m_VCamShooter.get());
    EXPECT_EQ(AnimatorState(*m_Runner), static_cast<int>(Anim::Running));
    EXPECT_EQ(m_Runner->m_Animator->current_state_name(), "Running");

    // Set by hand to a state that PlayStart does not give, so the Idle below can only come from
    // PlayEnd.
    m_Runner->m_AnimState = Anim::Flying;
    Raise("PlayEnd");
    EXPECT_FLOAT_EQ(Follower().speed, 0.0f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Idle);
    EXPECT_FALSE(Steering().m_Active);
}

TEST_F(RunnerTest, TheGrinderSnapsToThePathAndSlowsToAQuarterThenLeavingRestoresTheRun) {
    Raise("PlayStart");
    // Pushed off the path first, so that the return to the centre can be seen. It has to happen at
    // once, as no frame runs before the check.
    Movement().set_local_position({2.0f, 1.5f, 0.0f});
    Raise("SimulationEnter");
    EXPECT_EQ(Movement().local_position(), rt::Vec3{});
    EXPECT_FALSE(Steering().m_Active);
    EXPECT_FLOAT_EQ(Follower().speed, 7.5f) << "the follower keeps its speed; the ramp eases it";
    Seconds(1.0f);
    // After a second the ramp has finished, at 7.5 * 0.25 = 1.875.
    EXPECT_FLOAT_EQ(Follower().speed, 7.5f * 0.25f);
    EXPECT_EQ(SelectedCamera(), m_Runner->m_VCamGrinder.get());

    Raise("SimulationExit");
    // Steering comes back with the event itself, while the speed needs its ramp again before it is
    // at 7.5.
    EXPECT_TRUE(Steering().m_Active);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Follower().speed, 7.5f);
    EXPECT_EQ(SelectedCamera(), m_Runner->m_VCamShooter.get());
}

TEST_F(RunnerTest, OnFinishHoldsTheFinishStateUntilTheRunnerIsEnabledAgain) {
    Raise("PlayStart");
    Raise("OnFinish");
    Seconds(0.5f);
    EXPECT_EQ(m_Runner->m_State, Runner::State::Finish);
    EXPECT_EQ(SelectedCamera(), m_Runner->m_VCamFinish.get());
    // A new PlayStart does not leave the finish state; only enabling the runner again does.
    Raise("PlayStart");
    EXPECT_EQ(m_Runner->m_State, Runner::State::Finish);

    m_Runner->set_enabled(false);
    Raise("OnFinish");  // not listening now
    m_Runner->set_enabled(true);
    EXPECT_EQ(m_Runner->m_State, Runner::State::Shooter);
}

TEST_F(RunnerTest, JumpBackOutsidePlayingChangesNothing) {
    Raise("PlayStart");
    // Two states other than Playing are tried, and in both the call must neither turn the follower
    // round nor start a jump.
    for (auto state : {GameManager::State::WaitingTapToPlay, GameManager::State::Finishing}) {
        SetGameState(state);
        m_Runner->JumpBack();
        Frame();
        EXPECT_EQ(Follower().direction, rt::PathDirection::Forward);
        EXPECT_FLOAT_EQ(Movement().local_position().y, 0.0f);
    }
    // Without any game manager the game is not playing either.
    rt::Engine::current().destroy_now(&m_Game->object());
    m_Runner->JumpBack();
    Frame();
    EXPECT_EQ(Follower().direction, rt::PathDirection::Forward);
}

TEST_F(RunnerTest, EachKnockBackRunsBackwardsJumpingAndSchedulesItsOwnRestore) {
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    Seconds(1.0f);
    // Taken after a second of running, so there is track behind the runner to go back over.
    const float before = m_Root->transform().position().z;

    m_Runner->JumpBack();
    EXPECT_EQ(Follower().direction, rt::PathDirection::Backward);
    // At 7.5 units a second the runner is now about 3.75 behind the point where it was knocked
    // back.
    Seconds(0.5f);
    EXPECT_LT(m_Root->transform().position().z, before);
    EXPECT_GT(Movement().local_position().y, 0.0f) << "the default jump";
    EXPECT_FLOAT_EQ(Follower().speed, 7.5f) << "the speed is kept";

    // Each knock-back turns the follower forward again one second after it began. With the first
    // at 0 and this one at 0.5, the restores fall at 1.0 and 1.5, and the second call does not
    // cancel the first restore.
    m_Runner->JumpBack();  // half a second into the first
    // At 0.95 neither restore has run yet; at 1.05, after the next wait, the first one has.
    Seconds(0.45f);
    EXPECT_EQ(Follower().direction, rt::PathDirection::Backward);
    Seconds(0.1f);
    EXPECT_EQ(Follower().direction, rt::PathDirection::Forward) << "the first restore";
    Seconds(0.3f);
    EXPECT_EQ(Follower().direction, rt::PathDirection::Forward);
    // At 1.55 the second restore has run too, on a follower that already faces forward, and
    // changes nothing.
    Seconds(0.2f);
    EXPECT_EQ(Follower().direction, rt::PathDirection::Forward) << "the second repeats it";
    // Leaves time for the jump to end, so that the height is back at exactly 0.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Movement().local_position().y, 0.0f);
}

TEST_F(RunnerTest, TheSKeyFreezesTheRunAndResumesItAtTheSameSpeed) {
    Raise("PlayStart");
    Seconds(0.5f);
    Engine().input().press_key(rt::Key::S);
    // The key is read in a frame, so one must run between press and release for the press to be
    // seen.
    Frame();
    Engine().input().release_key(rt::Key::S);
    // Read only after the frame that handled the key, because the runner may still move until
    // then.
    const float frozen = m_Root->transform().position().z;
    Seconds(0.5f);
    EXPECT_FALSE(Follower().enabled());
    EXPECT_FLOAT_EQ(m_Root->transform().position().z, frozen);

    Engine().input().press_key(rt::Key::S);
    Frame();
    // The key stays down for this whole second and the run goes on, so holding it does not toggle
    // again.
    Seconds(1.0f);
    EXPECT_TRUE(Follower().enabled());
    EXPECT_NEAR(m_Root->transform().position().z - frozen, 7.5f, 0.3f);
}

TEST_F(RunnerTest, UpdateSplineSettingsPlacesTheFollowerAndSkipsAMissingOne) {
    // The follower takes this value as its offset_radius, which shows as height on the straight
    // track.
    m_Runner->m_OffsetY = 0.5f;
    // A fraction of the path and not a distance: 0.25 lands at z 100, so the fixture's track is
    // 400 long.
    m_Runner->m_OffsetZ = 0.25f;
    m_Runner->UpdateSplineSettings();
    EXPECT_FLOAT_EQ(Follower().offset_radius, 0.5f);
    EXPECT_FLOAT_EQ(Follower().fraction(), 0.25f);
    EXPECT_NEAR(m_Root->transform().position().z, 100.0f, 1e-3f);
    EXPECT_NEAR(m_Root->transform().position().y, 0.5f, 1e-4f);

    // With no follower the call must return without effect; otherwise 0.75 would have moved the
    // runner on to z 300.
    m_Runner->m_PathFollower = nullptr;
    m_Runner->m_OffsetZ = 0.75f;
    m_Runner->UpdateSplineSettings();
    EXPECT_NEAR(m_Root->transform().position().z, 100.0f, 1e-3f);
}

// Hears every trigger the runner walks into.
class TriggerLog : public rt::Component {
public:
    std::vector<std::string> entered;
    // Each entry is written as tag@layer, so one comparison checks who came in, on which layer and
    // how many times.
    void on_trigger_enter(rt::Collider& _other) override {
        entered.push_back(_other.object().tag() + "@" + std::to_string(_other.object().layer()));
    }
};

TEST_F(RunnerTest, TheTemplateIsACharacterWhoseColliderWalksIntoTriggersAndCarriesTheTag) {
    // Both references must lead to the same component, so steering and movement are one system on
    // this template.
    EXPECT_EQ(m_Runner->m_MovementSystem.get(), m_Runner->m_HorizontalMovementSystem.get());
    for (bool linked :
         {bool(m_Runner->m_SpeedSystem), bool(m_Runner->m_JumpSystem), bool(m_Runner->m_FlySystem),
          bool(m_Runner->m_Animator), bool(m_Runner->m_RotationContainer)})
        EXPECT_TRUE(linked);
    EXPECT_GE(m_Runner->m_Renderers.size(), 3u);
    EXPECT_EQ(Speed().m_Runner.get(), m_Runner);
    // The body is on the container that moves sideways, not on the root, so the collider that
    // meets triggers follows the steering.
    auto* body = m_Runner->m_MovementContainer->get_component<rt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->is_kinematic());

    rt::Object* gate = rt::Object::create("Gate");
    // Two units to the side and one unit wide, so the path line itself runs past it.
    gate->transform().set_position({2.0f, 1.0f, 10.0f});
    gate->add_component<rt::BoxCollider>()->set_trigger(true);
    gate->get_component<rt::BoxCollider>()->set_size({1.0f, 2.0f, 0.5f});
    auto* log = gate->add_component<TriggerLog>();
    Raise("PlayStart");
    // Two seconds at 7.5 cover about 15 units, enough to pass the gate at z 10.
    Seconds(2.0f);
    EXPECT_TRUE(log->entered.empty()) << "on the path line the gate stands beside it";

    // Back to the start of the path, so the same gate is passed a second time, now with the runner
    // steered towards it.
    Follower().set_fraction(0.0f);
    Tuning().m_RunnerHorizontalSmoothing = 1.0f;
    FingerDown();
    Drag(67.0f);  // about 2 units to the right
    FingerUp();
    Seconds(2.0f);
    // Exactly one entry: the runner goes through the gate once, and no second collider of its own
    // adds another.
    EXPECT_EQ(log->entered, std::vector<std::string>{"Runner@8"});
}

class RunnerWithoutBusTest : public testing_support::GameFixture {};

TEST_F(RunnerWithoutBusTest, ItListensToNothingAndStillStartsAsTheShooter) {
    // The new scene becomes active before the template is instantiated, so the runner wakes where
    // there is no event bus.
    Engine().scenes().set_active_scene(Engine().scenes().create_scene("Bare"));
    testing_support::LogCapture log;
    rt::Object* root = Engine().instantiate(*Engine().templates().get("Runner"));
    auto* runner = root->get_component<Runner>();
    // Set by hand, so that Shooter afterwards shows that enabling resets the state and is not just
    // the starting value.
    runner->m_State = Runner::State::Finish;
    runner->set_enabled(false);
    runner->set_enabled(true);
    Frames(2);
    EXPECT_EQ(runner->m_State, Runner::State::Shooter);
    EXPECT_FALSE(log.HasContaining(rt::LogLevel::Warning, "EventManager")) << "no bus, no asking";
    // With no bus there is no PlayStart to hear, so the follower is never given a speed.
    EXPECT_FLOAT_EQ(runner->m_PathFollower->speed, 0.0f);
}

TEST(ConnectionSelectSystemTest, TakesTheAuthoredBranchForEveryFollowerAndArrival) {
    // Made directly, without an engine: the choice depends only on the index and on the connection
    // passed in.
    ConnectionSelectSystem chooser;
    chooser.m_ConnectionIndex = 1;
    rt::PathConnection connection;
    connection.points = {rt::ConnectedPoint{nullptr, 0}, rt::ConnectedPoint{nullptr, 4},
                         rt::ConnectedPoint{nullptr, 7}};
    rt::PathFollower ahead, behind;
    behind.direction = rt::PathDirection::Backward;
    // Two directions and three arrival points give six calls with the same answer, including the
    // arrival on the chosen branch itself.
    for (const rt::PathFollower* caller : {&ahead, &behind}) {
        for (const rt::ConnectedPoint& current : connection.points) {
            const rt::ConnectedPoint* chosen =
                chooser.SelectConnectedControlPoint(*caller, connection, current);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->point, 4);
            EXPECT_EQ(chooser.choose(*caller, connection, current), 1);
        }
    }
    // Three points have the indices 0 to 2, so 3 is the first one out of range and must give null.
    chooser.m_ConnectionIndex = 3;
    EXPECT_EQ(chooser.SelectConnectedControlPoint(ahead, connection, connection.points[0]),
              nullptr);
}

TEST_F(RunnerTest, NearestPointDetectorSnapsOntoThePathWithItsOffsetAndTurnsLikeIt) {
    rt::Object* bend = rt::Object::create("Bend");
    auto* path = bend->add_component<rt::SplinePath>();
    path->set_points({rt::PathPoint{rt::Vec3{0, 0, 0}}, rt::PathPoint{rt::Vec3{0, 0, 20}},
                      rt::PathPoint{rt::Vec3{20, 0, 40}}});
    rt::Object* piece = rt::Object::create("Piece");
    auto* detector = piece->add_component<NearestPointDetector>();
    // The large z of 9 is there to be ignored: if it were added, the z check below would miss by
    // 9.
    detector->m_OffsetPos = {1.0f, 0.5f, 9.0f};
    piece->transform().set_position({5.0f, 3.0f, 30.0f});

    // Worked out before DetectPoint, which moves the piece. The path's object stands at the
    // origin, so the local position of the hit can be compared with world positions.
    const rt::PathHit hit = path->nearest({5.0f, 3.0f, 30.0f});
    detector->DetectPoint(path, 0.25f);
    const rt::Vec3 p = piece->transform().position();
    // The offset is added along the world axes and not turned with the path, even though the
    // nearest point may lie on the bend.
    EXPECT_NEAR(p.x, hit.local_position.x + 1.0f, 1e-4f);
    // The offset's own 0.5 plus the 0.25 passed in.
    EXPECT_NEAR(p.y, hit.local_position.y + 0.75f, 1e-4f);
    EXPECT_NEAR(p.z, hit.local_position.z, 1e-4f) << "the offset's Z is not used";
    const rt::Vec3 forward = piece->transform().forward();
    const rt::Vec3 along = path->forward_at(hit.fraction);
    EXPECT_NEAR(forward.x, along.x, 1e-3f);
    EXPECT_NEAR(forward.z, along.z, 1e-3f);

    testing_support::LogCapture log;
    // A null path is allowed: the call logs a warning with the object's name and leaves the piece
    // where it was.
    detector->DetectPoint(nullptr, 0.0f);
    EXPECT_TRUE(log.Has(rt::LogLevel::Warning, "[Piece] no path to snap onto"));
    EXPECT_NEAR(piece->transform().position().x, p.x, 1e-6f);
}

}  // namespace
}  // namespace runner_testing
