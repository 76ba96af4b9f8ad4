#include "engine/render/ModelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Mat4.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

const std::filesystem::path kModels = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "models";

const ModelFile::Part* PartFor(const ModelFile& m, const std::string& object, bool strut = false) {
    for (const auto& p : m.parts)
        if (p.object == object && p.strut == strut) return &p;
    return nullptr;
}

// Mean x of every vertex of the pieces in one colour family, to see which side a part is on.
float MeanX(const ModelFile::Part& part, const std::function<bool(const ModelFile::Piece&)>& which) {
    double sum = 0.0;
    size_t n = 0;
    for (const auto& piece : part.pieces)
        if (which(piece))
            for (const auto& v : piece.geometry.vertices) {
                sum += v.position.x;
                ++n;
            }
    return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
}

TEST(ModelFile, TheExcavatorHasItsMovingPartsOnTheRigsPivots) {
    std::string error;
    const auto m = ModelFile::Read(kModels / "excavator.glb", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->dresses, std::vector<std::string>{"Excavator"});
    for (const char* pivot : {"Undercarriage", "TrackLeft", "TrackRight", "Cab", "Cab/Boom", "Cab/Boom/Arm",
                              "Cab/Boom/Arm/ExcavatorBucket"}) {
        const auto* p = PartFor(*m, pivot);
        ASSERT_NE(p, nullptr) << pivot;
        EXPECT_FALSE(p->pieces.empty()) << pivot;
    }
    // The rams: one end on each side of their joint.
    const auto* boomRam = PartFor(*m, "Cab", true);
    ASSERT_NE(boomRam, nullptr);
    EXPECT_EQ(boomRam->aim, "Cab/Boom");
    EXPECT_TRUE(std::find(m->replaces.begin(), m->replaces.end(), "Cab/Boom/BoomBeam") != m->replaces.end());
    // The operator's cab sits front left as the scene's own cabin box does, so the file's mirrored
    // axes came back the game's way round; the boom stays right of the middle.
    const auto* cab = PartFor(*m, "Cab");
    const auto glass = [](const ModelFile::Piece& p) { return p.shine > 0.9f && p.metal == 0.0f; };
    EXPECT_LT(MeanX(*cab, glass), -0.3f);
    EXPECT_GT(boomRam->at.x, 0.2f);
}

// Each track's belt shows the generated pads, scrolled by its own side's belt material, with
// coordinates that run forward along the top (the way the top runs as the machine drives on).
TEST(ModelFile, EachTrackShowsPadsScrolledByItsOwnBelt) {
    std::string error;
    const auto m = ModelFile::Read(kModels / "excavator.glb", error);
    ASSERT_TRUE(m) << error;
    for (const std::string side : {"TrackLeft", "TrackRight"}) {
        const ModelFile::Piece* belt = nullptr;
        for (const auto& piece : PartFor(*m, side)->pieces)
            if (!piece.texture.empty()) belt = &piece;
        ASSERT_NE(belt, nullptr) << side;
        EXPECT_EQ(belt->texture, "track_pads");
        EXPECT_EQ(belt->takes, "scroll");
        EXPECT_EQ(belt->linkedTo, side + "/" + side + "Belt");
        float low = 1e9f, high = -1e9f;
        for (const auto& v : belt->geometry.vertices) {
            low = std::min(low, v.uv.y);
            high = std::max(high, v.uv.y);
        }
        EXPECT_GE(high - low, 9.0f) << side << ": the pads repeat round the loop";
        // The triangles of the top run's outer face: v higher at their front than at their back.
        const auto& g = belt->geometry;
        int top = 0;
        for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const MeshGeometry::Vertex* corner[3] = {&g.vertices[g.indices[i]], &g.vertices[g.indices[i + 1]],
                                                     &g.vertices[g.indices[i + 2]]};
            if (!std::all_of(corner, corner + 3, [](const auto* v) { return v->position.y > 0.47f; }))
                continue;
            const auto byZ = [](const auto* a, const auto* b) { return a->position.z < b->position.z; };
            const auto* back = *std::min_element(corner, corner + 3, byZ);
            const auto* front = *std::max_element(corner, corner + 3, byZ);
            EXPECT_GT(front->uv.y, back->uv.y) << side << ": v grows forward along the top";
            ++top;
        }
        EXPECT_GE(top, 2) << side;
    }
}

TEST(ModelFile, EveryModelReadsAtMachineScale) {
    size_t models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        if (entry.path().extension() != ".glb") continue;
        ++models;
        std::string error;
        auto m = ModelFile::Read(entry.path(), error);
        ASSERT_TRUE(m) << error;
        for (auto& part : m->parts)
            for (auto& piece : part.pieces) {
                ASSERT_FALSE(piece.geometry.indices.empty()) << entry.path();
                // Metres, in the frame of a part of a machine: nothing reaches past 10 m from its
                // pivot (the landscape round a site, site_*, is the one large thing), and every
                // normal is a unit vector.
                const bool landscape = entry.path().filename().string().rfind("site_", 0) == 0;
                EXPECT_LT(piece.geometry.Radius(), landscape ? 2000.0f : 10.0f)
                    << entry.path() << " " << part.object;
                for (const auto& v : piece.geometry.vertices)
                    ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f) << entry.path() << " " << part.object;
                EXPECT_GT(piece.color.r + piece.color.g + piece.color.b, 0.0f);
            }
    }
    EXPECT_GE(models, 2u);
}

// The horizon's trees and hills are read as one piece per material, cut into the sectors of
// the ring round the ground: a view from the middle of the ground keeps every sector it sees a
// vertex of, and leaves out the ones behind it.
TEST(ModelFile, TheLandscapesSectorsAreCulledApart) {
    std::string error;
    auto m = ModelFile::Read(kModels / "site_horizon.glb", error);
    ASSERT_TRUE(m) << error;
    ASSERT_TRUE(m->landscape);
    const Mat4 projection = Mat4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 45.0f) {
        const Mat4 viewProj =
            projection * Mat4::View({300.0f, 14.0f, 300.0f}, Quaternion::Euler(5.0f, yaw, 0.0f));
        const Frustum frustum(viewProj);
        size_t kept = 0, all = 0;
        for (const auto& part : m->parts)
            for (const auto& piece : part.pieces) {
                const auto& clusters = piece.geometry.clusters;
                ASSERT_GT(clusters.size(), 1u) << "a landscape piece not cut into sectors";
                const std::uint64_t seen =
                    GpuMesh::VisibleClusters(clusters, frustum, Mat4::Identity(), 1.0f);
                for (size_t c = 0; c < clusters.size(); ++c) {
                    all += clusters[c].indexCount;
                    if (seen >> c & 1) {
                        kept += clusters[c].indexCount;
                        continue;
                    }
                    for (size_t i = clusters[c].firstIndex;
                         i < clusters[c].firstIndex + clusters[c].indexCount; ++i) {
                        const auto p =
                            viewProj.Project(piece.geometry.vertices[piece.geometry.indices[i]].position);
                        const bool inView = p[3] > 0.0f && std::fabs(p[0]) <= p[3] &&
                                            std::fabs(p[1]) <= p[3] && std::fabs(p[2]) <= p[3];
                        ASSERT_FALSE(inView) << "looking " << yaw << " degrees round, sector " << c
                                             << " is left out with a vertex in view";
                    }
                }
            }
        EXPECT_LT(kept * 3, all * 2) << "looking " << yaw << " degrees round, the ring behind is drawn too";
    }
}

TEST(ModelFile, FamilyColoursFollowTheArtDirection) {
    // name, object it dresses, the family colour's hue test on its most used material.
    struct Case {
        const char* file;
        const char* dresses;
        bool (*family)(Color);
    };
    const Case cases[] = {
        {"excavator.glb", "Excavator", [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.1f; }},
        {"dump_truck.glb", "Truck", [](Color c) { return c.r > 0.7f && c.g < 0.2f; }},
        {"wheel_loader.glb", "Wheel Loader", [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.1f; }},
        {"forklift.glb", "forklifter", [](Color c) { return c.r > 0.85f && c.g > 0.35f && c.g < 0.55f; }},
        {"tractor.glb", "Tractor", [](Color c) { return c.g > c.r * 2.0f && c.g > c.b * 2.0f; }},
        // The flatbed's loads are their machines' own models.
        {"cargo_excavator.glb", "BigTruck_Excavator",
         [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.1f; }},
        {"cargo_dump_truck.glb", "BigTruck_object_truck", [](Color c) { return c.r > 0.7f && c.g < 0.2f; }},
        {"cargo_wheel_loader.glb", "BigTruck_object_loader",
         [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.1f; }},
        {"cargo_forklift.glb", "BigTruck_Forklifter",
         [](Color c) { return c.r > 0.85f && c.g > 0.35f && c.g < 0.55f; }},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto m = ModelFile::Read(kModels / c.file, error);
        ASSERT_TRUE(m) << error;
        EXPECT_TRUE(std::find(m->dresses.begin(), m->dresses.end(), c.dresses) != m->dresses.end()) << c.file;
        bool found = false;
        for (const auto& part : m->parts)
            for (const auto& piece : part.pieces)
                found = found || c.family(piece.color);
        EXPECT_TRUE(found) << c.file << " has no piece in its family colour";
    }
}

// Each load the flatbed carries is its machine standing on the deck in place of the scene's box:
// drawn in the load's own frame, its lowest point (wheels, tracks) on the deck's top, reaching no
// further forward than the cab and no further back than just past the tail.
TEST(ModelFile, TheFlatbedsLoadsStandOnItsDeck) {
    std::ifstream in(std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes" /
                     "PlayroundView_2022.json");
    const auto scene = nlohmann::json::parse(in);
    const nlohmann::json* flatbed = nullptr;
    for (const auto& object : scene["objects"])
        if (object["name"] == "Big_Truck")
            for (const auto& child : object["children"])
                if (child["name"] == "Flatbed") flatbed = &child;
    ASSERT_NE(flatbed, nullptr);
    std::map<std::string, float> height;
    float deckTop = 0.0f, deckHalf = 0.0f;
    for (const auto& child : (*flatbed)["children"]) {
        const auto at = child.value("position", std::vector<float>{0, 0, 0});
        height[child["name"]] = at[1];
        if (child["name"] == "Deck") {
            deckTop = at[1] + child["scale"][1].get<float>() / 2;
            deckHalf = child["scale"][2].get<float>() / 2;
        }
    }
    for (const char* file :
         {"cargo_excavator.glb", "cargo_dump_truck.glb", "cargo_wheel_loader.glb", "cargo_forklift.glb"}) {
        std::string error;
        const auto m = ModelFile::Read(kModels / file, error);
        ASSERT_TRUE(m) << error;
        ASSERT_EQ(m->dresses.size(), 1u) << file;
        const std::string load = m->dresses[0];
        ASSERT_TRUE(height.count(load))
            << file << " dresses " << load << ", which the flatbed does not carry";
        EXPECT_EQ(m->replaces, std::vector<std::string>{load + "Shape"}) << file;
        float low = 1e9f, front = -1e9f, back = 1e9f;
        for (const auto& part : m->parts) {
            EXPECT_EQ(part.object, "") << file;
            EXPECT_FALSE(part.strut) << file;
            for (const auto& piece : part.pieces)
                for (const auto& v : piece.geometry.vertices) {
                    low = std::min(low, v.position.y);
                    front = std::max(front, v.position.z);
                    back = std::min(back, v.position.z);
                }
        }
        EXPECT_NEAR(low + height[load], deckTop, 0.03f) << file << " does not stand on the deck";
        EXPECT_LE(front, deckHalf + 0.45f) << file << " reaches into the cab";
        EXPECT_GE(back, -deckHalf - 1.0f) << file << " hangs far past the tail";
    }
}

TEST(ModelFile, ABrokenFileIsAnErrorNotACrash) {
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.glb", ""},
        {"text.glb", "not a model at all"},
        {"truncated.glb", std::string("glTF\x02\0\0\0\xff\xff\0\0", 12) + "{\"asset\":"},
    };
    for (const auto& c : cases) {
        const auto file = dir.path() / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(ModelFile::Read(file, error)) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    // A model whose geometry is fine but that names nothing to dress is of no use either.
    std::string error;
    auto good = kModels / "traffic_car.glb";
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t at = bytes.find("\"dresses\"");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 9, "\"dressez\"");
    std::ofstream(dir.path() / "nameless.glb", std::ios::binary) << bytes;
    EXPECT_FALSE(ModelFile::Read(dir.path() / "nameless.glb", error));
    EXPECT_NE(error.find("names no object"), std::string::npos) << error;
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

struct Box3 {
    Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    void Add(Vector3 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
};

float Axis(Vector3 v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

// The cells of a grid over `box`, seen along axis `along`, that the triangles of `g` cover.
std::vector<bool> Silhouette(const MeshGeometry& g, const Box3& box, int along, int cells) {
    const int u = (along + 1) % 3, v = (along + 2) % 3;
    std::vector<bool> covered(static_cast<size_t>(cells * cells), false);
    const float su = std::max(Axis(box.high, u) - Axis(box.low, u), 1e-4f);
    const float sv = std::max(Axis(box.high, v) - Axis(box.low, v), 1e-4f);
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            const Vector3 p = g.vertices[g.indices[t + static_cast<size_t>(k)]].position;
            x[k] = (Axis(p, u) - Axis(box.low, u)) / su * static_cast<float>(cells);
            y[k] = (Axis(p, v) - Axis(box.low, v)) / sv * static_cast<float>(cells);
        }
        const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (std::fabs(area) < 1e-9f) continue;
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx) {
                const float px = static_cast<float>(cx) + 0.5f, py = static_cast<float>(cy) + 0.5f;
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const int n = (k + 1) % 3;
                    const float e = (x[n] - x[k]) * (py - y[k]) - (y[n] - y[k]) * (px - x[k]);
                    inside = e * area >= 0.0f;
                }
                if (inside) covered[static_cast<size_t>(cy * cells + cx)] = true;
            }
    }
    return covered;
}

// Every machine and prop part with a far version: it has fewer triangles, says how far it strays,
// keeps the part's box within that, and its outline seen from the three axes covers the same cells
// but for a thin rim.
TEST(ModelFile, FarVersionsKeepThePartsBoundsAndOutline) {
    size_t far = 0;
    for (const auto& folder : {kModels, kModels / "props"})
        for (const auto& file : ModelFile::InFolder(folder)) {
            std::string error;
            const auto model = ModelFile::Read(file, error);
            ASSERT_TRUE(model) << error;
            for (const ModelFile::Part& part : model->parts) {
                MeshGeometry near, coarse;
                for (const ModelFile::Piece& piece : part.pieces) {
                    for (const MeshGeometry* g : {&piece.geometry, &piece.coarse}) {
                        MeshGeometry& into = g == &piece.geometry ? near : coarse;
                        const auto base = static_cast<std::uint32_t>(into.vertices.size());
                        into.vertices.insert(into.vertices.end(), g->vertices.begin(), g->vertices.end());
                        for (const std::uint32_t i : g->indices)
                            into.indices.push_back(base + i);
                    }
                }
                if (coarse.indices.empty()) continue;
                ++far;
                SCOPED_TRACE(file.filename().string() + " part \"" + part.object + "\"");
                EXPECT_LT(coarse.indices.size(), near.indices.size());
                EXPECT_GT(part.coarseError, 0.0f);
                Box3 a, b;
                for (const auto& v : near.vertices)
                    a.Add(v.position);
                for (const auto& v : coarse.vertices)
                    b.Add(v.position);
                // Thin parts a far copy leaves out (a fence's mesh) may take the box in by their size.
                const float slack = part.coarseError + 0.02f;
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(Axis(b.low, k), Axis(a.low, k), slack) << "axis " << k;
                    EXPECT_NEAR(Axis(b.high, k), Axis(a.high, k), slack) << "axis " << k;
                }
                // Within a cell of each other: what the near outline holds a cell deep, the far one
                // covers, and the far one reaches no more than a cell past the near one.
                for (int along = 0; along < 3; ++along) {
                    constexpr int kCells = 24;
                    const auto s = Silhouette(near, a, along, kCells),
                               t = Silhouette(coarse, a, along, kCells);
                    const auto at = [&](const std::vector<bool>& c, int x, int y) {
                        return x >= 0 && y >= 0 && x < kCells && y < kCells &&
                               c[static_cast<size_t>(y * kCells + x)];
                    };
                    size_t inner = 0, innerLost = 0, outside = 0, drawn = 0;
                    for (int y = 0; y < kCells; ++y)
                        for (int x = 0; x < kCells; ++x) {
                            bool all = true, any = false;
                            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                                all = all && at(s, x + dx, y + dy);
                                any = any || at(s, x + dx, y + dy);
                            }
                            inner += all;
                            innerLost += all && !at(t, x, y);
                            drawn += at(t, x, y);
                            outside += at(t, x, y) && !any;
                        }
                    EXPECT_LE(innerLost, inner / 10) << "outline along axis " << along << " lost";
                    EXPECT_LE(outside, drawn / 10) << "outline along axis " << along << " grew";
                }
            }
        }
    EXPECT_GT(far, 0u) << "no model has far versions";
}

} // namespace
} // namespace gw::test
