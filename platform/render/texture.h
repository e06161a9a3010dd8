#pragma once
// An image for materials and the interface, bottom row first as OpenGL samples it: RGBA, or a
// distance field (one byte a texel: 128 on an outline, more inside, less outside; drawn with
// the outline smoothed over a pixel at any size). The renderer uploads it once and then frees
// its pixels, unless they are kept for changes to come.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture {
public:
    enum class Format { Rgba, DistanceField };

    int width = 0;
    int height = 0;
    Format format = Format::Rgba;
    std::vector<std::uint8_t> pixels;  // width * height texels of 4 bytes, or of 1
    // Kept after the upload, for a texture that changes: each change bumps `version`, and the
    // renderer uploads it again.
    bool keepPixels = false;
    std::uint64_t version = 0;

    // Reads a PNG (or any image stb_image reads); throws std::runtime_error naming the
    // file and the reason.
    static std::shared_ptr<Texture> load(const std::string& filePath);
};

}  // namespace platform
