/*
 * Reads the current window's back buffer into memory, turns it upside down and writes it as a PNG.
 * It needs the GL context current on the calling thread and must run before the next swap, after
 * which the back buffer's contents are undefined.
 */
#include "platform/render/screenshot.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace platform {

bool saveScreenshot(const std::string& pngPath) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) {
        Log::error("screenshot " + pngPath + ": no window is rendering");
        return false;
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Framebuffer 0 is the window itself; another target may still be bound from rendering. It
    // stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; PNG wants the top row first.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    if (stbi_write_png(pngPath.c_str(), width, height, 4, pixels.data(),
                       static_cast<int>(rowBytes)) == 0) {
        Log::error("screenshot " + pngPath + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace platform
