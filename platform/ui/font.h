#pragma once
// A TrueType font read with stb_truetype. Its glyphs are drawn from one distance-field atlas
// shared by every label of every size: each glyph is rendered into it once, at kFieldSize
// pixels to the em, when it is first asked for, and scaled to the size drawn. Latin-1 (U+0020
// to U+00FF); other characters show as '?'.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/rect.h"

namespace platform {

class Texture;

struct GlyphQuad {
    Rect quad;  // in pixels at the size asked for, relative to the pen on the baseline, y up
    Rect uv;
    float advance = 0;  // in pixels
};

// Vertical metrics per unit of font size.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;  // below the baseline, positive
    float lineGap = 0;
};

class Font {
public:
    // Pixels to the em at which the glyphs are kept, and how far either side of an outline the
    // field reaches, in those pixels.
    static constexpr int kFieldSize = 48;
    static constexpr int kFieldReach = 4;
    // A glyph's quad reaches this far beyond its ink, in the field's pixels: room for the
    // outline's smoothing at the smallest sizes drawn.
    static constexpr float kQuadMargin = 2;

    // Throws std::runtime_error naming the file when it cannot be read or is no font.
    static std::shared_ptr<Font> load(const std::string& filePath);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const FontMetrics& metrics() const { return metrics_; }
    // The atlas of every glyph asked for so far; a new glyph bumps its version.
    [[nodiscard]] const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // The glyph of `codepoint` at `pixelSize` pixels to the em; '?' when the font lacks it.
    [[nodiscard]] GlyphQuad glyph(char32_t codepoint, float pixelSize);

private:
    struct Info;
    struct Placed;
    Font();
    const Placed& place(char32_t codepoint);
    // Room for a w x h glyph on the atlas's shelves; the atlas grows downwards when full.
    void reserve(int w, int h, int& x, int& y);

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    FontMetrics metrics_;
    float fieldScale_ = 0;  // font units to the field's pixels
    std::shared_ptr<Texture> atlas_;
    std::vector<Placed> placed_;  // by code point from U+0020, when placed
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace platform
