#include "engine/render/SurfacePictures.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gw {
namespace {

// A small fixed grain, so a flat plate does not read as plastic.
float Grain(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffu) / 255.0f - 0.5f;
}

// Steel track pads across u, 32 texels each along v: a dark gap between pads, the plate, and a
// raised grouser bar lit on its upper edge with its shadow under it; the link edges darker.
void PaintTrackPads(Texture2D& t) {
    constexpr int kPad = 32;
    std::vector<Color> texels(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()));
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const int row = y % kPad;
            float grey = 0.24f;
            if (row < 3)
                grey = 0.05f;
            else if (row >= 13 && row < 15)
                grey = 0.12f; // the grouser's shadow side
            else if (row >= 15 && row < 20)
                grey = 0.34f;
            else if (row >= 20 && row < 22)
                grey = 0.44f; // its lit edge
            if (x < 2 || x >= t.width() - 2) grey *= 0.55f;
            grey += Grain(x, y) * 0.03f;
            texels[static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)] = {
                grey, grey * 0.98f, grey * 0.95f, 1.0f};
        }
    t.SetPixels(0, 0, t.width(), t.height(), texels);
    t.Apply();
}

struct Painter {
    const char* name;
    int width, height;
    void (*paint)(Texture2D&);
};

// Every picture the models may name, with its size.
const Painter kPainters[] = {
    {"track_pads", 32, 128, PaintTrackPads},
};

} // namespace

std::shared_ptr<Texture2D> SurfacePictures::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> painted;
    if (auto it = painted.find(name); it != painted.end()) return it->second;
    for (const Painter& p : kPainters)
        if (name == p.name) {
            auto picture = std::make_shared<Texture2D>(p.name, p.width, p.height);
            p.paint(*picture);
            return painted.emplace(std::string(name), picture).first->second;
        }
    return nullptr;
}

} // namespace gw
