// The draw list as plain data: what is collected, how it is sorted and batched, and what
// it leaves out. No GL context is needed.

#include <map>
#include <set>

#include "platform/RuntimeHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

namespace runtime_tests {
namespace {

class DrawListTest : public RuntimeTest {
protected:
    using Vec3 = rt::Vec3;

    // The camera stands at z = -10 and looks along +z, so a piece at z lies at depth z + 10. Tests
    // that check depths or culling count on this.
    void SetUp() override {
        RuntimeTest::SetUp();
        boot();
        rt::Object* eye = rt::Object::create("Main Camera");
        eye->set_tag("MainCamera");
        eye->transform().set_position({0, 0, -10});
        camera_ = eye->add_component<rt::Camera>();
    }

    // Returns the renderer, so a test can go on to set its materials or flags, or reach its
    // object, in the same statement.
    rt::MeshRenderer* mesh_at(Vec3 position, rt::MeshShape shape = rt::MeshShape::Box,
                              Vec3 size = Vec3::one()) {
        rt::Object* o = rt::Object::create("Piece");
        o->transform().set_position(position);
        auto* r = o->add_component<rt::MeshRenderer>();
        r->shape = shape;
        r->size = size;
        return r;
    }

    rt::Material* material(rt::Color color, std::string shader = "lit") {
        // The counter gives each material a name of its own, M1, M2 and so on, within one test.
        rt::Material* m = engine().assets().create<rt::Material>("M" + std::to_string(++made_));
        m->shader = std::move(shader);
        m->set_color(color);
        return m;
    }

    // Rebuilds the one list_ in place and returns a reference to it. A reference kept from an
    // earlier call therefore shows the newest build, so check the old contents before building
    // again.
    const rt::DrawList& build() {
        rt::build_draw_list(*camera_, rt::frame_clock().time, list_);
        return list_;
    }

    rt::Camera* camera_ = nullptr;
    rt::DrawList list_;
    int made_ = 0;
};

// Pieces stand one behind the other, 0.01 apart: the index of a piece from its place.
rt::Vec3 place(int index) {
    return {0, 0, static_cast<float>(index) * 0.01f};
}
// Reads the z translation from the model matrix. Rounding matters: 2.99 / 0.01 may come out just
// under 299, and a plain cast would then give 298.
int index_of(const rt::DrawItem& item) {
    return static_cast<int>(std::lround(item.model.at(2, 3) / 0.01f));
}

TEST_F(DrawListTest, RepeatedMeshesBecomeOneInstancedBatchEachWithPerInstanceColours) {
    // Bullets recoloured by property block, coins sharing one material, screws with
    // their own material copies: three kinds, three draws, whatever the colours.
    rt::Material* gold = material({1, 0.8f, 0.1f, 1});
    rt::Material* steel = material({0.6f, 0.6f, 0.7f, 1});
    std::map<int, rt::Color> expected;
    for (int i = 0; i < 300; ++i) {
        auto* bullet = mesh_at(place(i), rt::MeshShape::Capsule, {0.2f, 0.5f, 0.2f});
        // Red and green shift with i, so no two bullets share a colour and a swapped instance
        // would be noticed.
        rt::Color c{i / 300.0f, 1.0f - i / 300.0f, 0.5f, 1};
        bullet->property_block().set_color("_BaseColor", c);
        expected[i] = c;
    }
    for (int i = 0; i < 200; ++i) {
        auto* coin = mesh_at(place(300 + i), rt::MeshShape::Cylinder, {1, 0.1f, 1});
        coin->set_shared_material(0, nullptr);
        coin->shared_materials.emplace_back(gold);
        expected[300 + i] = gold->color();
    }
    for (int i = 0; i < 100; ++i) {
        auto* screw = mesh_at(place(500 + i), rt::MeshShape::Cylinder, {0.2f, 0.4f, 0.2f});
        screw->shared_materials.emplace_back(steel);
        rt::Color own{0.1f * (i % 10), 0.2f, 0.3f, 1};
        // material() gives this screw its own copy, so the colour set here does not reach steel or
        // the other screws.
        screw->material()->set_color(own);  // this screw's own copy
        expected[500 + i] = own;
    }
    // The copy wins over the shared material, and the block wins over the copy.
    steel->set_color({0, 0, 0, 1});

    const rt::DrawList& list = build();
    ASSERT_EQ(list.items.size(), 600u);
    // The capsules are one mesh, and the two cylinder sizes are two more. Colour is carried per
    // item, so it does not split a batch.
    ASSERT_EQ(list.batches.size(), 3u);
    // A multiset compares the sizes without fixing the order in which the batches come.
    std::multiset<std::uint32_t> counts;
    for (const rt::DrawBatch& b : list.batches) counts.insert(b.count);
    EXPECT_EQ(counts, (std::multiset<std::uint32_t>{100, 200, 300}));
    for (const rt::DrawBatch& b : list.batches) {
        // A batch is a run of neighbouring items, from first up to but not including first +
        // count.
        for (std::uint32_t k = b.first; k < b.first + b.count; ++k)
            EXPECT_EQ(list.items[k].mesh, b.mesh) << "a batch holds one mesh";
    }
    for (const rt::DrawItem& item : list.items) {
        // Sorting has lost the order of creation, so the item's place along z tells which piece it
        // was.
        int i = index_of(item);
        ASSERT_TRUE(expected.count(i)) << i;
        EXPECT_EQ(item.color, expected[i]) << "instance " << i;
    }
    EXPECT_EQ(list.draw_call_estimate(), 4u) << "three batches and the sky";
}

TEST_F(DrawListTest, SortsByPassThenShaderThenMeshAndTransparentFarToNear) {
    rt::Material* unlit = material({1, 1, 1, 1}, "unlit");
    // An alpha of 0.4 is what sends these boxes to the transparent pass, although their shader is
    // the lit one.
    rt::Material* glass = material({0.5f, 0.8f, 1, 0.4f});
    // Interleaved in the hierarchy on purpose.
    for (int i = 0; i < 4; ++i) {
        mesh_at({-2, 0, static_cast<float>(i)}, rt::MeshShape::Sphere);
        mesh_at({2, 0, static_cast<float>(i)})->shared_materials.emplace_back(unlit);
        mesh_at({0, 0, static_cast<float>(i)});
        // Placed at z 0, 5, 10 and 15, so created near to far, the reverse of the order they must
        // be drawn in.
        mesh_at({0, 1, static_cast<float>(i * 5)})->shared_materials.emplace_back(glass);
    }
    mesh_at({0, 0.5f, 0})->blob_shadow = true;

    const rt::DrawList& list = build();
    // Four rounds of four pieces make 16, and the last box adds itself and its shadow.
    ASSERT_EQ(list.items.size(), 18u);
    for (std::size_t i = 1; i < list.items.size(); ++i) {
        const rt::DrawItem& a = list.items[i - 1];
        const rt::DrawItem& b = list.items[i];
        ASSERT_LE(a.pass, b.pass) << i;
        // Depth and shader are ordered within a pass only, so the pair on either side of a
        // boundary is not compared.
        if (a.pass != b.pass) continue;
        if (a.pass == rt::RenderPass::Transparent) {
            EXPECT_GE(a.depth, b.depth) << "transparent far to near";
        } else {
            ASSERT_LE(a.shader, b.shader) << i;
        }
    }
    // One batch per pass, shader and mesh: lit boxes, lit spheres, unlit boxes, the shadow,
    // and the four glass boxes in a single run (same mesh and shader, and already in depth
    // order).
    std::multiset<std::pair<rt::RenderPass, std::uint32_t>> shape;
    for (const rt::DrawBatch& b : list.batches) shape.emplace(b.pass, b.count);
    using P = rt::RenderPass;
    // The five opaque items are the four plain boxes and the one that casts the shadow, which
    // share mesh and shader. The spheres and the unlit boxes make the two runs of four.
    EXPECT_EQ(
        shape,
        (std::multiset<std::pair<P, std::uint32_t>>{
            {P::Opaque, 5}, {P::Opaque, 4}, {P::Opaque, 4}, {P::Shadow, 1}, {P::Transparent, 4}}));
    EXPECT_EQ(list.batches[2].shader, rt::ShaderKind::Unlit) << "lit batches first";
    // The box at z = 0 seen from a camera at z = -10.
    EXPECT_EQ(list.items.back().depth, 10.0f) << "the nearest glass box is drawn last";
}

TEST_F(DrawListTest, LeavesOutWhatIsNotLiveVisibleOrInView) {
    // All in plain view but for the last three.
    rt::MeshRenderer* shown = mesh_at({0, 0, 0});
    mesh_at({0, 0, 1})->object().set_active(false);
    mesh_at({0, 0, 2})->set_enabled(false);
    mesh_at({0, 0, 3})->visible = false;
    rt::MeshRenderer* child = mesh_at({0, 0, 4});
    rt::Object* parent = rt::Object::create("Parent");
    // The child itself stays active. It is left out because its parent is not.
    child->object().set_parent(parent);
    parent->set_active(false);
    mesh_at({0, 0, 5})->shape = rt::MeshShape::None;
    rt::Object* canvas = rt::Object::create("Canvas");
    canvas->add_component<rt::Canvas>();
    mesh_at({0, 0, 6})->object().set_parent(canvas);
    rt::MeshRenderer* ui_layer = mesh_at({0, 0, 7});
    ui_layer->object().set_layer(5);
    // Clears bit 5 alone, so the pieces on other layers remain visible to the camera.
    camera_->layer_mask = ~(1u << 5);
    mesh_at({0, 0, -20});   // behind the camera
    mesh_at({500, 0, 0});   // far to the side
    mesh_at({0, 0, 2000});  // past the far clip
    rt::MeshRenderer* clear = mesh_at({0, 0, 8});
    // Fully transparent through the property block, with nothing else about the piece changed.
    clear->property_block().set_color("_BaseColor", {1, 1, 1, 0});

    const rt::DrawList& list = build();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].mesh, shown->mesh());
    // Counts just the three pieces outside the view. Those that are inactive, hidden, masked or
    // shapeless are dropped without being counted.
    EXPECT_EQ(list.culled, 3u) << "outside the view";

    // The same object comes back as soon as it is live again.
    parent->set_active(true);
    camera_->layer_mask = ~0u;
    // The child under Parent and the piece on layer 5 join the first one: 1 + 2 = 3.
    EXPECT_EQ(build().items.size(), 3u);
}

TEST_F(DrawListTest, TextLabelsOutsideCanvasesAreWorldText) {
    rt::Object* gate = rt::Object::create("Gate");
    gate->transform().set_position({1, 2, 3});
    gate->transform().set_local_scale({2, 2, 2});
    auto* value = gate->add_component<rt::TextLabel>();
    value->text = "+10";
    value->font_size = 12;
    value->color = {0.2f, 1, 0.3f, 1};
    rt::Object* canvas = rt::Object::create("Canvas");
    canvas->add_component<rt::Canvas>();
    // Under a canvas, so it must not appear among the world texts. The empty label after it has
    // nothing to draw.
    rt::Object::create("Score", *canvas)->add_component<rt::TextLabel>()->text = "UI";
    rt::Object::create("Empty")->add_component<rt::TextLabel>()->text = "";

    const rt::DrawList& list = build();
    ASSERT_EQ(list.texts.size(), 1u);
    const rt::WorldText& t = list.texts[0];
    EXPECT_EQ(t.text, "+10");
    EXPECT_EQ(t.font_size, 12.0f);
    EXPECT_EQ(t.color, value->color);
    EXPECT_EQ(t.model.transform_point({0, 0, 0}), rt::Vec3(1, 2, 3));
    // A vector ignores the translation, so (1, 0, 0) shows the scale of 2 by itself.
    EXPECT_EQ(t.model.transform_vector({1, 0, 0}), rt::Vec3(2, 0, 0)) << "the object's scale";
    EXPECT_GT(t.outline_width, 0.0f) << "an outline for legibility";
}

TEST_F(DrawListTest, LightAndLookComeFromTheScene) {
    // Refers to the same list as the build further down, so these checks have to come before it.
    const rt::DrawList& bare = build();
    EXPECT_FALSE(bare.look.has_light);
    EXPECT_FALSE(bare.look.fog);

    rt::Object* sun = rt::Object::create("Sun");
    // A turn of 90 degrees about x takes the forward axis +z to -y.
    sun->transform().set_rotation(rt::Quat::euler({90, 0, 0}));  // straight down
    auto* light = sun->add_component<rt::Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    auto* look = rt::Object::create("Look")->add_component<rt::SceneLook>();
    look->fog = true;
    look->fog_start = 12;
    look->fog_end = 34;
    look->ambient = {0.3f, 0.3f, 0.4f, 1};
    look->sky_material().set_color("_TopColor", {0, 0, 1, 1});
    look->sky_material().set_float("_Intensity", 0.5f);

    const rt::DrawList& list = build();
    EXPECT_TRUE(list.look.has_light);
    EXPECT_NEAR(list.look.light_direction.y, -1.0f, 1e-5f);
    // Intensity multiplies the three colour channels, 1, 0.5 and 0.25 times 2, and leaves alpha at
    // 1.
    EXPECT_EQ(list.look.light_color, rt::Color(2, 1, 0.5f, 1));
    EXPECT_TRUE(list.look.fog);
    EXPECT_EQ(list.look.fog_start, 12.0f);
    EXPECT_EQ(list.look.fog_end, 34.0f);
    EXPECT_EQ(list.look.ambient, look->ambient);
    EXPECT_EQ(list.look.sky_top, rt::Color(0, 0, 0.5f, 1)) << "intensity scales the sky";
    EXPECT_EQ(rt::SceneLook::current(), look);

    // Changed at run time, seen on the next build.
    look->fog = false;
    EXPECT_FALSE(build().look.fog);
}

TEST_F(DrawListTest, TrailsFollowTheObjectFadeAndFaceTheCamera) {
    rt::Object* bullet = rt::Object::create("Bullet");
    auto* trail = bullet->add_component<rt::TrailRenderer>();
    trail->time = 0.5f;
    trail->width = 0.4f;
    trail->start_color = {1, 0, 0, 1};
    trail->end_color = {1, 0, 0, 0};
    trail->point_spacing = 0.05f;
    for (int i = 0; i < 10; ++i) {
        // Moves 0.5 a frame, ten times the point spacing, so each of the ten positions leaves a
        // point.
        bullet->transform().set_position({0, -2, i * 0.5f});
        frames(1);
        build();
    }
    // 10 frames at 1/60 s: every position is still within the trail's half second.
    const rt::TrailGeometry& g = list_.trails;
    ASSERT_EQ(trail->points().size(), 10u);
    // Two vertices per point, one on each edge of the ribbon. The nine gaps between ten points
    // take two triangles each, which makes 54 indices.
    ASSERT_EQ(g.vertices.size(), 20u);
    EXPECT_EQ(g.indices.size(), 9u * 6u);
    // Steps over a pair at a time: i and i + 1 are the two edges at one point, and their
    // difference is the ribbon's width there.
    for (std::size_t i = 0; i < g.vertices.size(); i += 2) {
        Vec3 side = g.vertices[i + 1].position - g.vertices[i].position;
        EXPECT_NEAR(side.length(), 0.4f, 1e-4f);
        EXPECT_NEAR(rt::dot(side, {0, 0, 1}), 0.0f, 1e-4f) << "across the motion";
        EXPECT_NEAR(side.y, 0.0f, 1e-4f) << "flat towards a camera behind it";
    }
    EXPECT_EQ(g.vertices.back().color, rt::Color(1, 0, 0, 1)) << "start colour at the object";
    // The first pair belongs to the oldest point, which is partly through its half second, so its
    // alpha is below the starting 1.
    EXPECT_LT(g.vertices.front().color.a, 1.0f) << "fading towards the tail";

    // It stops emitting: the points age out and the ribbon goes.
    trail->emitting = false;
    // 40 frames at 1/60 s are about 0.67 s, longer than the 0.5 s a point lives.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        build();
    }
    EXPECT_TRUE(trail->points().empty());
    EXPECT_TRUE(list_.trails.indices.empty());

    // A pooled object put away and taken out elsewhere starts a fresh trail.
    trail->emitting = true;
    // Lays down something to clear. Without emission switched back on and a frame run, the check
    // at the end would pass on a trail that was already empty.
    frames(1);
    build();
    bullet->set_active(false);
    bullet->transform().set_position({50, 0, 0});
    bullet->set_active(true);
    // A point left from the old place would stretch the ribbon across the 50 units to the new one.
    EXPECT_TRUE(trail->points().empty());
}

// A picture taken after frames nobody drew shows the same ribbon as one after drawn frames.
TEST_F(DrawListTest, TrailsKeepTheFramesThatWereNotDrawn) {
    rt::Object* bullet = rt::Object::create("Bullet");
    auto* trail = bullet->add_component<rt::TrailRenderer>();
    trail->point_spacing = 0.05f;
    for (int i = 0; i < 10; ++i) {
        bullet->transform().set_position({0, -2, i * 0.5f});
        frames(1);
    }
    EXPECT_EQ(trail->points().size(), 10u);
    EXPECT_EQ(build().trails.vertices.size(), 20u);
}

TEST_F(DrawListTest, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
    rt::SceneLook* look = rt::Object::create("Look")->add_component<rt::SceneLook>();
    look->shadow_plane_height = 0.5f;
    // A unit box centred at y = 1 has its underside at 0.5, exactly on the shadow plane.
    mesh_at({0, 1.0f, 0})->blob_shadow = true;   // standing on the ground
    mesh_at({3, 3.5f, 0})->blob_shadow = true;   // in the air
    mesh_at({6, 20.0f, 0})->blob_shadow = true;  // too high to cast one
    mesh_at({9, -3.0f, 0})->blob_shadow = true;  // under the ground

    std::vector<rt::DrawItem> shadows;
    // The items are copied out, so the shadows stay valid even if the list is built again.
    for (const rt::DrawItem& item : build().items)
        if (item.pass == rt::RenderPass::Shadow) shadows.push_back(item);
    ASSERT_EQ(shadows.size(), 2u);
    for (const rt::DrawItem& s : shadows) {
        EXPECT_EQ(s.shader, rt::ShaderKind::Blob);
        // The tolerance leaves room for a small lift off the plane.
        EXPECT_NEAR(s.model.at(1, 3), 0.5f, 0.05f) << "on the ground plane";
    }
    // Relies on the two shadows coming in the order their boxes were made, the standing one first.
    EXPECT_GT(shadows[0].color.a, shadows[1].color.a) << "fainter when higher";
}

}  // namespace
}  // namespace runtime_tests
