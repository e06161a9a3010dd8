#pragma once
// Triangle meshes built in code: the primitives the game's flat-shaded look is made of.
// A mesh is shared by every renderer that draws it; the renderer uploads it once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Unit-sized primitives centred on the origin, like the editor primitives of engines.
    static std::shared_ptr<Mesh> box();
    static std::shared_ptr<Mesh> sphere(int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> cylinder(int segments = 20);
    static std::shared_ptr<Mesh> capsule(int segments = 16, int rings = 8);
    // 10 x 10 in the XZ plane, facing +Y.
    static std::shared_ptr<Mesh> plane();
    // 1 x 1 in the XY plane, facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> quad();
    static std::shared_ptr<Mesh> torus(float tubeRadius = 0.15f, int segments = 24, int sides = 10);

    // A primitive by name ("box", "sphere", ...); throws std::runtime_error naming the
    // unknown name and the known ones.
    static std::shared_ptr<Mesh> primitive(const std::string& name);
};

}  // namespace platform
