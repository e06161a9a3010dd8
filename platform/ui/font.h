#pragma once
// A TrueType font read with stb_truetype. Glyphs are baked into an atlas once per pixel size,
// on first use: Latin-1 (U+0020 to U+00FF); other characters show as '?'.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/rect.h"

namespace platform {

class Texture;

struct GlyphQuad {
    Rect quad;  // in pixels, relative to the pen on the baseline, y up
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
    // Sizes above this are drawn from this atlas, scaled.
    static constexpr int kLargestBakedSize = 128;

    // Throws std::runtime_error naming the file when it cannot be read or is no font.
    static std::shared_ptr<Font> load(const std::string& filePath);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const FontMetrics& metrics() const { return metrics_; }
    // The atlas of `pixelSize` (clamped to 1..kLargestBakedSize), baked on first use.
    [[nodiscard]] const std::shared_ptr<Texture>& atlas(int pixelSize);
    // The glyph of `codepoint` at `pixelSize` (clamped likewise); '?' when the font lacks it.
    [[nodiscard]] GlyphQuad glyph(char32_t codepoint, int pixelSize);

private:
    struct Baked;
    Font();
    Baked& baked(int pixelSize);

    std::string path_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    FontMetrics metrics_;
    std::map<int, std::unique_ptr<Baked>> baked_;
};

}  // namespace platform
