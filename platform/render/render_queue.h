#pragma once
// What the renderers of a scene hand to the renderer for one camera: meshes with their
// placement, particles, ribbons (lines and trails) already turned into triangles, and
// sprites (textured, unlit triangles in the world, such as a world-space canvas).

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

struct MeshDraw {
    const std::shared_ptr<Mesh>* mesh;  // owned by the renderer, alive for the frame
    const Material* material;
    Mat4 model;
};

struct ParticleDraw {
    Vec3 position;
    float size;
    Color color;
    bool round;
};

struct RibbonVertex {
    Vec3 position;
    Color color;
};

struct RibbonDraw {
    int sortingOrder;
    std::vector<RibbonVertex> triangles;  // three vertices per triangle
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

struct SpritePiece {
    std::shared_ptr<Texture> texture;  // none: plain colour
    std::vector<SpriteVertex> triangles;  // three vertices per triangle
};

// Pieces drawn in their order; whole sprites by sortingOrder, then far to near from `origin`.
struct SpriteDraw {
    int sortingOrder;
    Vec3 origin;
    std::vector<SpritePiece> pieces;
};

class RenderQueue {
public:
    explicit RenderQueue(Vec3 cameraPosition) : cameraPosition_(cameraPosition) {}

    void addMesh(const std::shared_ptr<Mesh>& mesh, const Material& material, const Mat4& model) {
        meshes.push_back({&mesh, &material, model});
    }
    void addParticle(const ParticleDraw& particle) { particles.push_back(particle); }
    // A strip through `points` that turns its face to the camera; widths and colours are
    // given per point. A loop joins the last point back to the first.
    void addRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors, bool loop, int sortingOrder);

    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<RibbonDraw> ribbons;
    std::vector<SpriteDraw> sprites;

private:
    Vec3 cameraPosition_;
};

}  // namespace platform
