// Procedural meshes as plain data: closed, wound clockwise seen from outside, with unit
// normals, the size asked for, and the volume of the shape they stand for.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/Mesh.h"

namespace {

using rt::Mesh;
using rt::Vec3;

struct ShapeCase {
    std::string name;
    std::function<Mesh()> build;
    Vec3 size;      // expected bounds
    double volume;  // of the ideal shape; 0 for open surfaces
    double volume_tolerance;
};

const double kPi = 3.14159265358979323846;

double rounded_box_volume(Vec3 s, double r) {
    double a = s.x - 2 * r, b = s.y - 2 * r, c = s.z - 2 * r;
    return a * b * c + 2 * r * (a * b + b * c + c * a) + kPi * r * r * (a + b + c) +
           4.0 / 3.0 * kPi * r * r * r;
}

std::vector<ShapeCase> shapes() {
    return {
        {"box",
         [] {
             return rt::meshes::box({2, 3, 4});
         },
         {2, 3, 4},
         24.0,
         1e-4},
        {"rounded box",
         [] {
             return rt::meshes::rounded_box({2, 1, 3}, 0.3f, 6);
         },
         {2, 1, 3},
         rounded_box_volume({2, 1, 3}, 0.3),
         0.01},
        {"cylinder",
         [] { return rt::meshes::cylinder(0.5f, 2.0f, 48); },
         {1, 2, 1},
         kPi * 0.25 * 2.0,
         0.01},
        {"sphere",
         [] { return rt::meshes::sphere(1.0f, 24, 48); },
         {2, 2, 2},
         4.0 / 3.0 * kPi,
         0.02},
        {"capsule",
         [] { return rt::meshes::capsule(0.5f, 3.0f, 12, 48); },
         {1, 3, 1},
         kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.125,
         0.02},
        {"hexagon prism",
         [] { return rt::meshes::hexagon_prism(1.0f, 0.5f); },
         {2, 0.5f, std::sqrt(3.0f)},
         3.0 * std::sqrt(3.0) / 2.0 * 0.5,
         1e-4},
        {"plane", [] { return rt::meshes::plane(4, 2, 3); }, {4, 0, 2}, 0.0, 0.0},
        {"quad", [] { return rt::meshes::quad(3, 2); }, {3, 2, 0}, 0.0, 0.0},
    };
}

TEST(Meshes, EveryShapeIsWellFormedAndWoundOutwards) {
    for (const ShapeCase& c : shapes()) {
        SCOPED_TRACE(c.name);
        Mesh m = c.build();
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const rt::MeshVertex& v : m.vertices) EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);

        Vec3 extent = m.bounds().max - m.bounds().min;
        EXPECT_NEAR(extent.x, c.size.x, 1e-4f);
        EXPECT_NEAR(extent.y, c.size.y, 1e-4f);
        EXPECT_NEAR(extent.z, c.size.z, 1e-4f);
        EXPECT_NEAR(m.bounds().center().length(), 0.0f, 1e-4f) << "centred on the origin";

        double volume = 0.0;
        int wrong_way = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const rt::MeshVertex& a = m.vertices[m.indices[t]];
            const rt::MeshVertex& b = m.vertices[m.indices[t + 1]];
            const rt::MeshVertex& d = m.vertices[m.indices[t + 2]];
            Vec3 face = rt::cross(b.position - a.position, d.position - a.position);
            EXPECT_GT(face.length(), 0.0f) << "no collapsed triangles";
            // Clockwise from outside: the face normal agrees with the vertex normals, and on
            // these convex shapes it points away from the centre.
            if (rt::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++wrong_way;
            Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            if (c.volume > 0.0 && rt::dot(face, centroid) <= 0.0f) ++wrong_way;
            volume += rt::dot(a.position, rt::cross(b.position, d.position)) / 6.0;
        }
        EXPECT_EQ(wrong_way, 0);
        if (c.volume > 0.0) {
            EXPECT_NEAR(volume, c.volume, c.volume * c.volume_tolerance) << "closed and outward";
        }
    }
}

TEST(Meshes, FlatShapesFaceTheirDocumentedSide) {
    for (const rt::MeshVertex& v : rt::meshes::plane(1, 1).vertices)
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    // A quad faces a camera looking along +Z from in front of it.
    for (const rt::MeshVertex& v : rt::meshes::quad(1, 1).vertices)
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(Meshes, RoundedBoxOfZeroRadiusIsABoxAndFullRadiusIsSphereLike) {
    Mesh flat = rt::meshes::rounded_box({1, 1, 1}, 0.0f);
    EXPECT_EQ(flat.triangle_count(), 12u);
    // A radius past half the smallest side is clamped to it.
    Mesh round = rt::meshes::rounded_box({1, 1, 1}, 5.0f, 8);
    for (const rt::MeshVertex& v : round.vertices) EXPECT_NEAR(v.position.length(), 0.5f, 1e-4f);
}

TEST(Meshes, SharedShapesAreOnePointerPerShapeAndSize) {
    auto a = rt::meshes::shared(rt::MeshShape::Capsule, {0.2f, 0.6f, 0.2f});
    auto b = rt::meshes::shared(rt::MeshShape::Capsule, {0.2f, 0.6f, 0.2f});
    auto c = rt::meshes::shared(rt::MeshShape::Capsule, {0.3f, 0.6f, 0.3f});
    auto d = rt::meshes::shared(rt::MeshShape::Cylinder, {0.2f, 0.6f, 0.2f});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    // Roundness matters for rounded boxes only.
    EXPECT_EQ(rt::meshes::shared(rt::MeshShape::Box, {1, 1, 1}, 0.1f),
              rt::meshes::shared(rt::MeshShape::Box, {1, 1, 1}, 0.3f));
    EXPECT_NE(rt::meshes::shared(rt::MeshShape::RoundedBox, {1, 1, 1}, 0.1f),
              rt::meshes::shared(rt::MeshShape::RoundedBox, {1, 1, 1}, 0.3f));
    EXPECT_EQ(rt::meshes::shared(rt::MeshShape::None, {1, 1, 1}), nullptr);
}

TEST(Meshes, CodeBuiltMeshesKeepTheirOwnIdentity) {
    Mesh road = rt::meshes::plane(1, 1);
    Mesh copy = road;
    EXPECT_NE(copy.id(), road.id()) << "a copy batches apart from its source";

    std::uint32_t version = road.version();
    std::size_t triangles = road.triangle_count();
    road.append(rt::meshes::box({1, 1, 1}), {0, 0, 5}, rt::Quat::euler({0, 90, 0}));
    EXPECT_NE(road.version(), version) << "the GPU copy must be refreshed";
    EXPECT_EQ(road.triangle_count(), triangles + 12);
    EXPECT_NEAR(road.bounds().max.z, 5.5f, 1e-4f) << "bounds follow the new data";
}

}  // namespace

namespace {

TEST(Meshes, SweepsACrossSectionAlongACurvedPath) {
    // A road ten wide with a rail on its right: a top face, then the rail's inner side and
    // its top, each corner given twice so it stays sharp.
    std::vector<rt::meshes::SweepPoint> profile = {
        {{-5, 0}, {0, 1}},   {{5, 0}, {0, 1}},      // road
        {{5, 0}, {-1, 0}},   {{5, 0.5f}, {-1, 0}},  // rail, inner side
        {{5, 0.5f}, {0, 1}}, {{5.3f, 0.5f}, {0, 1}}};
    // A quarter turn to the right of radius 20, in 16 steps.
    std::vector<rt::meshes::SweepFrame> path;
    for (int i = 0; i <= 16; ++i) {
        float a = 90.0f * static_cast<float>(i) / 16.0f;
        float r = a * rt::kDegToRad;
        path.push_back({{20 - 20 * std::cos(r), 0, 20 * std::sin(r)}, rt::Quat::euler({0, a, 0})});
    }
    Mesh road = rt::meshes::sweep(profile, path);
    ASSERT_EQ(road.vertices.size(), profile.size() * path.size());
    // Two triangles per strip and step; the zero-width strips at the corners are dropped.
    EXPECT_EQ(road.triangle_count(), 3u * 16u * 2u);
    for (std::size_t t = 0; t < road.indices.size(); t += 3) {
        const rt::MeshVertex& a = road.vertices[road.indices[t]];
        const rt::MeshVertex& b = road.vertices[road.indices[t + 1]];
        const rt::MeshVertex& c = road.vertices[road.indices[t + 2]];
        Vec3 face = rt::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(rt::dot(face, a.normal), 0.0f) << "wound towards its normals";
    }
    // The last cross-section stands across the path's end, facing along +X.
    const rt::MeshVertex& left_end = road.vertices[16 * profile.size()];
    EXPECT_NEAR(left_end.position.x, 20.0f, 1e-3f);
    EXPECT_NEAR(left_end.position.z, 25.0f, 1e-3f);
    EXPECT_NEAR(road.vertices[16 * profile.size() + 2].normal.z, 1.0f, 1e-4f)
        << "the rail's inner side faces the road";
    // Texture v counts distance along the path: a quarter circle of radius 20.
    EXPECT_NEAR(road.vertices.back().uv.y, 20.0f * 3.14159265f / 2.0f, 0.05f);
    EXPECT_TRUE(rt::meshes::sweep(profile, {path[0]}).indices.empty()) << "one frame is no path";
}

}  // namespace
