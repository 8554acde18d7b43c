/*
 * Builds triangle meshes for simple solids, flat shapes and swept strips, and looks after the
 * identity and cached bounds of a Mesh. A builder pushes vertices with their normals and uvs, then
 * joins them through add_grid() or add_triangle() without caring about winding; a last
 * orient_to_normals() flips whichever triangles face the wrong way. The normals therefore decide
 * the winding and must be in place before that call. On top of the builders, shared() hands out
 * one live mesh per shape, size and roundness, and holds it weakly so that it is freed with its
 * last user.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <map>
#include <tuple>

namespace rt {

namespace {

// Ids start at 1 and are not reused when a mesh dies.
std::uint64_t next_mesh_id() {
    static std::uint64_t next = 0;
    return ++next;
}

void add_vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv});
}

// Builders emit triangles in whatever order is natural for them; this turns each one
// clockwise seen from the side its vertex normals point to.
void orient_to_normals(Mesh& m, std::size_t first_index) {
    // Triangles before first_index stay as they are, so it has to fall on a multiple of three.
    for (std::size_t i = first_index; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // Only the sign of the dot product counts, so the normals are summed without averaging.
        // With a = (0,0,0), b = (1,0,0), c = (0,0,1) and all normals (0,1,0), face is (0,-1,0) and
        // the dot product -3, so b and c change places.
        Vec3 face = cross(b.position - a.position, c.position - a.position);
        if (dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// The cross product's length is twice the triangle's area. A skipped triangle still leaves its
// vertices in the mesh, so the numbering that callers rely on does not shift.
void add_triangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = m.vertices[a].position;
    const Vec3& pb = m.vertices[b].position;
    const Vec3& pc = m.vertices[c].position;
    // Poles and collapsed corners would give slivers of zero area.
    if (cross(pb - pa, pc - pa).length() < 1e-10f) return;
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (columns x rows) vertices already pushed from `first`, row by row.
void add_grid(Mesh& m, std::uint32_t first, int columns, int rows) {
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            auto at = [&](int x, int y) {
                return first + static_cast<std::uint32_t>(y * columns + x);
            };
            // Both halves share the diagonal from (i, j) to (i + 1, j + 1). For a 2 x 2 grid with
            // first = 4 they are 4, 5, 7 and 4, 7, 6.
            add_triangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            add_triangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

// u and v are half edges, from the centre to the middle of a side, so the quad measures twice
// their lengths. The corners are pushed in the row order that add_grid() expects.
void add_flat_quad(Mesh& m, Vec3 center, Vec3 u, Vec3 v, Vec3 normal) {
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    add_vertex(m, center - u - v, normal, {0, 0});
    add_vertex(m, center + u - v, normal, {1, 0});
    add_vertex(m, center - u + v, normal, {0, 1});
    add_vertex(m, center + u + v, normal, {1, 1});
    add_grid(m, first, 2, 2);
}

struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (outwards, up)
    float v;      // texture coordinate along the profile
};

// A surface of revolution about Y from a profile running bottom to top.
void add_lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int sides) {
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        // Each ring has sides + 1 vertices. The last lies where the first does but carries u = 1;
        // sharing one vertex would squeeze the whole texture backwards into the final strip.
        for (int s = 0; s <= sides; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            float c = std::cos(a), sn = std::sin(a);
            add_vertex(m, {p.radius * c, p.y, p.radius * sn},
                       Vec3{p.normal.x * c, p.normal.y, p.normal.x * sn}.normalized(),
                       {static_cast<float>(s) / static_cast<float>(sides), p.v});
        }
    }
    add_grid(m, first, sides + 1, static_cast<int>(profile.size()));
}

// A fan around one centre vertex. The last rim vertex repeats the first, so the triangle at s =
// sides - 1 can use centre + 1 + sides without wrapping around.
void add_disc(Mesh& m, float radius, float y, Vec3 normal, int sides) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    add_vertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= sides; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
        float c = std::cos(a), sn = std::sin(a);
        add_vertex(m, {radius * c, y, radius * sn}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < sides; ++s)
        add_triangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s),
                     centre + 2 + static_cast<std::uint32_t>(s));
}

// Positions along one axis of a rounded box's face grid: the flat middle spans the inner
// box, the tangent spacing gives the rounded edge even steps in angle.
std::vector<float> rounded_axis(float half, float radius, int segments) {
    // With half = 0.5, radius = 0.1 and segments = 4, inner is 0.4: the first loop runs from -0.5
    // (tan 45° = 1) to -0.4, the second from 0.4 to 0.5, ten positions in rising order. segments
    // must be at least 1, as both loops divide by it.
    std::vector<float> out;
    float inner = half - radius;
    for (int k = segments; k >= 0; --k)
        out.push_back(-inner - radius * std::tan(0.25f * kPi * static_cast<float>(k) /
                                                 static_cast<float>(segments)));
    for (int k = 0; k <= segments; ++k) {
        float x = inner + radius * std::tan(0.25f * kPi * static_cast<float>(k) /
                                            static_cast<float>(segments));
        // When the radius equals half, inner is 0 and both loops produce 0; the second one is
        // dropped so that the grid gets no empty column.
        if (x > out.back() + 1e-6f) out.push_back(x);
    }
    return out;
}

}  // namespace

Mesh::Mesh() : id_(next_mesh_id()) {}

// The version and the cached bounds are not copied: the new mesh starts at version 0 and works out
// its bounds when asked.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), id_(next_mesh_id()) {}

// Even a moved mesh takes a fresh id, while the source keeps its own, so no two Mesh objects ever
// share one.
Mesh::Mesh(Mesh&& other) noexcept
    : vertices(std::move(other.vertices)), indices(std::move(other.indices)), id_(next_mesh_id()) {}

// Assignment keeps this mesh's id and raises the version instead: to anything keyed on the id it
// is the same mesh with new content.
Mesh& Mesh::operator=(Mesh&& other) noexcept {
    vertices = std::move(other.vertices);
    indices = std::move(other.indices);
    mark_changed();
    return *this;
}

Mesh& Mesh::operator=(const Mesh& other) {
    // Returning here leaves the version alone, so assigning a mesh to itself causes no new upload.
    if (this == &other) return *this;
    vertices = other.vertices;
    indices = other.indices;
    mark_changed();
    return *this;
}

// Computed on the first call and kept until mark_changed(). Code that edits vertices directly must
// call that, or the old box is returned. An empty mesh gives a default Bounds.
const Bounds& Mesh::bounds() const {
    if (bounds_valid_) return bounds_;
    bounds_ = {};
    if (!vertices.empty()) {
        // Starting from a real vertex rather than from zero keeps the origin out of the box when
        // the mesh lies away from it.
        bounds_.min = bounds_.max = vertices.front().position;
        for (const MeshVertex& v : vertices) {
            bounds_.min = {std::min(bounds_.min.x, v.position.x),
                           std::min(bounds_.min.y, v.position.y),
                           std::min(bounds_.min.z, v.position.z)};
            bounds_.max = {std::max(bounds_.max.x, v.position.x),
                           std::max(bounds_.max.y, v.position.y),
                           std::max(bounds_.max.z, v.position.z)};
        }
    }
    bounds_valid_ = true;
    return bounds_;
}

void Mesh::append(const Mesh& other, Vec3 offset, Quat rotation) {
    // Taken before any vertex is added, because the other mesh's indices count from its own first
    // vertex: with 4 vertices already here, its index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : other.vertices)
        vertices.push_back({offset + rotation * v.position, rotation * v.normal, v.uv});
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    mark_changed();
}

namespace meshes {

Mesh box(Vec3 size) {
    // A radius of 0 takes the flat branch: six quads with corners of their own, so 24 vertices, 12
    // triangles and sharp edges.
    return rounded_box(size, 0.0f, 1);
}

Mesh rounded_box(Vec3 size, float radius, int segments) {
    Vec3 half = size * 0.5f;
    // The radius can't exceed half the shortest side: a size of (2, 1, 4) limits it to 0.5.
    float limit = std::min({half.x, half.y, half.z});
    radius = std::clamp(radius, 0.0f, limit);
    segments = radius > 0.0f ? std::max(segments, 1) : 0;
    Mesh m;
    // Without a radius the inner box is the whole box, so p - core below would be zero and give no
    // normal. Plain quads are built instead.
    if (radius <= 0.0f) {
        add_flat_quad(m, {half.x, 0, 0}, {0, 0, half.z}, {0, half.y, 0}, {1, 0, 0});
        add_flat_quad(m, {-half.x, 0, 0}, {0, 0, half.z}, {0, half.y, 0}, {-1, 0, 0});
        add_flat_quad(m, {0, half.y, 0}, {half.x, 0, 0}, {0, 0, half.z}, {0, 1, 0});
        add_flat_quad(m, {0, -half.y, 0}, {half.x, 0, 0}, {0, 0, half.z}, {0, -1, 0});
        add_flat_quad(m, {0, 0, half.z}, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, 1});
        add_flat_quad(m, {0, 0, -half.z}, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, -1});
        orient_to_normals(m, 0);
        return m;
    }
    Vec3 inner = half - Vec3{radius, radius, radius};
    struct Face {
        int normal_axis;
        float sign;
        int u_axis;
        int v_axis;
    };
    // Axes are 0 = x, 1 = y, 2 = z. Opposite faces share their u and v axes, so one of each pair
    // comes out wound the wrong way until the final orient_to_normals().
    const Face faces[] = {{0, 1, 2, 1},  {0, -1, 2, 1}, {1, 1, 0, 2},
                          {1, -1, 0, 2}, {2, 1, 0, 1},  {2, -1, 0, 1}};
    auto component = [](Vec3& v, int axis) -> float& {
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    for (const Face& f : faces) {
        std::vector<float> us = rounded_axis(component(half, f.u_axis), radius, segments);
        std::vector<float> vs = rounded_axis(component(half, f.v_axis), radius, segments);
        auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (std::size_t j = 0; j < vs.size(); ++j) {
            for (std::size_t i = 0; i < us.size(); ++i) {
                Vec3 p;
                component(p, f.normal_axis) = f.sign * component(half, f.normal_axis);
                component(p, f.u_axis) = us[i];
                component(p, f.v_axis) = vs[j];
                // The nearest point of the inner box; the vertex is then put one radius away from
                // it, towards p. With half 0.5 and radius 0.1, p = (0.5, 0.5, 0) has core (0.4,
                // 0.4, 0), normal (0.71, 0.71, 0) and ends at about (0.471, 0.471, 0). In the flat
                // middle the vertex lands back on p.
                Vec3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                          std::clamp(p.z, -inner.z, inner.z)};
                Vec3 n = (p - core).normalized();
                // Taken from the flat grid position before rounding, so each face covers 0 to 1
                // from edge to edge.
                Vec2 uv{(us[i] / component(half, f.u_axis) + 1.0f) * 0.5f,
                        (vs[j] / component(half, f.v_axis) + 1.0f) * 0.5f};
                add_vertex(m, core + n * radius, n, uv);
            }
        }
        add_grid(m, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
    orient_to_normals(m, 0);
    return m;
}

Mesh cylinder(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    float h = height * 0.5f;
    Mesh m;
    // The wall and the two discs have separate rim vertices, so their normals don't blend and the
    // rim looks sharp.
    add_lathe(m, {{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}}, sides);
    add_disc(m, radius, h, {0, 1, 0}, sides);
    add_disc(m, radius, -h, {0, -1, 0}, sides);
    orient_to_normals(m, 0);
    return m;
}

namespace {

// Half a sphere's profile, from the equator (t = 0) to a pole (t = 1), shifted along Y.
void hemisphere_profile(std::vector<ProfilePoint>& out, float radius, float shift, float sign,
                        int rings, float v0, float v1) {
    // Adds rings + 1 points. rings must be at least 1 because it is the divisor, which both
    // callers ensure.
    for (int k = 0; k <= rings; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(rings);
        float a = 0.5f * kPi * t;
        // Exact at the pole, so its triangles collapse and are dropped.
        float c = k == rings ? 0.0f : std::cos(a);
        float s = k == rings ? 1.0f : std::sin(a);
        out.push_back({radius * c, shift + sign * radius * s, {c, sign * s}, lerp(v0, v1, t)});
    }
}

}  // namespace

Mesh sphere(float radius, int rings, int sides) {
    rings = std::max(rings, 2);
    sides = std::max(sides, 3);
    // An odd ring count rounds down: 7 rings give 3 per half, 6 bands in all.
    int half = std::max(rings / 2, 1);
    std::vector<ProfilePoint> profile;
    hemisphere_profile(profile, radius, 0.0f, -1.0f, half, 0.5f, 0.0f);
    // A lathe profile must run bottom to top, but this half was built from the equator down. With
    // 10 rings it has 6 points, 5 once the equator is removed, and the upper half brings the total
    // to 11.
    std::reverse(profile.begin(), profile.end());
    profile.pop_back();  // the equator comes again from the upper half
    hemisphere_profile(profile, radius, 0.0f, 1.0f, half, 0.5f, 1.0f);
    Mesh m;
    add_lathe(m, profile, sides);
    orient_to_normals(m, 0);
    return m;
}

Mesh capsule(float radius, float height, int rings, int sides) {
    rings = std::max(rings, 1);
    sides = std::max(sides, 3);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below the
    // diameter gives 0, and the result is a sphere of the given radius.
    float shift = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    hemisphere_profile(profile, radius, -shift, -1.0f, rings, 0.4f, 0.0f);
    std::reverse(profile.begin(), profile.end());
    // Both equators stay in the profile here, since the band between them is the straight side,
    // with v from 0.4 to 0.6. At shift 0 they coincide and add_triangle() drops that band.
    hemisphere_profile(profile, radius, shift, 1.0f, rings, 0.6f, 1.0f);
    Mesh m;
    add_lathe(m, profile, sides);
    orient_to_normals(m, 0);
    return m;
}

Mesh plane(float width, float depth, int cells) {
    cells = std::max(cells, 1);
    Mesh m;
    // n cells need n + 1 vertices along each side, so one cell gives 4 vertices and 2 triangles.
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cells);
            float v = static_cast<float>(j) / static_cast<float>(cells);
            add_vertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    add_grid(m, 0, cells + 1, cells + 1);
    orient_to_normals(m, 0);
    return m;
}

Mesh quad(float width, float height) {
    Mesh m;
    add_flat_quad(m, {}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, {0, 0, -1});
    orient_to_normals(m, 0);
    return m;
}

Mesh hexagon_prism(float radius, float height) {
    float h = height * 0.5f;
    Mesh m;
    // Corner 0 lies on +X and the others follow in steps of 60°; corner 6 comes round to corner 0
    // again.
    auto corner = [&](int k, float y) {
        float a = kPi / 3.0f * static_cast<float>(k);
        return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    for (int k = 0; k < 6; ++k) {
        // The middle of a side lies half a step past its corner, at 30° for k = 0. Each side has
        // four vertices of its own with this one normal, which keeps the edges sharp.
        float a = kPi / 3.0f * (static_cast<float>(k) + 0.5f);
        Vec3 n{std::cos(a), 0, std::sin(a)};
        auto first = static_cast<std::uint32_t>(m.vertices.size());
        add_vertex(m, corner(k, -h), n, {0, 0});
        add_vertex(m, corner(k + 1, -h), n, {1, 0});
        add_vertex(m, corner(k, h), n, {0, 1});
        add_vertex(m, corner(k + 1, h), n, {1, 1});
        add_grid(m, first, 2, 2);
    }
    // The two caps are fans like add_disc(), with seven rim vertices so that the sixth triangle
    // can close the ring.
    for (float sign : {1.0f, -1.0f}) {
        auto centre = static_cast<std::uint32_t>(m.vertices.size());
        Vec3 n{0, sign, 0};
        add_vertex(m, {0, sign * h, 0}, n, {0.5f, 0.5f});
        for (int k = 0; k <= 6; ++k) {
            Vec3 p = corner(k, sign * h);
            add_vertex(m, p, n, {0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.z / radius});
        }
        for (std::uint32_t k = 0; k < 6; ++k)
            add_triangle(m, centre, centre + 1 + k, centre + 2 + k);
    }
    orient_to_normals(m, 0);
    return m;
}

Mesh sweep(const std::vector<SweepPoint>& profile, const std::vector<SweepFrame>& path) {
    Mesh m;
    // One strip needs two profile points and two frames; the check also keeps columns - 1 from
    // being zero as a divisor below.
    if (profile.size() < 2 || path.size() < 2) return m;
    auto columns = static_cast<int>(profile.size());
    float along = 0.0f;
    for (std::size_t f = 0; f < path.size(); ++f) {
        // Straight-line distance between frame origins, added up: frames at 0, 3 and 5 units along
        // a line get v = 0, 3 and 5.
        if (f > 0) along += distance(path[f].position, path[f - 1].position);
        const SweepFrame& frame = path[f];
        for (std::size_t k = 0; k < profile.size(); ++k) {
            const SweepPoint& p = profile[k];
            Vec3 local{p.position.x, p.position.y, 0.0f};
            Vec3 normal = (frame.rotation * Vec3{p.normal.x, p.normal.y, 0.0f}).normalized();
            // u goes by the point's place in the list, not by its distance across: five points get
            // 0, 0.25, 0.5, 0.75 and 1. A corner given twice takes two places, and the empty strip
            // between them is dropped by add_triangle().
            float u = static_cast<float>(k) / static_cast<float>(columns - 1);
            add_vertex(m, frame.position + frame.rotation * local, normal, {u, along});
        }
    }
    // Rows run along the path; a grid cell joins two profile points of two frames.
    add_grid(m, 0, columns, static_cast<int>(path.size()));
    orient_to_normals(m, 0);
    return m;
}

std::shared_ptr<const Mesh> shared(MeshShape shape, Vec3 size, float roundness) {
    using Key = std::tuple<int, float, float, float, float>;
    static std::map<Key, std::weak_ptr<const Mesh>> cache;
    // Other shapes ignore roundness, so it is cleared to keep two equal boxes from getting
    // separate entries.
    if (shape != MeshShape::RoundedBox) roundness = 0.0f;
    Key key{static_cast<int>(shape), size.x, size.y, size.z, roundness};
    // An entry may outlive its mesh. lock() then gives null and the mesh is built again; otherwise
    // the caller becomes one more owner.
    if (auto it = cache.find(key); it != cache.end())
        if (auto alive = it->second.lock()) return alive;

    Mesh m;
    switch (shape) {
        case MeshShape::None:
            return nullptr;
        case MeshShape::Box:
            m = box(size);
            break;
        case MeshShape::RoundedBox:
            m = rounded_box(size, roundness);
            break;
        case MeshShape::Cylinder:
            m = cylinder(size.x * 0.5f, size.y);
            break;
        case MeshShape::Sphere:
            m = sphere(size.x * 0.5f);
            break;
        case MeshShape::Capsule:
            m = capsule(size.x * 0.5f, size.y);
            break;
        case MeshShape::Plane:
            m = plane(size.x, size.z);
            break;
        case MeshShape::Quad:
            m = quad(size.x, size.y);
            break;
        case MeshShape::HexagonPrism:
            m = hexagon_prism(size.x * 0.5f, size.y);
            break;
    }
    // Sizes animated by code would otherwise fill the cache with dead entries.
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    auto made = std::make_shared<const Mesh>(std::move(m));
    // Replaces an expired entry under the same key. Only the returned pointer keeps the mesh
    // alive.
    cache[key] = made;
    return made;
}

}  // namespace meshes

}  // namespace rt
