/*
 * Builds a new engine in each test and checks the view helpers through the objects created in it:
 * a world size taken from the main camera, the swap of one material in a renderer's list, and a
 * material copy that belongs to one renderer. The TestEngine comes first in every test, because
 * the objects and assets are created after it and the static helpers are called without being
 * handed an engine.
 */
#include <gtest/gtest.h>

#include "core/Utilities/Utilities.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Core::Utilities::Utilities;

TEST(UtilitiesView, WorldSizeFollowsTheMainOrthographicCamera) {
    testing_support::TestEngine engine;
    EXPECT_EQ(Utilities::WorldWidth(), 0.0f) << "no main camera yet";

    engine.engine().input().set_screen_size({540, 960});
    // The untagged camera is created first, so a lookup that took the first camera it met would
    // give a height of 198 instead of 16.
    rt::Object* other = rt::Object::create("Other");
    other->add_component<rt::Camera>()->orthographic_size = 99.0f;  // not tagged: not main
    rt::Object* object = rt::Object::create("Main Camera");
    object->set_tag("MainCamera");
    auto* camera = object->add_component<rt::Camera>();
    camera->projection = rt::Camera::Projection::Orthographic;
    camera->orthographic_size = 8.0f;

    // Height is twice the orthographic size, 2 * 8 = 16, and width scales it by the screen's
    // aspect: 16 * 540 / 960 = 9.
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 16.0f);
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 16.0f * 540.0f / 960.0f);

    camera->set_enabled(false);
    EXPECT_EQ(Utilities::WorldHeight(), 0.0f) << "a disabled camera is not the main one";
}

TEST(UtilitiesView, ChangeMaterialReplacesOneEntryOnly) {
    testing_support::TestEngine engine;
    auto& assets = engine.engine().assets();
    rt::Material* near = assets.create<rt::Material>("Near");
    rt::Material* middle = assets.create<rt::Material>("Middle");
    rt::Material* far = assets.create<rt::Material>("Far");
    auto* renderer = rt::Object::create("Hexagon")->add_component<rt::Renderer>();
    renderer->shared_materials = {near, middle};

    Utilities::ChangeMaterial(*renderer, far, 1);
    ASSERT_EQ(renderer->shared_materials.size(), 2u);
    EXPECT_EQ(renderer->shared_materials[0].get(), near);
    EXPECT_EQ(renderer->shared_materials[1].get(), far);

    // With two entries the valid indices are 0 and 1, so 5 and -1 try both sides of the range.
    Utilities::ChangeMaterial(*renderer, far, 5);
    Utilities::ChangeMaterial(*renderer, far, -1);
    EXPECT_EQ(renderer->shared_materials.size(), 2u) << "indices outside the list are ignored";
}

TEST(RendererMaterials, OwnCopyRecoloursOneRendererAndSurvivesASwapOfAnotherEntry) {
    testing_support::TestEngine engine;
    rt::Material* shared = engine.engine().assets().create<rt::Material>("Bullet");
    shared->set_color(rt::Color(1, 1, 1, 1));
    auto* a = rt::Object::create("A")->add_component<rt::Renderer>();
    auto* b = rt::Object::create("B")->add_component<rt::Renderer>();
    a->shared_materials = {shared, shared};
    // Both renderers share one material, so a colour written to it directly would also show in b
    // and in the asset.
    b->shared_materials = {shared};

    a->material()->set_color(rt::Color(1, 0, 0, 1));
    EXPECT_EQ(a->material_for_drawing(0)->color(), rt::Color(1, 0, 0, 1));
    EXPECT_EQ(b->material_for_drawing(0)->color(), rt::Color(1, 1, 1, 1));
    EXPECT_EQ(shared->color(), rt::Color(1, 1, 1, 1));

    a->set_shared_material(1, engine.engine().assets().create<rt::Material>("Other"));
    EXPECT_EQ(a->material_for_drawing(0)->color(), rt::Color(1, 0, 0, 1))
        << "swapping entry 1 keeps the copy of entry 0";
}

}  // namespace
