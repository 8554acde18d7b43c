/*
 * Follows bursts of UI particles from play() until none is left, with and without an attractor to
 * fly to. The fixture puts a small emitter near the bottom left and an icon near the top right,
 * and counts arrivals through a listener. Tests advance time with Step() and read the particles,
 * the draw list and that count.
 */
#include "UiFixture.h"

namespace ui_tests {
namespace {

class Particles : public UiTest {
protected:
    Particles() {
        rt::Object* canvas = MakeCanvas("Canvas");
        m_Emitter = MakeRect(*canvas, "Burst", {90, 90}, {20, 20})
                        ->object()
                        .add_component<rt::UiParticleEmitter>();
        m_Emitter->color_over_life = rt::Gradient({{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0.5f}}});
        m_Target = MakeBox(*canvas, "CoinIcon", {900, 1700}, {100, 100});
        m_Emitter->on_particle_arrived.add_listener([this] { ++m_Arrived; });
        // Runs a frame so the rectangles are laid out: the tests check start positions straight
        // after play(), without another Step().
        Step();
    }
    rt::UiParticleEmitter* m_Emitter = nullptr;
    rt::Image* m_Target = nullptr;
    int m_Arrived = 0;
};

TEST_F(Particles, ABurstSpreadsThenEveryCoinReachesTheAttractorAndDies) {
    m_Emitter->set_attractor(&m_Target->object());
    m_Emitter->play();
    ASSERT_EQ(m_Emitter->particles().size(), 12u);
    // The emitter covers 90 to 110 on both axes, so its centre is (100, 100).
    for (const auto& p : m_Emitter->particles()) EXPECT_EQ(p.position, rt::Vec2(100, 100));

    Step(10);
    float spread = 0;
    for (const auto& p : m_Emitter->particles())
        spread = std::max(spread, (p.position - rt::Vec2(100, 100)).length());
    EXPECT_GT(spread, 50) << "spread out from where they started";
    rt::UiDrawList list = rt::build_ui_draw_list({1080, 1920});
    ASSERT_EQ(list.quads.size(), 13u) << "the icon and twelve coins";
    // The emitter was created before the icon, so its coins come first in the list.
    EXPECT_EQ(list.quads[0].shape, rt::UiShape::Circle);
    EXPECT_LT(list.quads[0].color.a, 1.0f) << "colour over life";

    float closest = 1e9f;
    // The frame limit ends the loop even if a particle never dies. The distance is taken every
    // frame because a particle that has arrived is gone from the list.
    for (int frame = 0; frame < 120 && m_Emitter->is_alive(); ++frame) {
        Step();
        for (const auto& p : m_Emitter->particles())
            closest = std::min(closest, (p.position - rt::Vec2(950, 1750)).length());
    }
    EXPECT_FALSE(m_Emitter->is_alive());
    EXPECT_EQ(m_Arrived, 12);
    EXPECT_LT(closest, 60) << "they flew to the icon's centre";
}

TEST_F(Particles, AFollowTargetSetsWhereTheBurstStartsAndWithoutAnAttractorTheyFadeOut) {
    m_Emitter->lifetime = 0.5f;
    m_Emitter->set_follow_target(&m_Target->object());
    m_Emitter->play();
    // Clearing the target affects later bursts only; the particles already out keep their start at
    // the icon's centre.
    m_Emitter->clear_follow_target();
    for (const auto& p : m_Emitter->particles()) EXPECT_EQ(p.position, rt::Vec2(950, 1750));
    m_Emitter->play();  // a second burst adds to the first, from the emitter this time
    EXPECT_EQ(m_Emitter->particles().size(), 24u);
    // At 60 Hz, 40 frames are about 0.67 s, longer than the 0.5 s lifetime.
    Step(40);
    EXPECT_FALSE(m_Emitter->is_alive());
    EXPECT_EQ(m_Arrived, 0);

    m_Emitter->play();
    // Stopping removes the living particles at once, without a frame in between.
    m_Emitter->stop();
    EXPECT_FALSE(m_Emitter->is_alive());
}

}  // namespace
}  // namespace ui_tests
