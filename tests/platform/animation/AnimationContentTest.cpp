/*
 * Plays animation content from asset files through the engine. The first test writes a controller
 * and clips with deliberate mistakes, loads them through a scene, and checks that each mistake is
 * logged while the rest still plays, on the original object and on a copy of it. The second plays
 * the shipped gun and runner controllers frame by frame and watches the transforms and events they
 * produce. Animators are steered through their parameters, and an EventSink on the same object
 * collects what the clips' events call.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationFixture.h"

namespace runtime_tests {
namespace {

using rt::LogLevel;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AnimationContentTest : public AnimationTest {};

// An enemy controller with one mistake of each kind beside what works.
const char* kEnemyController = R"({"type": "AnimatorController", "fields": {
    "m_Parameters": [{"m_Name": "State", "m_Type": "int"}, {"m_Name": "Ghost", "m_Type": "float"}],
    "m_States": [
        {"m_Name": "Standing", "m_Clip": "EnemyIdle"},
        {"m_Name": "Aiming", "m_Clip": "EnemyAim", "m_SpeedParameter": "State"},
        {"m_Name": "Death", "m_Clip": "EnemyDeath"}],
    "m_EntryState": "Standin",
    "m_Transitions": [
        {"m_From": "*", "m_To": "Aiming",
         "m_Conditions": [{"m_Parameter": "State", "m_Mode": "equals", "m_Threshold": 1}]},
        {"m_From": "*", "m_To": "Death", "m_Duration": 0.1,
         "m_Conditions": [{"m_Parameter": "State", "m_Mode": "equals", "m_Threshold": 2}]},
        {"m_From": "*", "m_To": "Nowhere",
         "m_Conditions": [{"m_Parameter": "State", "m_Mode": "equals", "m_Threshold": 3}]},
        {"m_From": "Standing", "m_To": "Aiming", "m_Conditions": [{"m_Parameter": "Missing"}]},
        {"m_From": "Standing", "m_To": "Death",
         "m_Conditions": [{"m_Parameter": "Ghost", "m_Mode": "equals", "m_Threshold": 1}]},
        {"m_From": "Aiming", "m_To": "Standing"}]}})";

// The single key holds Body at 60 degrees for the whole clip. "position.w" is no usable property,
// and the event at 5 s lies beyond the clip's length of 1 s.
const char* kEnemyAim = R"({"type": "AnimationClip", "fields": {"m_Length": 1, "m_Curves": [
        {"m_Path": "Body", "m_Property": "rotation.y", "m_Curve": {"keys": [{"time": 0, "value": 60}]}},
        {"m_Path": "Body", "m_Property": "position.w", "m_Curve": {"keys": [{"time": 0, "value": 1}]}}],
    "m_Events": [{"m_Time": 5, "m_Method": "Note", "m_Argument": "aimed"}]}})";

// Both tangents are 180 degrees per second, which matches 90 degrees in 0.5 s, so the turn is a
// straight line. The clip does not loop, so Body stays at 90 afterwards. Its event sits exactly on
// the last moment.
const char* kEnemyDeath = R"({"type": "AnimationClip", "fields": {"m_Length": 0.5, "m_Loop": false,
    "m_Curves": [{"m_Path": "Body", "m_Property": "rotation.x", "m_Curve": {"keys": [
        {"time": 0, "value": 0, "outTangent": 180}, {"time": 0.5, "value": 90, "inTangent": 180}]}}],
    "m_Events": [{"m_Time": 0.5, "m_Method": "Note", "m_Argument": "dead"}]}})";

TEST_F(AnimationContentTest, ASceneAnimatorPlaysItsNamedControllerAndBadPiecesAreLoggedAndLeftOut) {
    write("Resources/Enemy/Enemy.asset.json", kEnemyController);
    write("Resources/Enemy/EnemyAim.asset.json", kEnemyAim);
    write("Resources/Enemy/EnemyDeath.asset.json", kEnemyDeath);
    write("Resources/Enemy/EnemyIdle.asset.json",
          R"({"type": "AnimationClip", "fields": {"m_Length": 0}})");
    // The animator names its controller by asset name, not by path. Body starts at 10 degrees
    // around y, a value that shows later whether anything has moved it.
    write("Scenes/Enemy.scene.json", R"({"objects": [{"id": 1, "name": "Enemy", "components": [
        {"type": "AnimationEventSink", "id": 2},
        {"type": "Animator", "id": 3, "fields": {"m_Controller": "Enemy", "m_Speed": 1.0}}],
        "children": [{"id": 4, "name": "Body", "rotation": [0, 10, 0]}]}]})");
    boot();
    // Opened before the load and read before any frame runs, so the problems must be reported
    // while the scene loads.
    LogCapture log;
    rt::Scene* scene = engine().scenes().load("Enemy");
    ASSERT_NE(scene, nullptr);

    // Each entry lists fragments that must all occur in one and the same error line. An entry
    // needs at least two, since the second labels the trace.
    const std::vector<std::vector<std::string_view>> problems = {
        {"controller 'Enemy'", "'Nowhere'", "leads to no state"},
        {"controller 'Enemy'", "'Missing'", "unknown parameter"},
        {"controller 'Enemy'", "'Ghost'", "equals"},
        {"controller 'Enemy'", "'Aiming' to 'Standing'", "neither conditions nor an exit time"},
        {"controller 'Enemy'", "'Standin'", "first state"},
        {"controller 'Enemy'", "'Aiming'", "'State'", "no float parameter"},
        {"clip 'EnemyAim'", "names no property"},
        {"clip 'EnemyIdle'", "too short"},
    };
    for (const auto& fragments : problems) {
        SCOPED_TRACE(fragments[1]);
        // Exactly one match is required, so a problem reported twice fails just like one that is
        // not reported.
        EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                                [&](const LogCapture::Line& l) {
                                    return l.level == LogLevel::Error &&
                                           std::all_of(fragments.begin(), fragments.end(),
                                                       [&](std::string_view f) {
                                                           return l.text.find(f) !=
                                                                  std::string::npos;
                                                       });
                                }),
                  1);
    }
    // The reader warns about the unknown property and names the file; the error in the list above
    // comes from the clip, which is left with a curve that has no property.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"EnemyAim.asset.json", "'position.w'"}), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"clip 'EnemyAim'", "'Note'", "1 s"}), 1)
        << "an event past the end is moved to the end";

    rt::Object* enemy = scene->roots()[0].get();
    auto* a = enemy->get_component<rt::Animator>();
    auto* sink = enemy->get_component<EventSink>();
    rt::Transform& body = *enemy->transform().find("Body");
    ASSERT_TRUE(a && sink);
    frames(1);
    // The entry state "Standin" matches no state, so play begins in the first one listed.
    EXPECT_EQ(a->current_state_name(), "Standing");

    // A copy plays on its own.
    rt::Object* copy = engine().instantiate(*enemy);
    auto* b = copy->get_component<rt::Animator>();
    rt::Transform& copy_body = *copy->transform().find("Body");
    b->set_int("State", 1);
    // Sixty frames make one second, enough for the 1 s clip to reach the event that was moved to
    // its end.
    frames(60);
    EXPECT_EQ(b->current_state_name(), "Aiming");
    EXPECT_NEAR(copy_body.local_euler_angles().y, 60.0f, 1e-3f);
    EXPECT_EQ(copy->get_component<EventSink>()->notes, (std::vector<std::string>{"aimed"}));
    // Setting the parameter on the copy leaves the original in its state, with Body still at the
    // 10 degrees from the scene file.
    EXPECT_EQ(a->current_state_name(), "Standing");
    EXPECT_NEAR(body.local_euler_angles().y, 10.0f, 1e-3f);

    a->set_int("State", 2);
    // One second covers the 0.1 s fade and the 0.5 s clip, after which the final pose is held.
    frames(60);
    EXPECT_EQ(a->current_state_name(), "Death");
    EXPECT_NEAR(body.local_euler_angles().x, 90.0f, 1e-3f);
    EXPECT_EQ(sink->notes, (std::vector<std::string>{"dead"}));
}

TEST_F(AnimationContentTest, TheShippedGunFiresOnItsCadenceAndTheRunnerBobsWhileRunning) {
    // Opened before the engine starts so that warnings from startup are caught as well.
    LogCapture log;
    testing_support::TestEngine shipped("shipped");
    // Counts the assets in the shipped folder; adding or removing one there means changing this
    // number.
    EXPECT_EQ(shipped.engine().assets().load_all("Animation").size(), 11u);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    // The cast gives null both for an asset that is not found and for one of another type; the
    // assertion below stops the test in either case.
    auto* gun_controller =
        dynamic_cast<rt::AnimatorController*>(shipped.engine().assets().find("GunAnimation"));
    auto* runner_controller =
        dynamic_cast<rt::AnimatorController*>(shipped.engine().assets().find("RunnerAnimation"));
    ASSERT_TRUE(gun_controller && runner_controller);

    rt::Object* model = rt::Object::create("Model");
    auto* sink = model->add_component<EventSink>();
    auto* gun = model->add_component<rt::Animator>();
    gun->set_controller(gun_controller);
    gun->set_float("FireRate", 2.0f);

    rt::Object* runner = rt::Object::create("Runner");
    // The runner's clips move a child named "Body", while the gun's recoil moves the animator's
    // own object.
    rt::Transform& body = rt::Object::create("Body", *runner)->transform();
    auto* legs = runner->add_component<rt::Animator>();
    legs->set_controller(runner_controller);

    // One shot per cycle of 1 s at twice the speed: 10 in 5 s, each followed by a recoil.
    float lowest_z = 0.0f;
    float highest_idle = 0.0f;
    // 300 frames are 5 s. Extremes are gathered over all of them, so the test does not depend on
    // the frame in which a recoil or breath peaks.
    for (int i = 0; i < 300; ++i) {
        shipped.frames(1);
        lowest_z = std::min(lowest_z, model->transform().local_position().z);
        highest_idle = std::max(highest_idle, body.local_scale().y);
    }
    EXPECT_EQ(sink->shots.size(), 10u);
    EXPECT_LT(lowest_z, -0.05f);
    EXPECT_GT(highest_idle, 1.02f) << "idle breathes";
    // Idle changes the scale but leaves the height at 0, the baseline for the run below.
    EXPECT_FLOAT_EQ(body.local_position().y, 0.0f);

    legs->set_int("AnimState", 2);
    // The starting values lie on the wrong side of the limits checked below, so both limits have
    // to be reached by sampled frames.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        shipped.frames(1);
        // During the fade the body is still close to idle's height of 0, which would meet the
        // lower limit without any bobbing.
        if (i < 10) continue;  // past the cross-fade
        lowest = std::min(lowest, body.local_position().y);
        highest = std::max(highest, body.local_position().y);
    }
    EXPECT_EQ(legs->current_state_name(), "Running");
    EXPECT_LT(lowest, 0.02f);
    EXPECT_GT(highest, 0.1f);

    legs->set_int("AnimState", 0);
    // Half a second leaves time for the fade back to idle to finish before the height is compared.
    shipped.frames(30);
    EXPECT_EQ(legs->current_state_name(), "Idle");
    EXPECT_FLOAT_EQ(body.local_position().y, 0.0f) << "leaving the run puts the body back";
    // Repeats the earlier check to cover playback and state changes, not just loading.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace runtime_tests
