#pragma once
// Triangles that UI elements hand to the renderer, grouped by texture in drawing order.
// Positions are in the element's own units until the renderer takes them to the screen.
// Clearing keeps the pieces' room, so a geometry filled every frame stops allocating.

#include <memory>
#include <span>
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
    [[nodiscard]] std::span<const UiPiece> pieces() const { return {pieces_.data(), used_}; }
    void clear() { used_ = 0; }

private:
    std::vector<UiPiece> pieces_;
    std::size_t used_ = 0;
};

// Two triangles covering `rect`, with the texture's `uv` rectangle spread over it.
void appendQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color);
// The focus around a control, in plain colour: a white band hugging `rect` and a dark edge
// outside it, so that it reads over light and dark screens alike; `alpha` fades both.
void appendFocusFrame(std::vector<UiVertex>& out, const Rect& rect, float alpha);

inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace platform
