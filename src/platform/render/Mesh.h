#pragma once
// Triangle meshes as plain CPU data, and the procedural shapes the game is built from.
//
// Triangles are wound clockwise seen from outside (the side their normals point to), which
// in this left-handed space makes cross(b - a, c - a) point outwards. Meshes are shared
// through std::shared_ptr<const Mesh>: renderers holding the same pointer draw in one
// instanced batch. Code that builds its own mesh (the road, swept along a path) fills a
// Mesh and hands it to a MeshRenderer; after editing a shared mesh in place, call
// mark_changed() so the GPU copy is uploaded again.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"

namespace rt {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct Bounds {
    Vec3 min;
    Vec3 max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    Mesh();
    // A copy is a new mesh with an id of its own.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Unique for the life of the process: GPU copies and draw batches key on it.
    std::uint64_t id() const { return id_; }
    // Bumped by mark_changed(); the GPU copy is refreshed when it differs.
    std::uint32_t version() const { return version_; }
    void mark_changed() {
        ++version_;
        bounds_valid_ = false;
    }

    std::size_t triangle_count() const { return indices.size() / 3; }
    const Bounds& bounds() const;

    // Appends another mesh's triangles, moved by a transform of position and rotation.
    void append(const Mesh& other, Vec3 offset = {}, Quat rotation = Quat::identity());

private:
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    mutable Bounds bounds_;
    mutable bool bounds_valid_ = false;
};

// The procedural shapes, centred on the origin.
enum class MeshShape : std::uint8_t {
    None = 0,
    Box = 1,           // size = extents
    RoundedBox = 2,    // size = extents, roundness = corner radius
    Cylinder = 3,      // along Y: size.x = diameter, size.y = height
    Sphere = 4,        // size.x = diameter
    Capsule = 5,       // along Y: size.x = diameter, size.y = total height
    Plane = 6,         // facing +Y: size.x by size.z
    Quad = 7,          // in XY facing -Z (towards a +Z-looking camera): size.x by size.y
    HexagonPrism = 8,  // along Y, pointy side on ±X: size.x = corner-to-corner width,
                       // size.y = height
};

namespace meshes {

Mesh box(Vec3 size);
Mesh rounded_box(Vec3 size, float radius, int segments = 4);
Mesh cylinder(float radius, float height, int sides = 18);
Mesh sphere(float radius, int rings = 10, int sides = 18);
Mesh capsule(float radius, float height, int rings = 4, int sides = 14);
Mesh plane(float width, float depth, int cells = 1);
Mesh quad(float width, float height);
Mesh hexagon_prism(float radius, float height);

// A cross-section point for sweeping: where it is across the path (x right, y up) and
// which way its surface faces. A corner meant to look sharp is given twice, once per face.
struct SweepPoint {
    Vec2 position;
    Vec2 normal;
};

// One place along the swept path: the cross-section's origin and its turn (its +Z runs
// along the path).
struct SweepFrame {
    Vec3 position;
    Quat rotation;
};

// The cross-section swept through the frames in order, each consecutive pair of profile
// points making one strip: the road with its rails, for instance. Texture u runs across
// the profile (0 to 1), v along the path in world units, for stripes that keep their
// length on curves.
Mesh sweep(const std::vector<SweepPoint>& profile, const std::vector<SweepFrame>& path);

// A shape built once and shared: the same shape, size and roundness give the same pointer,
// so renderers that ask alike batch together.
std::shared_ptr<const Mesh> shared(MeshShape shape, Vec3 size, float roundness = 0.1f);

}  // namespace meshes

}  // namespace rt
