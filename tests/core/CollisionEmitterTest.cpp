/*
 * Checks that the emitter passes on a trigger entry once, with the right collider and object, for
 * two UI rects under one canvas.
 */
#include <gtest/gtest.h>

#include "core/CollisionEmitter.h"
#include "support/TestEngine.h"

namespace {

TEST(CollisionEmitterTest, ForwardsUiTriggerEntriesWithTheOtherColliderAndItsOwnObject) {
    testing_support::TestEngine engine;
    engine.engine().input().set_screen_size({1080, 1920});
    rt::Object* canvas = rt::Object::create("Meter");
    canvas->add_component<rt::Canvas>();
    rt::Object* zone = rt::Object::create("Zone", *canvas);
    zone->add_component<rt::UiRect>();
    auto* zoneCollider = zone->add_component<rt::RectCollider2D>();
    rt::Object* selector = rt::Object::create("Selector", *canvas);
    selector->add_component<rt::UiRect>()->size_delta = {10, 10};
    // Only the selector is a trigger, so the entry must be reported from its side with the zone as
    // the other.
    selector->add_component<rt::RectCollider2D>()->is_trigger = true;
    auto* emitter = selector->add_component<Vantorel::Core::CollisionEmitter>();

    std::vector<std::pair<rt::Collider2D*, rt::Object*>> entries;
    emitter->onTriggerEnter2D = [&](rt::Collider2D& other, rt::Object& self) {
        entries.emplace_back(&other, &self);
    };
    // Neither rect moves, so the overlap lasts for all ten frames and a callback repeated per
    // frame would show up.
    engine.frames(10);
    ASSERT_EQ(entries.size(), 1u) << "entered once, however long it stays";
    EXPECT_EQ(entries[0].first, zoneCollider);
    EXPECT_EQ(entries[0].second, selector);
}

}  // namespace
