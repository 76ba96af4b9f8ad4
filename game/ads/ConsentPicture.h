#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace gw {

// A decoded picture of the consent screens, shown as a sprite of the whole picture with its
// pivot at the centre, 128 pixels to a world unit.
struct ConsentPicture {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr float kPivotX = 0.5f;
    static constexpr float kPivotY = 0.5f;

    int width = 512;
    int height = 512;
    std::vector<std::uint8_t> rgba;

    // Decodes JPEG or PNG bytes (at most 16 MB, 4096 pixels a side, known from the header before
    // decoding); nothing for any other format or when they are not a picture.
    static std::optional<ConsentPicture> Decode(const std::vector<unsigned char>& bytes);
};

} // namespace gw
