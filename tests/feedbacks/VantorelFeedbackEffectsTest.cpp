/*
 * Plays three feedback components directly on a bare object and checks what each leaves behind: a
 * spawned object, a live particle emitter or a camera's noise gain. Each test sets the component's
 * fields first, then calls initialise with the owning object, then play, and steps engine frames
 * where time matters. The fixtures build on one another: a shared base holds the engine, the owner
 * and the spawn template, and two derived ones add a canvas for emitters or a virtual camera.
 */
#include <gtest/gtest.h>

#include "GameTypes.h"
#include "feedbacks/VantorelFeedbackInstantiateObject.h"
#include "feedbacks/VantorelFeedbackUIParticles.h"
#include "feedbacks/VantorelFeedbackVCameraShaker.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Feedbacks::VantorelFeedbackInstantiateObject;
using Vantorel::Feedbacks::VantorelFeedbackUIParticles;
using Vantorel::Feedbacks::VantorelFeedbackVCameraShaker;
using Modes = VantorelFeedbackInstantiateObject::PositionModes;

// Compares per component with an absolute tolerance; callers checking Euler angles pass a wider
// 1e-2.
void ExpectNear(rt::Vec3 a, rt::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class Effects : public ::testing::Test {
protected:
    // The engine is a member, so it is already built when this body runs and creates objects.
    Effects() {
        Vantorel::RegisterGameTypes();
        m_Engine.frames(1);
        m_Fx = rt::Object::create("Fx");
        // This position and the 30 degree turn are what the FeedbackPosition case expects back,
        // with the offset added.
        m_Fx->transform().set_position({5, 0, 0});
        m_Fx->transform().set_euler_angles({0, 30, 0});
        m_Spark = rt::Object::create("Spark");
        m_Spark->set_active(false);  // a template stand-in
    }
    // Each call adds one more component to the same owner, so a test that loops ends with several
    // side by side.
    VantorelFeedbackInstantiateObject* Spawner() {
        auto* spawn = m_Fx->add_component<VantorelFeedbackInstantiateObject>();
        spawn->ObjectToSpawn.reset(m_Spark);
        return spawn;
    }

    testing_support::TestEngine m_Engine;
    rt::Object* m_Fx = nullptr;
    rt::Object* m_Spark = nullptr;
};

TEST_F(Effects, SpawnsWhereItsPositionModeSays) {
    rt::Object* target = rt::Object::create("Target");
    target->transform().set_position({0, 0, 9});
    target->transform().set_euler_angles({0, 90, 0});
    struct Case {
        Modes mode;
        rt::Vec3 position;
        rt::Vec3 euler;
    };
    // The offset (0, 1, 0) is added in every mode: WorldPosition turns (1, 2, 3) into (1, 3, 3),
    // and Script turns the played (7, 8, 7) into (7, 9, 7). Rotation comes from the owner or the
    // target in the first two modes, and from m_TargetRotation in the last two.
    const Case cases[] = {
        {Modes::FeedbackPosition, {5, 1, 0}, {0, 30, 0}},
        {Modes::Transform, {0, 1, 9}, {0, 90, 0}},
        {Modes::WorldPosition, {1, 3, 3}, {0, 45, 0}},  // the target rotation
        {Modes::Script, {7, 9, 7}, {0, 45, 0}},         // the play's position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* spawn = Spawner();
        spawn->PositionMode = c.mode;
        spawn->TargetTransform.reset(target);
        spawn->TargetPosition = {1, 2, 3};
        spawn->VfxPositionOffset = {0, 1, 0};
        spawn->m_TargetRotation = {0, 45, 0};
        int spawned = 0;
        spawn->OnSpawn.add_listener([&] { ++spawned; });
        spawn->initialise(*m_Fx);
        spawn->play({7, 8, 7});
        rt::Object* made = spawn->_newObject.get();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, m_Spark);
        EXPECT_EQ(spawned, 1);
        ExpectNear(made->transform().position(), c.position);
        ExpectNear(made->transform().euler_angles(), c.euler, 1e-2f);
    }
}

// An object counts as out while it is active; nothing hands it back explicitly.
TEST_F(Effects, APoolHandsOutItsObjectsAndNoneWhenAllAreOut) {
    auto* spawn = Spawner();
    spawn->VfxCreateObjectPool = true;
    spawn->VfxObjectPoolSize = 2;
    spawn->PositionMode = Modes::WorldPosition;
    spawn->m_TargetRotation = {0, 10, 0};
    int spawned = 0;
    spawn->OnSpawn.add_listener([&] { ++spawned; });
    spawn->initialise(*m_Fx);
    ASSERT_TRUE(spawn->_objectPool);
    EXPECT_EQ(spawn->_objectPool->object().name(), "FeedbackObjectPool");
    spawn->play({});
    rt::Object* first = spawn->_newObject.get();
    spawn->play({});
    rt::Object* second = spawn->_newObject.get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->active_self());
    // Both objects are still active, so the third play clears _newObject instead of leaving the
    // second one there.
    spawn->play({});
    EXPECT_EQ(spawn->_newObject.get(), nullptr);
    EXPECT_EQ(spawned, 3) << "raised also when the pool had none";

    // Deactivating the object is enough to return it, and the next play picks it up again.
    first->set_active(false);
    spawn->play({});
    EXPECT_EQ(spawn->_newObject.get(), first);
    // The rotation adds to what the object already has: 10 degrees on first use, 20 on the second.
    ExpectNear(first->transform().euler_angles(), {0, 20, 0}, 1e-2f);  // turned again on reuse

    // A new initialisation makes the pool anew.
    rt::Ref<rt::Object> old_pool(&spawn->_objectPool->object());
    // These references turn false once their objects are gone, so they can be tested after the
    // pool is replaced.
    rt::Ref<rt::Object> old_object(first);
    spawn->initialise(*m_Fx);
    m_Engine.frames(1);
    EXPECT_FALSE(old_pool);
    EXPECT_FALSE(old_object) << "old objects went with it";
    ASSERT_TRUE(spawn->_objectPool);
    EXPECT_EQ(spawn->_objectPool->pooled_objects().size(), 2u);
}

// Without a template OnSpawn stays silent, unlike an exhausted pool, which still raises it.
TEST_F(Effects, NoTemplateSpawnsNothing) {
    auto* spawn = Spawner();
    spawn->ObjectToSpawn.reset();
    int spawned = 0;
    spawn->OnSpawn.add_listener([&] { ++spawned; });
    spawn->initialise(*m_Fx);
    spawn->play({});
    EXPECT_EQ(spawn->_newObject.get(), nullptr);
    EXPECT_EQ(spawned, 0);
}

// Emitters on a screen canvas, so a burst has a place on the screen to start from.
class Particles : public Effects {
protected:
    Particles() { m_Canvas = rt::Object::create("Canvas"); m_Canvas->add_component<rt::Canvas>(); }
    rt::UiParticleEmitter* Emitter(const char* _name) {
        rt::Object* o = rt::Object::create(_name, *m_Canvas);
        return o->add_component<rt::UiParticleEmitter>();
    }
    rt::Object* m_Canvas = nullptr;
};

// A filled random list takes the place of the bound emitter rather than adding to it.
TEST_F(Particles, OneRandomEmitterPlaysNeverTheBoundOne) {
    auto* feedback = m_Fx->add_component<VantorelFeedbackUIParticles>();
    rt::UiParticleEmitter* bound = Emitter("Bound");
    rt::UiParticleEmitter* a = Emitter("A");
    rt::UiParticleEmitter* b = Emitter("B");
    feedback->BoundParticleSystem.reset(bound);
    feedback->RandomParticleSystems = {rt::Ref<rt::UiParticleEmitter>(a),
                                       rt::Ref<rt::UiParticleEmitter>(b)};
    feedback->initialise(*m_Fx);
    int plays_a = 0, plays_b = 0;
    for (int i = 0; i < 40; ++i) {
        feedback->play({});
        EXPECT_FALSE(bound->is_alive());
        EXPECT_NE(a->is_alive(), b->is_alive()) << "exactly one of the two";
        plays_a += a->is_alive() ? 1 : 0;
        plays_b += b->is_alive() ? 1 : 0;
        // Stopping each round leaves both emitters dead, so the next round's "exactly one" check
        // sees just its own pick.
        feedback->stop();
        EXPECT_FALSE(a->is_alive() || b->is_alive());
    }
    // With an even pick, 40 rounds give about 20 each; five or fewer for either has odds near one
    // in a million.
    EXPECT_GT(plays_a, 5);
    EXPECT_GT(plays_b, 5);

    feedback->RandomParticleSystems.clear();
    feedback->play({});
    EXPECT_TRUE(bound->is_alive()) << "with no random list the bound emitter plays";
}

class Shake : public Effects {
protected:
    // The camera is assigned here because initialise, called later by each test, already writes to
    // it.
    Shake() {
        m_Camera = rt::Object::create("Cam")->add_component<rt::VirtualCamera>();
        m_Shaker = m_Fx->add_component<VantorelFeedbackVCameraShaker>();
        m_Shaker->m_Vcam.reset(m_Camera);
    }
    float Gain() const { return m_Camera->noise_amplitude_gain; }

    rt::VirtualCamera* m_Camera = nullptr;
    VantorelFeedbackVCameraShaker* m_Shaker = nullptr;
};

TEST_F(Shake, AmplitudeIsTheIntensityForTheTimerThenZero) {
    testing_support::LogCapture log;
    m_Shaker->initialise(*m_Fx);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Info, "initializiton camera!!!"));
    m_Shaker->play({});
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
    // At 60 frames a second the one second timer ends between frame 58 (0.97 s) and frame 61 (1.02
    // s).
    m_Engine.frames(58);  // 0.97 s
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
    m_Engine.frames(3);
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
}

TEST_F(Shake, ASecondPlayRestartsTheFullTimer) {
    m_Shaker->initialise(*m_Fx);
    m_Shaker->play({});
    m_Engine.frames(30);  // 0.5 s
    m_Shaker->play({});
    // A timer not restarted would have run out by now, while one that added the remaining 0.5 s
    // would still be shaking at the last check.
    m_Engine.frames(58);  // 1.47 s after the first play
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
    m_Engine.frames(3);   // just past 1 s after the second
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
}

TEST_F(Shake, AStopEndsTheShakeAndTheProfileShapesTheNoise) {
    auto* profile = m_Engine.engine().assets().create<rt::NoiseProfile>("Knock");
    profile->position_amplitude = {0.3f, 0.3f, 0.0f};
    m_Shaker->m_NoiseSettings.reset(profile);
    m_Shaker->m_Intensity = 2.5f;
    // A gain other than zero beforehand shows that initialise itself resets it.
    m_Camera->noise_amplitude_gain = 0.7f;
    m_Shaker->initialise(*m_Fx);
    EXPECT_FLOAT_EQ(Gain(), 0.0f) << "a given profile starts still";
    EXPECT_FLOAT_EQ(m_Camera->noise_position_amplitude.x, 0.3f);
    m_Shaker->play({});
    EXPECT_FLOAT_EQ(Gain(), 2.5f);
    m_Shaker->stop();
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
    // Stopping clears the remaining time as well as the gain, so no countdown is left over.
    EXPECT_FLOAT_EQ(m_Shaker->m_CurrentTimer, 0.0f);
}

}  // namespace
