/*
 * Generates primitive meshes as vertex and index lists. Flat faces go through addQuadFace, curved
 * or tiled surfaces through addGrid, which asks a callback for each vertex, and cylinder caps
 * through addDisc. These helpers append to the mesh and number their triangles from the vertex
 * count they find, so one mesh can hold several parts. primitive() picks a builder by name and
 * runs it with its default sizes.
 */
#include "platform/render/mesh.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// The corners are centre ± u ± v, so u and v are half edges. Each face gets four vertices of its
// own, since faces that meet at an edge differ in normal and uv.
void addQuadFace(Mesh& mesh, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - u - v, normal, {0, 0}});
    mesh.vertices.push_back({centre + u - v, normal, {1, 0}});
    mesh.vertices.push_back({centre + u + v, normal, {1, 1}});
    mesh.vertices.push_back({centre - u + v, normal, {0, 1}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(column, row)`, stitched into quads.
void addGrid(Mesh& mesh, int columns, int rows, const std::function<MeshVertex(int, int)>& at) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // Both loops include the end: 16 columns and 10 rows need 17 x 11 = 187 vertices. On closed
    // shapes the last column repeats the first one's place, but with u = 1.
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) mesh.vertices.push_back(at(c, r));
    }
    auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            std::uint32_t i =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // Two triangles per cell. With 10 columns the stride is 11, so the cell at column 2,
            // row 1 starts at base + 13 and uses offsets 13, 14, 24 and 25.
            mesh.indices.insert(mesh.indices.end(),
                                {i, i + stride, i + 1, i + 1, i + stride, i + stride + 1});
        }
    }
}

void addDisc(Mesh& mesh, float y, float radius, int segments, bool facingUp) {
    auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    Vec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
    mesh.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    // Repeats the first rim point at the end, so the triangles below reach s + 1 without wrapping.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                                 normal,
                                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        auto a = centre + 1 + static_cast<std::uint32_t>(s);
        // The rim runs from +X towards +Z; swapping two indices turns the winding to match the
        // normal.
        if (facingUp) {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        }
    }
}

// n must not be 0: the float division would give NaN or infinity.
float fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

}  // namespace

std::shared_ptr<Mesh> Mesh::box() {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    // In each of these calls u x v points along the normal, here -z x y = +x, so winding and
    // normal agree.
    addQuadFace(*mesh, x, -z, y, {1, 0, 0});
    addQuadFace(*mesh, -x, z, y, {-1, 0, 0});
    addQuadFace(*mesh, y, x, -z, {0, 1, 0});
    addQuadFace(*mesh, -y, x, z, {0, -1, 0});
    addQuadFace(*mesh, z, x, y, {0, 0, 1});
    addQuadFace(*mesh, -z, -x, y, {0, 0, -1});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    addGrid(*mesh, segments, rings, [&](int c, int r) {
        // Rows climb from the bottom pole (theta 0, y = -0.5) to the top; row 5 of 10 is the
        // equator. The unit normal doubles as the position, halved for radius 0.5.
        float theta = kPi * fraction(r, rings);
        float phi = 2 * kPi * fraction(c, segments);
        Vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
        return MeshVertex{n * 0.5f, n, {fraction(c, segments), fraction(r, rings)}};
    });
    return mesh;
}

std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
    auto mesh = std::make_shared<Mesh>();
    addGrid(*mesh, segments, 1, [&](int c, int r) {
        float phi = 2 * kPi * fraction(c, segments);
        Vec3 n{std::cos(phi), 0, std::sin(phi)};
        return MeshVertex{{n.x * 0.5f, r == 0 ? -1.0f : 1.0f, n.z * 0.5f},
                          n,
                          {fraction(c, segments), fraction(r, 1)}};
    });
    addDisc(*mesh, 1, 0.5f, segments, true);
    addDisc(*mesh, -1, 0.5f, segments, false);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::capsule(int segments, int rings) {
    // Two hemispheres half a unit apart: radius 0.5, height 2.
    auto mesh = std::make_shared<Mesh>();
    int half = rings / 2;
    addGrid(*mesh, segments, rings + 1, [&](int c, int r) {
        // Ring half is used twice, once per lift, and the cells between those two rows form the
        // straight side. With 8 rings, rows 4 and 5 both take ring 4, at y -0.5 and 0.5. That ring
        // is the equator only when rings is even.
        int ring = r <= half ? r : r - 1;
        float theta = kPi * fraction(ring, rings);
        float phi = 2 * kPi * fraction(c, segments);
        Vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
        float lift = r <= half ? -0.5f : 0.5f;
        return MeshVertex{
            n * 0.5f + Vec3{0, lift, 0}, n, {fraction(c, segments), fraction(r, rings + 1)}};
    });
    return mesh;
}

std::shared_ptr<Mesh> Mesh::plane() {
    auto mesh = std::make_shared<Mesh>();
    addGrid(*mesh, 10, 10, [](int c, int r) {
        return MeshVertex{{static_cast<float>(c) - 5, 0, static_cast<float>(r) - 5},
                          {0, 1, 0},
                          {fraction(c, 10), fraction(r, 10)}};
    });
    return mesh;
}

std::shared_ptr<Mesh> Mesh::quad() {
    auto mesh = std::make_shared<Mesh>();
    addQuadFace(*mesh, {}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::torus(float tubeRadius, int segments, int sides) {
    // Ring of radius 0.5 in the XY plane, so a standing torus faces along Z like a coin.
    auto mesh = std::make_shared<Mesh>();
    addGrid(*mesh, segments, sides, [&](int c, int r) {
        float around = 2 * kPi * fraction(c, segments);
        float tube = 2 * kPi * fraction(r, sides);
        Vec3 ring{std::cos(around), std::sin(around), 0};
        // ring and Z are perpendicular unit vectors, so n has length 1. By default the tube spans
        // 0.35 to 0.65 from the centre.
        Vec3 n = ring * std::cos(tube) + Vec3{0, 0, std::sin(tube)};
        return MeshVertex{
            ring * 0.5f + n * tubeRadius, n, {fraction(c, segments), fraction(r, sides)}};
    });
    return mesh;
}

std::shared_ptr<Mesh> Mesh::primitive(const std::string& name) {
    // Function pointers carry no default arguments, so builders with parameters are wrapped in
    // lambdas.
    static const std::pair<const char*, std::shared_ptr<Mesh> (*)()> kPrimitives[] = {
        {"box", [] { return box(); }},
        {"sphere", [] { return sphere(); }},
        {"cylinder", [] { return cylinder(); }},
        {"capsule", [] { return capsule(); }},
        {"plane", plane},
        {"quad", quad},
        {"torus", [] { return torus(); }},
    };
    std::string known;
    for (const auto& [primitiveName, make] : kPrimitives) {
        if (name == primitiveName) return make();
        known += (known.empty() ? "" : ", ") + std::string(primitiveName);
    }
    throw std::runtime_error("unknown mesh '" + name + "' (known: " + known + ")");
}

}  // namespace platform
