// Trigger and collision contacts: enter, stay and exit as things move, the layer matrix,
// colliders switched off or destroyed mid-contact, and who hears what.

#include "PhysicsFixture.h"
#include "support/LogCapture.h"
#include "platform/RuntimeHarness.h"
#include "platform/reflect/Json.h"

namespace physics_tests {
namespace {

// A 1-unit runner crossing a thin trigger gate at z = 0, 0.3 units per step from z = -3: the
// shapes overlap at z = -0.6 .. 0.6, five steps.
class Crossing : public PhysicsTest {
protected:
    // Members are initialised in the order they are declared, so the objects must stay above the
    // logs that attach to them.
    rt::Object* m_Gate = Box("Gate", {0, 0.5f, 0}, {4, 2, 0.5f}, true);
    rt::Object* m_Runner = Box("Runner", {0, 0.5f, -3});
    ContactLog* m_GateLog = Log(m_Gate, true);
    ContactLog* m_RunnerLog = Log(m_Runner, true);

    // Moves before each step, 20 times over. From z = -3 the eighth move reaches -0.6 and gives
    // the enter, the thirteenth reaches 0.9 and gives the exit, and the remaining seven show that
    // nothing follows.
    void Cross(const std::function<void()>& move) {
        for (int i = 0; i < 20; ++i) {
            move();
            Step();
        }
    }
};

// Five overlapping steps give one enter and four stays, since the step that enters does not also
// report a stay; the exit comes on the first step apart. Each log names the other object, so the
// gate's name is what the runner hears.
const Seen kCrossedGate = {"trigger enter Gate", "trigger stay Gate", "trigger stay Gate",
                           "trigger stay Gate",  "trigger stay Gate", "trigger exit Gate"};
const Seen kCrossedRunner = {"trigger enter Runner", "trigger stay Runner", "trigger stay Runner",
                             "trigger stay Runner",  "trigger stay Runner", "trigger exit Runner"};

TEST_F(Crossing, AColliderMovedByCodeWithoutABodyEntersStaysAndLeaves) {
    Cross([&] { m_Runner->transform().translate({0, 0, 0.3f}, true); });
    EXPECT_EQ(m_RunnerLog->seen, kCrossedGate);
    EXPECT_EQ(m_GateLog->seen, kCrossedRunner);
}

TEST_F(Crossing, AKinematicBodyMovedByCodeDoesTheSame) {
    // Gravity off, kinematic on: the body is still moved only through its transform.
    Body(m_Runner, false, true);
    Cross([&] { m_Runner->transform().translate({0, 0, 0.3f}, true); });
    EXPECT_EQ(m_RunnerLog->seen, kCrossedGate);
    EXPECT_EQ(m_GateLog->seen, kCrossedRunner);
}

TEST_F(Crossing, ADynamicBodyCarriedByItsVelocityDoesTheSame) {
    // 0.3 units per step at 0.02 s is 15 units per second, so the simulation puts the runner at
    // the same places as the moves by code do, and the same logs are expected.
    Body(m_Runner, false)->set_velocity({0, 0, 0.3f / kStep});
    Cross([] {});
    EXPECT_EQ(m_RunnerLog->seen, kCrossedGate);
    EXPECT_EQ(m_GateLog->seen, kCrossedRunner);
}

TEST_F(Crossing, AGateMovedOverAStillRunnerDoesTheSame) {
    // The start is mirrored: the gate comes from z = 3 towards a runner at 0, so the distance
    // between them runs through the same values as before.
    m_Runner->transform().set_position({0, 0.5f, 0});
    m_Gate->transform().set_position({0, 0.5f, 3});
    Cross([&] { m_Gate->transform().translate({0, 0, -0.3f}, true); });
    EXPECT_EQ(m_RunnerLog->seen, kCrossedGate);
    EXPECT_EQ(m_GateLog->seen, kCrossedRunner);
}

TEST_F(Crossing, TheLayerMatrixDecidesWhichLayersMeet) {
    const int runner = rt::layer_from_name("Runner");
    const int interactable = rt::layer_from_name("Interactable");
    const int bullet = rt::layer_from_name("Bullet");
    ASSERT_GE(runner, 0);
    m_Runner->set_layer(runner);
    m_Gate->set_layer(interactable);
    struct Case {
        int a, b;
        bool meet;
    };
    // The runner and gate layers stay the same throughout while a different pair is switched off
    // each time. Only the runner and interactable pair may part them; switching off a pair that
    // shares just one layer with them, or a layer with itself, must change nothing here.
    for (const Case& c : {Case{runner, bullet, true}, Case{runner, interactable, false},
                          Case{interactable, interactable, true}}) {
        SCOPED_TRACE(std::to_string(c.a) + " x " + std::to_string(c.b));
        World().set_layers_collide(c.a, c.b, false);
        // The layers are asked in the opposite order, since the matrix has to be symmetric.
        EXPECT_FALSE(World().layers_collide(c.b, c.a));
        m_Runner->transform().set_position({0, 0.5f, 0});
        Step();
        // take() hands over what was heard and empties the log, so each step is checked alone.
        EXPECT_EQ(m_GateLog->take(), c.meet ? Seen{"trigger enter Runner"} : Seen{});
        m_Runner->transform().set_position({0, 0.5f, -3});
        Step();
        EXPECT_EQ(m_GateLog->take(), c.meet ? Seen{"trigger exit Runner"} : Seen{});
        // The pair is switched back on, or the next case would run with two pairs off.
        World().set_layers_collide(c.a, c.b, true);
    }
}

TEST_F(Crossing, ChangingLayerMidContactEndsIt) {
    const int bullet = rt::layer_from_name("Bullet");
    // Set before the contact begins: the runner starts on a layer that meets the gate and is then
    // moved to one that does not.
    World().set_layers_collide(bullet, 0, false);
    m_Runner->transform().set_position({0, 0.5f, 0});
    Step();
    m_Runner->set_layer(bullet);
    Step();
    m_Runner->set_layer(0);
    Step();
    // Each of the three steps changes the contact, so no stay appears although this log records
    // them. Returning to the old layer counts as a new enter, not as the old contact resumed.
    EXPECT_EQ(m_GateLog->seen,
              (Seen{"trigger enter Runner", "trigger exit Runner", "trigger enter Runner"}));
}

// The collider that goes away hears nothing more; the one it touched hears it leave, once.
TEST_F(Crossing, AColliderSwitchedOffMidContactGivesItsExitAndNoMore) {
    // Being parented under an inactive object takes the runner out of the world without touching
    // its own active flag or its collider.
    rt::Object* hall = rt::Object::create("Hall");
    hall->set_active(false);
    // off and on undo each other, so each case leaves the pair touching again for the next one.
    struct Case {
        const char* how;
        std::function<void()> off, on;
        bool gate_goes;  // otherwise the runner goes
    };
    auto* gate = m_Gate->get_component<rt::BoxCollider>();
    auto* runner = m_Runner->get_component<rt::BoxCollider>();
    const Case cases[] = {
        {"gate collider disabled", [&] { gate->set_enabled(false); },
         [&] { gate->set_enabled(true); }, true},
        {"gate deactivated", [&] { m_Gate->set_active(false); }, [&] { m_Gate->set_active(true); },
         true},
        {"runner collider disabled", [&] { runner->set_enabled(false); },
         [&] { runner->set_enabled(true); }, false},
        {"runner moved into an inactive object", [&] { m_Runner->set_parent(hall); },
         [&] { m_Runner->set_parent(nullptr); }, false},
    };
    m_Runner->transform().set_position({0, 0.5f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Stays are silenced because several steps pass between checks and would bury the single
        // enter or exit being looked for.
        m_GateLog->with_stays = m_RunnerLog->with_stays = false;
        // Makes sure the pair is in contact, then the logs are emptied; on the first case this
        // drops the enters, which are not under test here.
        Step();
        m_GateLog->take();
        m_RunnerLog->take();
        c.off();
        // Three steps rather than one, so that an exit repeated on later steps would show up.
        Step(3);
        ContactLog* stays = c.gate_goes ? m_RunnerLog : m_GateLog;
        ContactLog* goes = c.gate_goes ? m_GateLog : m_RunnerLog;
        EXPECT_EQ(stays->take(), Seen{c.gate_goes ? "trigger exit Gate" : "trigger exit Runner"});
        EXPECT_EQ(goes->take(), Seen{});
        c.on();
        // Once back, both sides hear a fresh enter, including the one that heard no exit.
        Step();
        EXPECT_EQ(stays->take(), Seen{c.gate_goes ? "trigger enter Gate" : "trigger enter Runner"});
        EXPECT_EQ(goes->take(), Seen{c.gate_goes ? "trigger enter Runner" : "trigger enter Gate"});
    }
}

TEST_F(Crossing, ACallbackMayDestroyOrDeactivateWhatItTouches) {
    // A zone the runner also stands in; its pair with the runner is delivered after the gate's.
    rt::Object* zone = Box("Zone", {0, 0.5f, 0.6f}, {1, 1, 0.6f}, true);
    ContactLog* zone_log = Log(zone);
    m_GateLog->with_stays = false;
    struct Case {
        const char* how;
        std::function<void(rt::Collider&)> act;
        Seen zone_now, gate_after, zone_after;
    };
    const Case cases[] = {
        // Gone at once: the zone never hears of it, and a destroyed collider has no exit.
        {"destroyed at once",
         [&](rt::Collider& o) { Engine().destroy_now(&o.object()); },
         {},
         {},
         {}},
        // Out of the world at once: the gate, which heard it come, hears it go.
        {"deactivated",
         [&](rt::Collider& o) { o.object().set_active(false); },
         {},
         {"trigger exit Runner"},
         {}},
        // Still there for the rest of the step, destroyed with the frame.
        {"destroyed at the end of the frame",
         [&](rt::Collider& o) { Engine().destroy(&o.object()); },
         {"trigger enter Runner"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        rt::Ref<rt::Object> runner(Box("Runner", {0, 0.5f, 0}));
        m_GateLog->on_enter = c.act;
        Step();
        m_GateLog->on_enter = nullptr;
        EXPECT_EQ(m_GateLog->take(), Seen{"trigger enter Runner"});
        EXPECT_EQ(zone_log->take(), c.zone_now);
        Step(2);
        EXPECT_EQ(m_GateLog->take(), c.gate_after);
        EXPECT_EQ(zone_log->take(), c.zone_after);
        if (rt::Object* left = runner.get()) Engine().destroy_now(left);
        Step();
    }
}

// Shapes that meet face to face touch, whatever the pair: a trigger pair with a gap of 0 is a
// contact, one a millimetre apart is none, one a millimetre into the other is one.
TEST_F(PhysicsTest, ATriggerPairTouchesFromTheMomentItsShapesMeet) {
    enum class Kind { Box, Ball, Upright, Lying };
    struct Shape {
        Kind kind;
        const char* name;
        float reach;  // from the centre to the face that meets the other along z
    };
    const Shape shapes[] = {{Kind::Box, "box", 0.5f},
                            {Kind::Ball, "ball", 0.5f},
                            {Kind::Upright, "upright capsule", 0.5f},
                            {Kind::Lying, "capsule along z", 1.0f}};
    auto make = [&](const Shape& shape, const std::string& name, float z, bool trigger) {
        rt::Object* o = rt::Object::create(name);
        o->transform().set_position({0, 0, z});
        rt::Collider* c = nullptr;
        switch (shape.kind) {
            case Kind::Box:
                c = o->add_component<rt::BoxCollider>();
                break;
            case Kind::Ball:
                c = o->add_component<rt::SphereCollider>();
                break;
            case Kind::Upright:
            case Kind::Lying: {
                auto* capsule = o->add_component<rt::CapsuleCollider>();
                capsule->set_radius(0.5f);
                capsule->set_height(2.0f);
                capsule->set_direction(shape.kind == Kind::Upright ? 1 : 2);
                c = capsule;
                break;
            }
        }
        c->set_trigger(trigger);
        return o;
    };
    for (const Shape& zone : shapes) {
        for (const Shape& other : shapes) {
            for (float gap : {0.001f, 0.0f, -0.001f}) {
                SCOPED_TRACE(std::string(zone.name) + " with " + other.name + " at gap " +
                             std::to_string(gap));
                rt::Object* a = make(zone, "Zone", 0.0f, true);
                rt::Object* b = make(other, "Other", zone.reach + other.reach + gap, false);
                ContactLog* log = Log(a);
                Step();
                EXPECT_EQ(log->take(), gap > 0.0f ? Seen{} : Seen{"trigger enter Other"});
                Engine().destroy_now(a);
                Engine().destroy_now(b);
                Step();
            }
        }
    }
}

// Triggers heaped on one spot pair in the square of their number; past the pair limit only
// pairs with a body come in, so memory stays bounded and a body still meets every one.
TEST_F(PhysicsTest, TriggersHeapedOnOneSpotStayBoundedAndABodyStillMeetsThem) {
    constexpr int kHeap = 220;  // about 24 000 pairs among themselves, past the limit
    for (int i = 0; i < kHeap; ++i) Box("Coin", {0, 0.5f, 0}, rt::Vec3::one(), true);
    testing_support::LogCapture log;
    Step();
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"[Physics]", "on one spot"}), 1);
    rt::Object* runner = Box("Runner", {0, 0.5f, -5});
    Body(runner, false, true);
    ContactLog* seen = Log(runner);
    Step();
    runner->transform().set_position({0, 0.5f, 0});
    Step();
    EXPECT_EQ(seen->count("trigger enter Coin"), kHeap);
}

TEST_F(PhysicsTest, SolidsMeetOnlyWithADynamicBodyBetweenThem) {
    rt::Object* wall = Box("Wall", {0, 0.5f, 0});
    ContactLog* wall_log = Log(wall);
    rt::Object* mover = Box("Mover", {0, 0.5f, -3});
    // Centres 0.2 apart put the two unit boxes well inside each other, so what keeps the log empty
    // is the kind of body and not the distance. The same overlap is kept for the kinematic and
    // dynamic cases.
    mover->transform().set_position({0, 0.5f, 0.2f});
    Step(2);
    EXPECT_EQ(wall_log->take(), Seen{}) << "a collider without a body";
    Body(mover, false, true);
    mover->transform().set_position({0, 0.5f, 0.3f});
    Step(2);
    EXPECT_EQ(wall_log->take(), Seen{}) << "a kinematic body";
    // The mover is not moved again: the change of kind alone makes the existing overlap count, and
    // it comes as a collision because neither collider is a trigger.
    mover->get_component<rt::Rigidbody>()->set_kinematic(false);
    Step();
    EXPECT_EQ(wall_log->take(), Seen{"collision enter Mover"}) << "a dynamic body";
}

TEST_F(PhysicsTest, ABallLandsRestsWithoutFlickerAndLeaves) {
    rt::Object* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ContactLog* ground_log = Log(ground, true);
    rt::Object* ball = Ball("Ball", {0, 2, 0});
    Body(ball);
    ContactLog* ball_log = Log(ball, true);
    Step(150);  // three seconds: it lands within the first and then rests
    EXPECT_EQ(ball_log->count("collision enter Ground"), 1);
    EXPECT_EQ(ball_log->count("collision exit Ground"), 0);
    // The drop of 1.5 units takes about 0.55 s, or 28 steps, which leaves some 120 of the 150
    // resting. More than 90 stays with a single enter and no exit means the contact held
    // throughout.
    EXPECT_GT(ball_log->count("collision stay Ground"), 90);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(ground_log->count("collision enter Ball"), 1);
    ball->transform().set_position({0, 5, 0});  // lifted by code: a teleport
    Step();
    // One step after the lift the exit must already be the latest entry on both sides.
    EXPECT_EQ(ball_log->seen.back(), "collision exit Ground");
    EXPECT_EQ(ground_log->seen.back(), "collision exit Ball");
    EXPECT_EQ(ball_log->count("trigger enter Ground"), 0);
}

// A body with nothing solid on it is a trigger itself; one with both keeps its triggers
// following it.
TEST_F(PhysicsTest, TriggersOnBodiesFollowThemAndStopNothing) {
    rt::Object* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ContactLog* ground_log = Log(ground);
    // The only collider on this body is a trigger, so nothing holds it up, yet gravity still moves
    // it.
    rt::Object* ghost = Ball("Ghost", {0, 1, 0}, 0.25f, true);
    Body(ghost);
    rt::Object* ball = Ball("Ball", {3, 1, 0}, 0.25f);
    Body(ball);
    // The sensor has no body of its own; it hangs below the ball and has to travel down with it to
    // reach the ground at all.
    rt::Object* sensor = rt::Object::create("Sensor", *ball);
    sensor->add_component<rt::SphereCollider>()->set_trigger(true);  // radius 0.5
    Step(50);
    EXPECT_LT(ghost->transform().position().y, -1.5f) << "fell through the ground";
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f) << "landed on it";
    // The order follows from the sizes. From y = 1 the sensor, radius 0.5, reaches the ground
    // after falling 0.5; the two balls, radius 0.25, need 0.75. The ghost leaves once it has
    // passed through the 1 unit thick ground, while the sensor stays in it and so has no exit.
    EXPECT_EQ(ground_log->seen, (Seen{"trigger enter Sensor", "collision enter Ball",
                                      "trigger enter Ghost", "trigger exit Ghost"}));
}

TEST_F(PhysicsTest, ABodyHearsTheContactsOfTheCollidersBelowIt) {
    rt::Object* piece = rt::Object::create("Piece");
    Body(piece, false);
    // The collider sits on a child, while the body is on the parent, which has no collider.
    rt::Object* part = Box("Part", {0, 0, 0}, rt::Vec3::one(), false, piece);
    ContactLog* piece_log = Log(piece);
    ContactLog* part_log = Log(part);
    rt::Object* zone = Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
    ContactLog* zone_log = Log(zone);
    Step();
    EXPECT_EQ(piece_log->seen, Seen{"trigger enter Zone"});
    EXPECT_EQ(part_log->seen, Seen{"trigger enter Zone"});
    // Both the collider's object and the body's object hear the contact, but the zone hears it
    // once, under the name of the collider that touched it and not of the body.
    EXPECT_EQ(zone_log->seen, Seen{"trigger enter Part"});
    EXPECT_EQ(part->get_component<rt::BoxCollider>()->attached_rigidbody(),
              piece->get_component<rt::Rigidbody>());
}

}  // namespace
}  // namespace physics_tests

namespace physics_tests {
namespace {

// Boots within the test body instead of in set-up, because the settings file has to be written
// before boot() reads it.
class Settings : public runtime_tests::RuntimeTest {};

TEST_F(Settings, TheLayerMatrixAndGravityComeFromProjectSettings) {
    // The shipped settings (so the layer names stay what every test expects) with a physics
    // section, one of whose entries names no layer and one of which is not a pair.
    auto shipped =
        rt::read_text_file(std::filesystem::path(VANTOREL_ASSETS_DIR) / "ProjectSettings.json");
    ASSERT_TRUE(shipped);
    rt::Json settings = rt::parse_json(*shipped);
    settings["physics"] = rt::parse_json(R"({
        "gravity": [0, -20, 0],
        "collisionMatrix": {"ignore": [["Bullet", "Bullet"], ["Runner", "Bullet"],
                                       ["Runner", "Nowhere"], "Bullet"]}
    })");
    write("ProjectSettings.json", settings.dump());
    // Capture must begin before boot(), since the warnings come while the settings are being
    // loaded.
    testing_support::LogCapture log;
    boot();
    rt::PhysicsWorld& world = engine().physics();
    EXPECT_EQ(world.gravity(), (rt::Vec3{0, -20, 0}));
    // The two valid entries show up as layer 10 with itself and 10 with 8. The pairs with layer 9
    // are not listed and keep the default, which is to meet.
    EXPECT_FALSE(world.layers_collide(10, 10));
    EXPECT_FALSE(world.layers_collide(10, 8));
    EXPECT_TRUE(world.layers_collide(8, 9));
    EXPECT_TRUE(world.layers_collide(9, 10));
    // The mask has one bit for each layer that layer 10 meets. Clearing bits 10 and 8 leaves
    // ~0x500, or 0xFFFFFAFF.
    EXPECT_EQ(world.collision_mask(10), ~((1u << 10) | (1u << 8)));
    // A bad entry costs only itself: each is reported and passed over, while the valid pairs
    // beside it still take effect.
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Warning, "names an unknown layer"));
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Warning, "is not a pair of layer names"));
}

}  // namespace
}  // namespace physics_tests
