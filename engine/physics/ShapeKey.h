#pragma once
#include <array>
#include <cstdint>

namespace gw {

// Everything a collider's shape is built from (besides the object's scale): when the key
// changes, the physics world builds the shape again before the next step.
struct ShapeKey {
    std::array<float, 8> values{};
    const void* source = nullptr;
    std::uint64_t revision = 0;

    bool operator==(const ShapeKey&) const = default;
};

} // namespace gw
