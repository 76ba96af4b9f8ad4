#include "game/ads/ConsentPicture.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <mutex>

#include <SDL_image.h>

#include "engine/core/SharedLibrary.h"

namespace gw {

namespace {

// The pictures come from a folder named by a saved key: only the two formats they ship in reach
// a decoder, and only at a size a consent page can use, learnt from the header before decoding.
constexpr std::size_t kMaxBytes = 16u << 20;
constexpr int kMaxSide = 4096;

struct Header {
    const char* type; // SDL_image's name for the one decoder allowed to read it
    int width;
    int height;
};

int BigEndian16(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] << 8 | b[at + 1];
}

std::optional<Header> PngHeader(const std::vector<unsigned char>& b) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        return std::nullopt;
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
               static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
    };
    if (word(16) > kMaxSide || word(20) > kMaxSide) return Header{"PNG", kMaxSide + 1, kMaxSide + 1};
    return Header{"PNG", static_cast<int>(word(16)), static_cast<int>(word(20))};
}

// Walks the JPEG's segments to its frame header, which holds the size.
std::optional<Header> JpegHeader(const std::vector<unsigned char>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const int length = BigEndian16(b, at + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            return Header{"JPG", BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
        }
        if (marker == 0xDA || marker == 0xD9 || length < 2)
            return std::nullopt; // image data before any frame
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// SDL_image (and SDL under it) is opened on the first picture, so a run that shows none never
// loads the picture and window stacks. Without it no picture decodes, as with a broken file.
struct Images {
    SharedLibrary library{"libSDL2_image-2.0.so.0"};
    decltype(&SDL_RWFromConstMem) fromMemory = nullptr;
    decltype(&IMG_LoadTyped_RW) load = nullptr;
    decltype(&SDL_ConvertSurfaceFormat) convert = nullptr;
    decltype(&SDL_FreeSurface) free = nullptr;
};

const Images* TheImages() {
    static Images images;
    static std::once_flag once;
    std::call_once(once, [] {
        images.library.Bind(images.fromMemory, "SDL_RWFromConstMem");
        images.library.Bind(images.load, "IMG_LoadTyped_RW");
        images.library.Bind(images.convert, "SDL_ConvertSurfaceFormat");
        images.library.Bind(images.free, "SDL_FreeSurface");
    });
    return images.fromMemory && images.load && images.convert && images.free ? &images : nullptr;
}

} // namespace

std::optional<ConsentPicture> ConsentPicture::Decode(const std::vector<unsigned char>& bytes) {
    if (bytes.empty() || bytes.size() > kMaxBytes) return std::nullopt;
    std::optional<Header> header = PngHeader(bytes);
    if (!header) header = JpegHeader(bytes);
    if (!header || header->width < 1 || header->height < 1 || header->width > kMaxSide ||
        header->height > kMaxSide)
        return std::nullopt;
    const Images* sdl = TheImages();
    if (!sdl) return std::nullopt;
    SDL_RWops* source = sdl->fromMemory(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return std::nullopt;
    SDL_Surface* loaded = sdl->load(source, 1, header->type);
    if (!loaded) return std::nullopt;
    // The decoder's own idea of the size is what counts; it must match what the header promised.
    if (loaded->w != header->width || loaded->h != header->height) {
        sdl->free(loaded);
        return std::nullopt;
    }
    SDL_Surface* rgba = sdl->convert(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    sdl->free(loaded);
    if (!rgba) return std::nullopt;
    ConsentPicture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    sdl->free(rgba);
    return picture;
}

} // namespace gw
