#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/asset_reader.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

struct CharRange {
    char32_t first;
    int count;
};
constexpr CharRange kRanges[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}};
constexpr int kStartAtlasSide = 128;
constexpr int kLargestAtlasSide = 4096;

}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

struct Font::Baked {
    std::shared_ptr<Texture> texture;
    std::vector<stbtt_packedchar> chars[2];
};

Font::Font() : info_(std::make_unique<Info>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& filePath) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = filePath;
    font->data_ = assetReader().read(filePath);  // its error names the file and the reason
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.empty() || offset < 0 ||
        stbtt_InitFont(&font->info_->font, font->data_.data(), offset) == 0) {
        throw std::runtime_error(filePath + ": expected a TrueType font");
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info_->font, &ascent, &descent, &lineGap);
    const float perEm = stbtt_ScaleForMappingEmToPixels(&font->info_->font, 1);
    font->metrics_ = {static_cast<float>(ascent) * perEm, static_cast<float>(-descent) * perEm,
                      static_cast<float>(lineGap) * perEm};
    return font;
}

Font::Baked& Font::baked(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestBakedSize);
    auto found = baked_.find(pixelSize);
    if (found != baked_.end()) return *found->second;

    auto result = std::make_unique<Baked>();
    for (int side = kStartAtlasSide; side <= kLargestAtlasSide; side *= 2) {
        std::vector<unsigned char> alpha(static_cast<std::size_t>(side) *
                                         static_cast<std::size_t>(side));
        stbtt_pack_context pack;
        if (stbtt_PackBegin(&pack, alpha.data(), side, side, 0, 1, nullptr) == 0) break;
        stbtt_pack_range ranges[2];
        for (int r = 0; r < 2; ++r) {
            result->chars[r].assign(static_cast<std::size_t>(kRanges[r].count), stbtt_packedchar{});
            ranges[r] = {};
            ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
            ranges[r].first_unicode_codepoint_in_range = static_cast<int>(kRanges[r].first);
            ranges[r].num_chars = kRanges[r].count;
            ranges[r].chardata_for_range = result->chars[r].data();
        }
        const int packed = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges, 2);
        stbtt_PackEnd(&pack);
        if (packed == 0) continue;

        // White glyphs whose alpha is the coverage, bottom row first as textures are.
        auto texture = std::make_shared<Texture>();
        texture->width = side;
        texture->height = side;
        texture->pixels.resize(alpha.size() * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const auto src = static_cast<std::size_t>((side - 1 - y) * side + x);
                const auto dst = static_cast<std::size_t>(y * side + x) * 4;
                texture->pixels[dst] = texture->pixels[dst + 1] = texture->pixels[dst + 2] = 255;
                texture->pixels[dst + 3] = alpha[src];
            }
        }
        result->texture = std::move(texture);
        break;
    }
    if (!result->texture) {
        throw std::runtime_error(path_ + ": glyphs of size " + std::to_string(pixelSize) +
                                 " do not fit an atlas");
    }
    return *baked_.emplace(pixelSize, std::move(result)).first->second;
}

const std::shared_ptr<Texture>& Font::atlas(int pixelSize) { return baked(pixelSize).texture; }

GlyphQuad Font::glyph(char32_t codepoint, int pixelSize) {
    Baked& b = baked(pixelSize);
    int range = -1;
    for (int r = 0; r < 2; ++r) {
        if (codepoint >= kRanges[r].first &&
            codepoint < kRanges[r].first + static_cast<char32_t>(kRanges[r].count)) {
            range = r;
        }
    }
    if (range < 0) return glyph(U'?', pixelSize);
    const int index = static_cast<int>(codepoint - kRanges[range].first);
    const Texture& t = *b.texture;
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(b.chars[range].data(), t.width, t.height, index, &x, &y, &q, 0);
    GlyphQuad g;
    g.quad = {q.x0, -q.y1, q.x1 - q.x0, q.y1 - q.y0};
    g.uv = {q.s0, 1 - q.t1, q.s1 - q.s0, q.t1 - q.t0};
    g.advance = x;
    return g;
}

}  // namespace platform
