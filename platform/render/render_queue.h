#pragma once
// What the renderers of a scene hand to the renderer for one camera: meshes with their
// placement, particles, ribbons (lines and trails) already turned into triangles, and
// sprites (textured, unlit triangles in the world, such as a world-space canvas). The
// renderer keeps one queue and empties it for each camera, so its room is kept from frame
// to frame.

#include <cstddef>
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

struct RibbonPoint {
    Vec3 position;
    float width;
    Color color;
};

struct RibbonVertex {
    Vec3 position;
    Color color;
};

// Three vertices per triangle, from `first` in the queue's ribbonVertices.
struct RibbonDraw {
    int sortingOrder;
    std::size_t first;
    std::size_t count;
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Triangles of one texture (none: plain colour) from `first` in the queue's spriteVertices,
// up to where the next piece starts.
struct SpritePiece {
    std::shared_ptr<Texture> texture;
    std::size_t first;
};

// Pieces drawn in their order; whole sprites by sortingOrder, then far to near from `origin`.
struct SpriteDraw {
    int sortingOrder;
    Vec3 origin;
    std::size_t firstPiece;
    std::size_t pieceCount;
};

class RenderQueue {
public:
    // Empties the queue for a camera at `cameraPosition`.
    void reset(Vec3 cameraPosition);

    void addMesh(const std::shared_ptr<Mesh>& mesh, const Material& material, const Mat4& model) {
        meshes.push_back({&mesh, &material, model});
    }
    void addParticle(const ParticleDraw& particle) { particles.push_back(particle); }

    // The points of the next ribbon, empty, for its renderer to fill before addRibbon.
    std::vector<RibbonPoint>& ribbonPoints();
    // A strip through ribbonPoints() that turns its face to the camera. A loop joins the
    // last point back to the first.
    void addRibbon(bool loop, int sortingOrder);

    void beginSprite(int sortingOrder, Vec3 origin);
    // Where triangles of `texture` go in the sprite begun last: its last piece when it has
    // that texture, else a new one.
    std::vector<SpriteVertex>& spriteTriangles(const std::shared_ptr<Texture>& texture);
    // Where the vertices of spritePieces[index] end.
    [[nodiscard]] std::size_t pieceEnd(std::size_t index) const {
        return index + 1 < spritePieces.size() ? spritePieces[index + 1].first
                                               : spriteVertices.size();
    }

    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<RibbonDraw> ribbons;
    std::vector<RibbonVertex> ribbonVertices;
    std::vector<SpriteDraw> sprites;
    std::vector<SpritePiece> spritePieces;
    std::vector<SpriteVertex> spriteVertices;

private:
    Vec3 cameraPosition_;
    std::vector<RibbonPoint> ribbonPoints_;
};

}  // namespace platform
