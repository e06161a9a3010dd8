#pragma once
// An RGBA image for materials, bottom row first as OpenGL samples it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    // Reads a PNG (or any image stb_image reads); throws std::runtime_error naming the
    // file and the reason.
    static std::shared_ptr<Texture> load(const std::string& filePath);
};

}  // namespace platform
