#pragma once
// Triangles that UI elements hand to the renderer, grouped by texture in drawing order.
// Positions are in the element's own units until the renderer takes them to the screen.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace platform {

class Texture;

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct UiPiece {
    std::shared_ptr<Texture> texture;  // none: plain colour
    std::vector<UiVertex> triangles;
};

class UiGeometry {
public:
    // Where triangles of `texture` go: the last piece when it has that texture, else a new one.
    std::vector<UiVertex>& piece(const std::shared_ptr<Texture>& texture);
    [[nodiscard]] const std::vector<UiPiece>& pieces() const { return pieces_; }
    [[nodiscard]] std::vector<UiPiece>& pieces() { return pieces_; }
    void clear() { pieces_.clear(); }

private:
    std::vector<UiPiece> pieces_;
};

// Two triangles covering `rect`, with the texture's `uv` rectangle spread over it.
void appendQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color);

inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace platform
