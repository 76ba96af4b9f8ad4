#include "engine/render/TerrainBake.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TerrainLayerTextures.h"
#include "engine/terrain/TerrainData.h"

namespace gw {
namespace {

float Smooth(float from, float to, float v) {
    const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A look's colour at a point: its two ends mixed by its own noise.
Color Shade(const TerrainLayerTextures::Look& look, float x, float z, int seed) {
    return Mix(look.dark, look.light, TerrainLayerTextures::Noise(x, z, look.scale, seed));
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Bilinear read of a [z][x] grid of `n` x `n` at fractional grid coordinates (clamped).
template <class At> float Bilinear(float gx, float gz, int n, At at) {
    gx = std::clamp(gx, 0.0f, static_cast<float>(n - 1));
    gz = std::clamp(gz, 0.0f, static_cast<float>(n - 1));
    const int x0 = std::min(static_cast<int>(gx), std::max(n - 2, 0));
    const int z0 = std::min(static_cast<int>(gz), std::max(n - 2, 0));
    const int x1 = std::min(x0 + 1, n - 1), z1 = std::min(z0 + 1, n - 1);
    const float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    const float a = at(x0, z0) + (at(x1, z0) - at(x0, z0)) * fx;
    const float b = at(x0, z1) + (at(x1, z1) - at(x0, z1)) * fx;
    return a + (b - a) * fz;
}

// Ground dug this far below where it started shows nothing but fresh soil.
constexpr float kFullyDug = 0.25f;
// A dig turns the ground over round its edge too: fresh soil shows up to this far past a dug
// sample, fading over the outer half, on terrains whose samples are close enough for it to tell. Far off, the
// ground is drawn from its colour's coarser levels, and a hole with no rim there averages away
// into the grass round it.
constexpr float kRimMetres = 1.0f;

int RimSamples(const TerrainData& data) {
    const int n = data.heightmapResolution();
    if (n < 2) return 0;
    const float spacing = std::max(data.size().x, data.size().z) / static_cast<float>(n - 1);
    return static_cast<int>(std::floor(kRimMetres / std::max(spacing, 1e-3f) + 1e-4f));
}

// A tread packs what it rolls over only while it is within this many metres of the surface.
constexpr float kTreadContact = 0.35f;
// Passes of a tread that pack the ground as far as it goes.
constexpr float kPassesToPack = 3.0f;
// How much of packed dirt's look the ground takes when fully packed: grass stays faintly green.
constexpr float kPackedShare = 0.85f;
// Packing is seen in this many steps: a sample is baked again only when it reaches the next.
constexpr int kPackedLevels = 16;

int PackedLevel(float packed) {
    return static_cast<int>(packed * kPackedLevels);
}

RectInt Clamp(int x0, int z0, int x1, int z1, int size) {
    x0 = std::clamp(x0, 0, size), z0 = std::clamp(z0, 0, size);
    x1 = std::clamp(x1, 0, size), z1 = std::clamp(z1, 0, size);
    return {x0, z0, x1 - x0, z1 - z0};
}

} // namespace

void TerrainBake::Reset(const TerrainData& data, Vector3 origin) {
    origin_ = origin;
    size_ = data.heightmapResolution();
    const size_t samples = static_cast<size_t>(size_) * size_;
    original_.assign(data.heights(), data.heights() + samples);
    for (float& h : original_)
        h *= data.size().y;
    const int a = data.alphamapResolution();
    const FloatArray3D maps = data.GetAlphamaps(0, 0, a, a);
    weights_.assign(maps.data(), maps.data() + static_cast<size_t>(a) * a * data.alphamapLayers());
    texels_.assign(static_cast<size_t>(size_) * size_ * 4, 0);
    packed_.assign(samples, 0.0f);
    changed_ = false;
    Bake(data, {0, 0, size_, size_});
}

void TerrainBake::MoveTo(const TerrainData& data, Vector3 origin) {
    origin_ = origin;
    if (size_ > 0) Bake(data, {0, 0, size_, size_});
}

bool TerrainBake::SetGround(const TerrainData& data, const std::vector<GroundPatch>& ground) {
    if (ground == ground_) return false;
    ground_ = ground;
    if (size_ > 0) Bake(data, {0, 0, size_, size_});
    return true;
}

RectInt TerrainBake::Update(const TerrainData& data, const RectInt& heights, const RectInt& alphas) {
    if (size_ == 0) return {};
    // A sample's colour follows the heights within a rim's reach of it.
    const int rim = RimSamples(data);
    if (!heights.empty()) changed_ = true;
    RectInt reach = heights.empty() ? RectInt{}
                                    : Clamp(heights.x - rim, heights.y - rim, heights.xMax() + rim,
                                            heights.yMax() + rim, size_);
    if (!alphas.empty()) {
        const int a = data.alphamapResolution();
        const int layers = data.alphamapLayers();
        const FloatArray3D maps = data.GetAlphamaps(alphas.x, alphas.y, alphas.width, alphas.height);
        if (!maps.empty() && static_cast<size_t>(a) * a * layers == weights_.size())
            for (int row = 0; row < alphas.height; ++row)
                std::copy_n(maps.data() + static_cast<size_t>(row) * alphas.width * layers,
                            static_cast<size_t>(alphas.width) * layers,
                            weights_.begin() +
                                static_cast<std::ptrdiff_t>(
                                    (static_cast<size_t>(alphas.y + row) * a + alphas.x) * layers));
        // A cell is centred in its square and blends into the next one over: the samples from
        // half a cell before the first to half a cell past the last.
        const float step = static_cast<float>(size_ - 1) / static_cast<float>(a);
        auto first = [step](int cell) { return static_cast<int>(std::floor((cell - 0.5f) * step)); };
        auto last = [step](int cell) { return static_cast<int>(std::ceil((cell + 0.5f) * step)) + 1; };
        reach = RectInt::Union(
            reach, Clamp(first(alphas.x), first(alphas.y), last(alphas.xMax()), last(alphas.yMax()), size_));
    }
    if (!reach.empty()) Bake(data, reach);
    return reach;
}

RectInt TerrainBake::Press(const TerrainData& data, const std::vector<Tread>& treads) {
    if (size_ < 2 || data.heightmapResolution() != size_) return {};
    const Vector3 size = data.size();
    const float spacing = std::max(size.x, size.z) / static_cast<float>(size_ - 1);
    const float* heights = data.heights();
    RectInt changed;
    for (const Tread& t : treads) {
        if (t.moved <= 0.0f) continue;
        // A tread presses the samples under it and, less and less, those up to a sample's spacing
        // further, so it always reaches the samples round it, however coarse the grid.
        const float radius = std::max(t.radius, 0.05f);
        const float reach = radius + spacing;
        const float gx = (t.at.x - origin_.x) / size.x * static_cast<float>(size_ - 1);
        const float gz = (t.at.z - origin_.z) / size.z * static_cast<float>(size_ - 1);
        const int span = static_cast<int>(std::ceil(reach / spacing));
        const int cx = static_cast<int>(std::lround(gx)), cz = static_cast<int>(std::lround(gz));
        if (cx + span < 0 || cz + span < 0 || cx - span >= size_ || cz - span >= size_) continue;
        // On the ground: the surface under the tread where it is, not far below (a terrain
        // under another) or above it (a wheel in the air).
        const float surface = origin_.y + Bilinear(gx, gz, size_, [&](int x, int z) {
                                  return heights[static_cast<size_t>(z) * size_ + x] * size.y;
                              });
        if (std::fabs(t.at.y - surface) > kTreadContact) continue;
        // Each pass over a sample adds about its share: along a pass through a sample, its
        // weights add up to the tread's width and a spacing.
        const float perMetre = 1.0f / (kPassesToPack * (2.0f * radius + spacing));
        for (int z = std::max(cz - span, 0); z <= std::min(cz + span, size_ - 1); ++z)
            for (int x = std::max(cx - span, 0); x <= std::min(cx + span, size_ - 1); ++x) {
                const float d =
                    std::hypot((static_cast<float>(x) - gx) * size.x / static_cast<float>(size_ - 1),
                               (static_cast<float>(z) - gz) * size.z / static_cast<float>(size_ - 1));
                const float w = std::min(1.0f, (reach - d) / spacing);
                if (w <= 0.0f) continue;
                float& p = packed_[static_cast<size_t>(z) * size_ + x];
                const int before = PackedLevel(p);
                p = std::min(1.0f, p + t.moved * w * perMetre);
                if (PackedLevel(p) != before) changed = RectInt::Union(changed, {x, z, 1, 1});
            }
    }
    if (!changed.empty()) Bake(data, changed);
    return changed;
}

void TerrainBake::Bake(const TerrainData& data, const RectInt& r) {
    const Vector3 size = data.size();
    const int a = data.alphamapResolution();
    const int layers = data.alphamapLayers();
    const int n = size_;
    // The samples a dug one's rim reaches, with how strongly; none until the ground has changed.
    struct Rim {
        int di, dj;
        float near;
    };
    std::vector<Rim> around;
    const int rim = changed_ ? RimSamples(data) : 0;
    for (int dj = -rim; dj <= rim; ++dj)
        for (int di = -rim; di <= rim; ++di) {
            // Fresh soil all the way out to half the rim, fading over the rest.
            const float reach = static_cast<float>(rim + 1);
            const float near = std::clamp(
                2.0f * (reach - std::hypot(static_cast<float>(di), static_cast<float>(dj))) / reach, 0.0f,
                1.0f);
            if ((di != 0 || dj != 0) && near > 0.0f) around.push_back({di, dj, near});
        }
    const float* heights = data.heights();
    const float top = size.y;
    const TerrainLayerTextures::Look& dug = TerrainLayerTextures::Dug();
    const TerrainLayerTextures::Look& loose = TerrainLayerTextures::ForLayer(1);
    const TerrainLayerTextures::Look& packed = TerrainLayerTextures::ForLayer(2);
    std::vector<float> w(static_cast<size_t>(std::max(layers, 1)));
    for (int j = r.y; j < r.yMax(); ++j)
        for (int i = r.x; i < r.xMax(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n - 1);
            const float v = static_cast<float>(j) / static_cast<float>(n - 1);
            const float x = origin_.x + u * size.x, z = origin_.z + v * size.z;
            // The layers' weights, bilinear between alphamap cells as the old per-pixel blend had them.
            float total = 0.0f;
            for (int l = 0; l < layers; ++l) {
                w[static_cast<size_t>(l)] =
                    std::max(Bilinear(u * a - 0.5f, v * a - 0.5f, a,
                                      [&](int cx, int cz) {
                                          return weights_[(static_cast<size_t>(cz) * a + cx) * layers +
                                                          static_cast<size_t>(l)];
                                      }),
                             0.0f);
                total += w[static_cast<size_t>(l)];
            }
            // The first layer is the site's bare ground: where the window paints a stretch of
            // its own (the snowfield), that replaces it; what the alphamap lays over it stays.
            Color base = Shade(TerrainLayerTextures::ForLayer(0), x, z, 1);
            float baseGrain = TerrainLayerTextures::ForLayer(0).grain;
            for (const GroundPatch& p : ground_) {
                const float painted = p.Weight(x, z);
                if (painted <= 0.0f) continue;
                const TerrainLayerTextures::Look& look = TerrainLayerTextures::ForLayer(p.layer);
                base = Mix(base, Shade(look, x, z, p.layer % TerrainLayerTextures::kKinds + 1), painted);
                baseGrain += (look.grain - baseGrain) * painted;
            }
            Color c = base;
            float grain = baseGrain;
            if (total > 0.0f) {
                c = {};
                grain = 0.0f;
                for (int l = 0; l < layers; ++l) {
                    const float share = w[static_cast<size_t>(l)] / total;
                    if (share <= 0.0f) continue;
                    const TerrainLayerTextures::Look& look = TerrainLayerTextures::ForLayer(l);
                    const Color s = l == 0 ? base : Shade(look, x, z, l % TerrainLayerTextures::kKinds + 1);
                    c.r += s.r * share, c.g += s.g * share, c.b += s.b * share;
                    grain += (l == 0 ? baseGrain : look.grain) * share;
                }
            }
            // Where machines drive, the ground is packed to dirt.
            const size_t k = static_cast<size_t>(j) * n + i;
            if (const int level = PackedLevel(packed_[k]); level > 0) {
                const float share = kPackedShare * static_cast<float>(level) / kPackedLevels;
                c = Mix(c, Shade(packed, x, z, 3), share);
                grain += (packed.grain - grain) * share;
            }
            // Where the surface left where it started: fresh soil in a hole and at its rim,
            // loose earth on a dump.
            const float change = heights[k] * top - original_[k];
            float lowered = -change;
            for (const Rim& o : around) {
                const int si = i + o.di, sj = j + o.dj;
                if (si < 0 || sj < 0 || si >= n || sj >= n) continue;
                const size_t q = static_cast<size_t>(sj) * n + si;
                lowered = std::max(lowered, std::min(original_[q] - heights[q] * top, kFullyDug) * o.near);
            }
            const float dug01 = Smooth(0.03f, kFullyDug, lowered);
            const float piled = Smooth(0.05f, 0.3f, change);
            if (dug01 > 0.0f) {
                c = Mix(c, Shade(dug, x, z, 9), dug01);
                grain += (dug.grain - grain) * dug01;
            } else if (piled > 0.0f) {
                c = Mix(c, Shade(loose, x, z, 2), piled);
                grain += (loose.grain - grain) * piled;
            }
            // Broad light and dark patches, tens of metres across, so nothing reads as tiled.
            const float patches = 0.9f + 0.18f * (TerrainLayerTextures::Noise(x, z, 40.0f, 11) * 0.6f +
                                                  TerrainLayerTextures::Noise(x, z, 11.0f, 12) * 0.4f);
            std::uint8_t* out = &texels_[k * 4];
            out[0] = Byte(c.r * patches);
            out[1] = Byte(c.g * patches);
            out[2] = Byte(c.b * patches);
            out[3] = Byte(grain);
        }
}

} // namespace gw
