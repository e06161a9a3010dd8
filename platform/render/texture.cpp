/*
 * Decodes an image file into a new RGBA texture that owns its pixels. A failed read or decode
 * becomes a std::runtime_error that names the path.
 */
#include "platform/render/texture.h"

#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/core/asset_reader.h"

namespace platform {

std::shared_ptr<Texture> Texture::load(const std::string& filePath) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = assetReader().read(filePath);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("texture " + filePath + ": " + e.what());
    }
    int width = 0, height = 0, channels = 0;
    // A global setting of stb_image that outlasts this call.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for four channels whatever the file holds, so a 10 by 20 image gives 800
    // bytes.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
    if (data == nullptr) {
        throw std::runtime_error("texture " + filePath + ": " + stbi_failure_reason());
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(texture->pixels.data(), data, texture->pixels.size());
    stbi_image_free(data);
    return texture;
}

}  // namespace platform
