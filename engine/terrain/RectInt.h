#pragma once
#include <algorithm>

namespace gw {

// A rectangle of whole cells: columns x .. x+width-1, rows y .. y+height-1.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool operator==(const RectInt&) const = default;

    // The smallest rectangle holding both; an empty one adds nothing.
    static RectInt Union(const RectInt& a, const RectInt& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        const int x0 = std::min(a.x, b.x);
        const int y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
    }
};

} // namespace gw
