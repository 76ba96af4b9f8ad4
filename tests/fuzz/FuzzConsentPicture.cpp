// The consent screens' picture decoder on any bytes.
#include "game/ads/ConsentPicture.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const auto picture = gw::ConsentPicture::Decode(bytes);
    // A decoded picture must hold four bytes per pixel, so 2 by 3 needs 24. The cast makes the
    // product use size_t; refused input passes.
    if (picture && picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
        __builtin_trap();
    return 0;
}
