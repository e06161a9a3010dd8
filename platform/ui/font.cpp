#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/asset_reader.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

constexpr char32_t kFirst = 0x20;
constexpr char32_t kEnd = 0x100;
bool covered(char32_t c) { return (c >= kFirst && c < 0x7F) || (c >= 0xA0 && c < kEnd); }

constexpr int kAtlasWidth = 512;
constexpr int kGap = 1;  // texels between neighbours, so that filtering keeps to its glyph

}  // namespace

// The stb struct points into data_, so those bytes must not move or change once the font is
// initialised.
struct Font::Info {
    stbtt_fontinfo font;
};

// A glyph's room on the atlas, decided when the font is read, and its ink drawn into it when
// the glyph is first asked for. Sizes and places in the field's pixels.
struct Font::Placed {
    int x = 0, y = 0, width = 0, height = 0;  // the bitmap, bottom row at y
    int left = 0, top = 0;                    // its top-left from the pen, y down
    float advance = 0;
    bool drawn = false;
};

Font::Font() : info_(std::make_unique<Info>()) {}
// Defined here because the unique_ptr members need Info and Baked to be complete types.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& filePath) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = filePath;
    font->data_ = assetReader().read(filePath);  // its error names the file and the reason
    stbtt_fontinfo& info = font->info_->font;
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.empty() || offset < 0 ||
        stbtt_InitFont(&info, font->data_.data(), offset) == 0) {
        throw std::runtime_error(filePath + ": expected a TrueType font");
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1);
    font->metrics_ = {static_cast<float>(ascent) * perEm, static_cast<float>(-descent) * perEm,
                      static_cast<float>(lineGap) * perEm};
    font->fieldScale_ = perEm * kFieldSize;

    // Every glyph's room, tallest first on shelves, so that the atlas never grows and a place
    // once handed out stays.
    std::vector<Placed>& placed = font->placed_;
    placed.resize(kEnd - kFirst);
    std::vector<char32_t> inked;
    for (char32_t c = kFirst; c < kEnd; ++c) {
        if (!covered(c)) continue;
        Placed& p = placed[c - kFirst];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
        p.advance = static_cast<float>(advance) * font->fieldScale_;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, static_cast<int>(c), font->fieldScale_,
                                    font->fieldScale_, &x0, &y0, &x1, &y1);
        if (x1 <= x0 || y1 <= y0) continue;  // no ink: a space
        p.width = x1 - x0 + 2 * kFieldReach;
        p.height = y1 - y0 + 2 * kFieldReach;
        p.left = x0 - kFieldReach;
        p.top = y0 - kFieldReach;
        inked.push_back(c);
    }
    std::stable_sort(inked.begin(), inked.end(), [&](char32_t a, char32_t b) {
        return placed[a - kFirst].height > placed[b - kFirst].height;
    });
    for (char32_t c : inked) {
        Placed& p = placed[c - kFirst];
        font->reserve(p.width, p.height, p.x, p.y);
    }
    auto atlas = std::make_shared<Texture>();
    atlas->format = Texture::Format::DistanceField;
    atlas->width = kAtlasWidth;
    atlas->height = std::max(font->shelfY_ + font->shelfHeight_, 1);
    atlas->pixels.assign(
        static_cast<std::size_t>(atlas->width) * static_cast<std::size_t>(atlas->height), 0);
    atlas->keepPixels = true;  // glyphs are drawn into it as they are first shown
    font->atlas_ = std::move(atlas);
    return font;
}

void Font::reserve(int w, int h, int& x, int& y) {
    if (shelfX_ + w > kAtlasWidth) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
}

const Font::Placed& Font::place(char32_t codepoint) {
    Placed& p = placed_[codepoint - kFirst];
    if (p.drawn || p.width == 0) return p;
    p.drawn = true;
    int w = 0, h = 0, left = 0, top = 0;
    unsigned char* field =
        stbtt_GetCodepointSDF(&info_->font, fieldScale_, static_cast<int>(codepoint), kFieldReach,
                              128, 128.0f / kFieldReach, &w, &h, &left, &top);
    if (field == nullptr) return p;
    Texture& atlas = *atlas_;
    // Bottom row first, as textures are; clipped to the room it was given.
    for (int row = 0; row < std::min(h, p.height); ++row) {
        const auto to = static_cast<std::size_t>(p.y + p.height - 1 - row) *
                            static_cast<std::size_t>(atlas.width) +
                        static_cast<std::size_t>(p.x);
        std::copy_n(field + static_cast<std::ptrdiff_t>(row) * w, std::min(w, p.width),
                    atlas.pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
    stbtt_FreeSDF(field, nullptr);
    ++atlas.version;
    return p;
}

GlyphQuad Font::glyph(char32_t codepoint, float pixelSize) {
    if (!covered(codepoint)) return glyph(U'?', pixelSize);
    const Placed& p = place(codepoint);
    const float k = pixelSize / static_cast<float>(kFieldSize);
    GlyphQuad g;
    g.advance = p.advance * k;
    if (p.width == 0) return g;
    // Of the field's reach around the ink, the quad keeps the margin.
    constexpr float trim = static_cast<float>(kFieldReach) - kQuadMargin;
    const auto w = static_cast<float>(p.width) - 2 * trim;
    const auto h = static_cast<float>(p.height) - 2 * trim;
    const auto left = static_cast<float>(p.left) + trim;
    const auto bottom = -static_cast<float>(p.top + p.height) + trim;
    g.quad = {left * k, bottom * k, w * k, h * k};
    const auto atlasWidth = static_cast<float>(atlas_->width);
    const auto atlasHeight = static_cast<float>(atlas_->height);
    g.uv = {(static_cast<float>(p.x) + trim) / atlasWidth,
            (static_cast<float>(p.y) + trim) / atlasHeight, w / atlasWidth, h / atlasHeight};
    return g;
}

}  // namespace platform
