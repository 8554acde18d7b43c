// The probe on small scenes of boxes: its schedules, the single and multiple modes, the tag
// filter and the swept box's size.

#include <gtest/gtest.h>

#include <string>

#include "platform/Runtime.h"
#include "support/TestEngine.h"
#include "tools/Raycaster.h"

namespace {

using Vantorel::Plugins::Raycaster::Raycaster;

class RaycasterTest : public ::testing::Test {
protected:
    testing_support::TestEngine m_Engine{"raycaster"};

    // The size is the full one, so the face a probe at the origin meets is half the depth nearer
    // than the centre: a unit box at z 3 is hit at 2.5.
    rt::Object* Box(const std::string& _name, rt::Vec3 _at, rt::Vec3 _size = rt::Vec3::one(),
                    const std::string& _tag = {}) {
        rt::Object* o = rt::Object::create(_name);
        o->transform().set_position(_at);
        o->set_tag(_tag);
        o->add_component<rt::BoxCollider>()->set_size(_size);
        return o;
    }
    // A probe at the origin looking down +Z.
    Raycaster* Probe(Raycaster::Type _type, bool _multiple) {
        rt::Object* o = rt::Object::create("Probe");
        auto* r = o->add_component<Raycaster>();
        r->m_Type = _type;
        r->m_CastMultiple = _multiple;
        // Reaches past the farthest box of these tests, at z 8. The schedule keeps the component's
        // default, which casts within a single frame.
        r->m_MaxDistance = 20.0f;
        return r;
    }
    // Frames in which the probe cast: each cast sets a hit on the box ahead, cleared here.
    int CastingFrames(Raycaster& _probe, int _frames, float _dt) {
        // Counts frames, not casts: two casts in one frame count once. A target must stand ahead
        // of the probe, or its casts go unseen. Without the reset, the hit of an earlier cast
        // would be counted again in a frame that had none.
        int casts = 0;
        for (int i = 0; i < _frames; ++i) {
            m_Engine.frames(1, _dt);
            if (_probe.m_HitObject) ++casts;
            _probe.m_HitObject.reset();
        }
        return casts;
    }
};

TEST_F(RaycasterTest, MultipleModeKeepsEveryHitInQueryOrderAndTheFirstAsTheHit) {
    // Created out of order, so that creation order cannot pass for nearest first.
    for (float z : {6.0f, 2.0f, 4.0f}) Box("Box" + std::to_string(int(z)), {0, 0, z});
    Raycaster* probe = Probe(Raycaster::Type::Line, true);
    m_Engine.frames(1);

    ASSERT_EQ(probe->m_HitObjects.size(), 3u);
    ASSERT_EQ(probe->HitObjects.size(), 3u);
    // HitObjects holds the raw hits and m_HitObjects the records made from them; the two must
    // match index by index.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(probe->m_HitObjects[i].m_Transform.get(), &probe->HitObjects[i].object());
        EXPECT_FLOAT_EQ(probe->m_HitObjects[i].m_Distance, probe->HitObjects[i].distance);
    }
    ASSERT_TRUE(probe->m_HitObject);
    EXPECT_EQ(probe->m_HitObject->m_Transform.get(), probe->m_HitObjects.front().m_Transform.get());
    EXPECT_EQ(probe->m_HitObjects.front().m_Transform->name(), "Box2");
    // The front face of the unit box at z 2: 2 - 0.5 = 1.5.
    EXPECT_NEAR(probe->m_HitObject->m_Point.z, 1.5f, 1e-3f);
}

TEST_F(RaycasterTest, MultipleModeIgnoresTagsAndEmptiesOnAMiss) {
    rt::Object* box = Box("Untagged", {0, 0, 3});
    Raycaster* probe = Probe(Raycaster::Type::Line, true);
    // The box does not carry this tag, yet it is still reported: the filter belongs to single
    // mode.
    probe->m_HitTags = {"Gate"};
    m_Engine.frames(1);
    EXPECT_EQ(probe->m_HitObjects.size(), 1u);
    EXPECT_TRUE(probe->m_HitObject);

    rt::destroy(box);
    m_Engine.frames(2);
    // A miss has to clear both the list and the single hit, or readers would go on seeing the
    // destroyed box.
    EXPECT_TRUE(probe->m_HitObjects.empty());
    EXPECT_FALSE(probe->m_HitObject);
}

// The nearest hit is chosen first and its tag checked after, so an unlisted box in front hides a
// listed one behind it instead of being looked through.
TEST_F(RaycasterTest, SingleModeKeepsTheNearestHitOnlyWhenItsTagIsListed) {
    Box("Near", {0, 0, 3});
    Box("Far", {0, 0, 8}, rt::Vec3::one(), "Gate");
    Raycaster* probe = Probe(Raycaster::Type::Line, false);
    probe->m_HitTags = {"Gate"};
    m_Engine.frames(1);
    ASSERT_TRUE(probe->HitObj) << "the raw hit is kept";
    EXPECT_EQ(probe->HitObj->object().name(), "Near");
    EXPECT_FALSE(probe->m_HitObject) << "an untagged nearest hit gives no hit object";

    // "Near" is the front box's name, which does not count as its tag.
    probe->m_HitTags = {"gate", "Near"};  // tags match exactly, case and all
    m_Engine.frames(1);
    EXPECT_FALSE(probe->m_HitObject);

    probe->m_HitTags = {"Gate"};
    // The far box's front face is at 8 - 0.5 = 7.5, so from z 5 the distance is 2.5: measured from
    // the probe, not from the world's origin.
    probe->transform().set_position({0, 0, 5});  // past the near box
    m_Engine.frames(1);
    ASSERT_TRUE(probe->m_HitObject);
    EXPECT_EQ(probe->m_HitObject->m_Transform->name(), "Far");
    EXPECT_NEAR(probe->m_HitObject->m_Distance, 2.5f, 1e-3f);
}

TEST_F(RaycasterTest, SweptShapesHaveTheirAuthoredSize) {
    struct Case {
        Raycaster::Type type;
        float side;  // the thin target's sideways offset
        bool hit;
    };
    // A box of full size 2 sweeps one unit either side, a sphere of radius 0.5 half a unit.
    const Case cases[] = {{Raycaster::Type::Box, 0.9f, true},
                          {Raycaster::Type::Box, 1.1f, false},
                          {Raycaster::Type::Sphere, 0.4f, true},
                          {Raycaster::Type::Sphere, 0.6f, false},
                          {Raycaster::Type::Line, 0.1f, false}};
    for (const Case& c : cases) {
        // The added 0.05 is half the target's width, so `side` is where its inner face lies: at
        // side 0.9 it spans 0.9 to 1.0, within the box's reach of 1, and at 1.1 it starts beyond
        // it.
        rt::Object* target = Box("Target", {c.side + 0.05f, 0, 5}, {0.1f, 0.1f, 0.1f});
        Raycaster* probe = Probe(c.type, false);
        // The target's own tag must be listed, as single mode gives no hit object for any other.
        probe->m_HitTags = {""};
        probe->m_BoxCastSettings.m_Extens = {2, 2, 2};
        probe->m_SphereCastSettings.m_Radius = 0.5f;
        m_Engine.frames(1);
        EXPECT_EQ(bool(probe->m_HitObject), c.hit)
            << "type " << int(c.type) << " at side " << c.side;
        // Both objects go before the next case, or an old target could be hit by the new probe.
        rt::destroy(target);
        rt::destroy(&probe->object());
        m_Engine.frames(1);
    }
}

TEST_F(RaycasterTest, SchedulesCastWhenAsked) {
    struct Case {
        Raycaster::UpdateMethod method;
        float step;
        float dt;
        int frames;
        int casting_frames;
    };
    using M = Raycaster::UpdateMethod;
    const Case cases[] = {
        {M::EveryFrame, 0, 1.0f / 60, 10, 10},   {M::EveryFrameLate, 0, 1.0f / 60, 10, 10},
        {M::Manual, 0, 1.0f / 60, 10, 10},        // a step of 0 casts every frame
        {M::EveryPhysicsStep, 0, 0.02f, 10, 10},  // one physics step a frame
        {M::EveryPhysicsStep, 0, 0.01f, 10, 5},   // a step every other frame
        {M::Manual, 0.5f, 1.0f / 60, 29, 0},      // not before 0.5 s have added up
    };
    for (const Case& c : cases) {
        rt::Object* target = Box("Target", {0, 0, 5});
        // Multiple mode, so the tag filter cannot hide a cast from CastingFrames.
        Raycaster* probe = Probe(Raycaster::Type::Line, true);
        probe->m_UpdateMethod = c.method;
        probe->m_UpdateTimeStep = c.step;
        EXPECT_EQ(CastingFrames(*probe, c.frames, c.dt), c.casting_frames)
            << "method " << int(c.method) << " step " << c.step << " dt " << c.dt;
        rt::destroy(target);
        rt::destroy(&probe->object());
        m_Engine.frames(1);
    }
}

TEST_F(RaycasterTest, ManualStepOfHalfASecondCastsAboutEveryThirtyFrames) {
    Box("Target", {0, 0, 5});
    Raycaster* probe = Probe(Raycaster::Type::Line, true);
    probe->m_UpdateMethod = Raycaster::UpdateMethod::Manual;
    probe->m_UpdateTimeStep = 0.5f;
    std::vector<int> at;
    // 125 frames are about 2.08 s, room for four casts near frames 30, 60, 90 and 120, while a
    // fifth would need about 150. The checks allow one frame either way, since the sum of 1/60 s
    // steps can land just short of 0.5.
    for (int frame = 1; frame <= 125; ++frame) {
        m_Engine.frames(1);
        if (probe->m_HitObject) at.push_back(frame);
        probe->m_HitObject.reset();
    }
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 31, 1);  // once 0.5 s of frame time has added up
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 30, 1);
}

}  // namespace
