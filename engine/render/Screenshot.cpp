/*
 * Reads the back buffer, turns its rows top first and writes them as a PNG, which needs a current
 * GL context and a frame that is drawn but not yet swapped.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

namespace gw {

bool Screenshot::Save(const std::filesystem::path& file, int width, int height, std::string& error) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    // Packs rows without padding; at GL's default of 4, a 101-pixel row would take 304 bytes
    // instead of 303 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; a picture's at the top.
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row);
    // The surface borrows the pixels of `flipped`, which must outlive it; SDL_FreeSurface leaves
    // them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), width, height, 24,
                                                              static_cast<int>(row), SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // A folder that can't be made shows up as a failed save below.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) error = file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace gw
