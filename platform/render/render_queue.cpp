/*
 * Collects what one camera draws, in flat lists that ribbon and sprite records point into by
 * index. reset() starts a camera's round; a ribbon is then filled through ribbonPoints() and
 * finished by addRibbon(), and a sprite is opened by beginSprite() before spriteTriangles() is
 * asked for.
 */
#include "platform/render/render_queue.h"

namespace platform {

void RenderQueue::reset(Vec3 cameraPosition) {
    cameraPosition_ = cameraPosition;
    meshes.clear();
    particles.clear();
    ribbons.clear();
    ribbonVertices.clear();
    sprites.clear();
    spritePieces.clear();
    spriteVertices.clear();
}

std::vector<RibbonPoint>& RenderQueue::ribbonPoints() {
    ribbonPoints_.clear();
    return ribbonPoints_;
}

void RenderQueue::addRibbon(bool loop, int sortingOrder) {
    const std::vector<RibbonPoint>& points = ribbonPoints_;
    const std::size_t n = points.size();
    if (n < 2) return;
    // A loop visits its first point again at the end: 4 points make 5 stops, 4 sections and 24
    // vertices.
    const std::size_t count = loop ? n + 1 : n;
    auto at = [&](std::size_t i) { return i % n; };
    // Each point gets two edge vertices, offset across the strip's direction and the view.
    auto edges = [&](std::size_t i, RibbonVertex& left, RibbonVertex& right) {
        const RibbonPoint& point = points[at(i)];
        const Vec3 p = point.position;
        const Vec3 prev = (i == 0 && !loop) ? p : points[at(i + n - 1)].position;
        const Vec3 next = (i + 1 == count && !loop) ? p : points[at(i + 1)].position;
        const Vec3 along = (next - prev).normalized();
        const Vec3 side = cross(along, cameraPosition_ - p).normalized() * (point.width * 0.5f);
        left = {p - side, point.color};
        right = {p + side, point.color};
    };
    const std::size_t first = ribbonVertices.size();
    RibbonVertex left{}, right{};
    edges(0, left, right);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        RibbonVertex nextLeft{}, nextRight{};
        edges(i + 1, nextLeft, nextRight);
        ribbonVertices.insert(ribbonVertices.end(),
                              {left, right, nextRight, left, nextRight, nextLeft});
        // Neighbouring sections share an edge, so the strip has no gaps at bends.
        left = nextLeft;
        right = nextRight;
    }
    ribbons.push_back({sortingOrder, first, ribbonVertices.size() - first});
}

void RenderQueue::beginSprite(int sortingOrder, Vec3 origin) {
    sprites.push_back({sortingOrder, origin, spritePieces.size(), 0});
}

std::vector<SpriteVertex>& RenderQueue::spriteTriangles(const std::shared_ptr<Texture>& texture) {
    // Needs a beginSprite() first; back() on an empty vector is undefined.
    SpriteDraw& sprite = sprites.back();
    // A new sprite has no pieces yet, and testing that first keeps it from joining the previous
    // sprite's last piece, even with the same texture.
    if (sprite.pieceCount == 0 || spritePieces.back().texture != texture) {
        spritePieces.push_back({texture, spriteVertices.size()});
        ++sprite.pieceCount;
    }
    return spriteVertices;
}

}  // namespace platform
