#include "engine/render/SurfaceTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ModelDressing.h"
#include "engine/render/SurfacePictures.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshMaterials.h"
#include "engine/scene/MeshRenderer.h"

namespace gw::test {
namespace {

// The GPU as the surfaces see it, writing down what it was asked to do.
struct Calls {
    struct Upload {
        unsigned texture;
        Texture2D::Rect block;
        std::vector<std::uint8_t> bytes;
    };
    struct Use {
        unsigned texture;
        Vector2 offset, scale;
    };
    std::vector<unsigned> created, destroyed;
    std::vector<Upload> uploads;
    std::vector<Use> uses;
    int done = 0;
};

class RecordingGpu : public SurfaceGpu {
  public:
    explicit RecordingGpu(Calls& calls) : calls_(calls) {}
    unsigned Create(int, int) override {
        calls_.created.push_back(next_);
        return next_++;
    }
    void Destroy(unsigned texture) override { calls_.destroyed.push_back(texture); }
    void Upload(unsigned texture, Texture2D::Rect block, const std::vector<std::uint8_t>& bytes) override {
        calls_.uploads.push_back({texture, block, bytes});
    }
    void Use(unsigned texture, Vector2 offset, Vector2 scale) override {
        calls_.uses.push_back({texture, offset, scale});
    }
    void Done() override { ++calls_.done; }

  private:
    Calls& calls_;
    unsigned next_ = 1;
};

struct SurfacesFixture : ::testing::Test {
    Calls calls;
    SurfaceTextures surfaces{std::make_unique<RecordingGpu>(calls)};
    int drawn = 0;

    // One frame with `texture` on one surface, as the renderer runs it.
    void Frame(const std::shared_ptr<Texture2D>& texture, Vector2 offset = {}, Vector2 scale = {1, 1}) {
        surfaces.Clear();
        surfaces.Add({nullptr, 0, texture, offset, scale, true, true});
        surfaces.Draw([this](const SurfaceTextures::Surface&) { ++drawn; });
    }
};

std::vector<Color> Block(int w, int h, Color c) {
    return std::vector<Color>(static_cast<size_t>(w * h), c);
}

// A painted texture goes to the GPU when it changes, not every frame: once when it is first
// drawn, then only the block a change wrote, nothing for an Apply that wrote nothing, and all of
// it again when the copy missed more than one change.
TEST_F(SurfacesFixture, ATextureIsUploadedOncePerChangeOnlyWhatChanged) {
    auto board = std::make_shared<Texture2D>("board", 16, 8);
    for (int f = 0; f < 5; ++f)
        Frame(board);
    EXPECT_EQ(drawn, 5);
    ASSERT_EQ(calls.created.size(), 1u);
    ASSERT_EQ(calls.uploads.size(), 1u) << "a still texture is copied once";
    EXPECT_EQ(calls.uploads[0].block, (Texture2D::Rect{0, 0, 16, 8}));
    EXPECT_EQ(calls.uploads[0].bytes, std::vector<std::uint8_t>(16 * 8 * 4, 255)) << "white";

    // A paint mark hanging over the right edge: one upload of the part inside, as bytes.
    board->SetPixels(14, 2, 3, 2, Block(3, 2, Color::black()));
    board->Apply();
    for (int f = 0; f < 5; ++f)
        Frame(board);
    ASSERT_EQ(calls.uploads.size(), 2u);
    EXPECT_EQ(calls.uploads[1].block, (Texture2D::Rect{14, 2, 2, 2}));
    EXPECT_EQ(calls.uploads[1].bytes,
              (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));

    // Two marks in one frame: their union.
    board->SetPixels(0, 0, 1, 1, Block(1, 1, Color::black()));
    board->SetPixels(3, 5, 2, 1, Block(2, 1, Color::black()));
    board->Apply();
    Frame(board);
    ASSERT_EQ(calls.uploads.size(), 3u);
    EXPECT_EQ(calls.uploads[2].block, (Texture2D::Rect{0, 0, 5, 6}));

    board->Apply(); // nothing written
    Frame(board);
    EXPECT_EQ(calls.uploads.size(), 3u) << "an Apply that wrote nothing copies nothing";

    // Two changes between frames: the copy is two behind, and the last block is not all.
    board->SetPixels(8, 0, 1, 1, Block(1, 1, Color::black()));
    board->Apply();
    board->SetPixels(9, 7, 1, 1, Block(1, 1, Color::black()));
    board->Apply();
    Frame(board);
    ASSERT_EQ(calls.uploads.size(), 4u);
    EXPECT_EQ(calls.uploads[3].block, (Texture2D::Rect{0, 0, 16, 8}));
    EXPECT_EQ(calls.created.size(), 1u) << "one GPU texture the whole time";
    EXPECT_EQ(calls.done, 13) << "each frame with surfaces ends untextured";
}

// The offset and scale a track's material scrolls to are what the draw is told, surface by
// surface; a surface that only throws a shadow is not drawn in colour.
TEST_F(SurfacesFixture, EachSurfaceIsDrawnWithItsOwnOffsetAndScale) {
    auto pads = SurfacePictures::Get("track_pads");
    ASSERT_NE(pads, nullptr);
    auto board = std::make_shared<Texture2D>("board", 4, 4);
    surfaces.Clear();
    surfaces.Add({nullptr, 0, pads, {0.0f, -0.25f}, {1, 1}, true, true});
    surfaces.Add({nullptr, 1, pads, {0.0f, 0.5f}, {1, 2}, true, true});
    surfaces.Add({nullptr, 2, board, {0, 0}, {1, 1}, false, true});
    std::vector<size_t> instances;
    surfaces.Draw([&](const SurfaceTextures::Surface& s) { instances.push_back(s.instance); });
    EXPECT_EQ(instances, (std::vector<size_t>{0, 1}));
    ASSERT_EQ(calls.uses.size(), 2u);
    EXPECT_EQ(calls.uses[0].offset.y, -0.25f);
    EXPECT_EQ(calls.uses[1].offset.y, 0.5f);
    EXPECT_EQ(calls.uses[1].scale.y, 2.0f);
    EXPECT_EQ(calls.uses[0].texture, calls.uses[1].texture) << "one copy of a shared picture";
    EXPECT_EQ(calls.done, 1);
    EXPECT_EQ(calls.uploads.size(), 1u) << "the shadow-only board is not copied for a colour draw";
}

// A texture that nobody holds any more gives its GPU copy back; a new texture is a new copy even
// where the old one lived.
TEST_F(SurfacesFixture, AForgottenTextureGivesItsCopyBack) {
    auto first = std::make_shared<Texture2D>("a", 4, 4);
    Frame(first);
    first.reset();
    surfaces.Clear();
    EXPECT_EQ(calls.destroyed, std::vector<unsigned>{1});
    auto second = std::make_shared<Texture2D>("b", 4, 4, Color::black());
    Frame(second);
    ASSERT_EQ(calls.uploads.size(), 2u);
    EXPECT_EQ(calls.uploads[1].bytes[0], 0) << "the new texture's own pixels";
}

// What a model piece takes from the scene object its material names, by the word it gives: the
// scroll follows the object's own material once the game made one (as the track does).
TEST(ModelDressingLinks, APieceTakesItsScrollAndPaintFromTheSceneObject) {
    GameObject belt("TrackLeftBelt");
    auto* surface = belt.AddComponent<MeshMaterials>();
    surface->materials.push_back({});
    surface->Awake();
    auto* renderer = belt.AddComponent<MeshRenderer>();
    renderer->color = {0.1f, 0.2f, 0.3f, 1.0f};
    surface->material()->SetTextureOffset(Material::kMainTexture, {0.0f, -1.5f});
    surface->material()->SetTextureScale(Material::kMainTexture, {1.0f, 3.0f});

    ModelDressing::Draw draw{};
    draw.scale = {1, 1};
    ASSERT_TRUE(ModelDressing::Take("scroll", belt, draw));
    EXPECT_EQ(draw.offset.y, -1.5f);
    EXPECT_EQ(draw.scale.y, 3.0f);
    EXPECT_EQ(surface->sharedMaterial()->GetTextureOffset(Material::kMainTexture).y, 0.0f)
        << "the shared material is left as the scene gave it";
    ASSERT_TRUE(ModelDressing::Take("paint", belt, draw));
    EXPECT_EQ(draw.color.g, 0.2f);
    EXPECT_FALSE(ModelDressing::Take("shine", belt, draw));
}

// The site board is drawn on both faces with its texture coordinates, so a mark shows from the
// side the camera painted it on.
TEST(SceneSurfaces, TheBoardIsDrawnOnBothFaces) {
    Mesh quad;
    quad.vertices = {{-2, -1.2f, 0}, {2, -1.2f, 0}, {2, 1.2f, 0}, {-2, 1.2f, 0}};
    quad.normals.assign(4, {0, 0, -1});
    quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.subMeshes = {{0, 2, 1, 0, 3, 2}};
    const MeshGeometry g = SceneSurfaces::TwoSided(quad);
    ASSERT_EQ(g.indices.size(), 12u);
    int front = 0, back = 0;
    for (size_t i = 0; i < g.indices.size(); i += 3) {
        const auto& a = g.vertices[g.indices[i]];
        const auto& b = g.vertices[g.indices[i + 1]];
        const auto& c = g.vertices[g.indices[i + 2]];
        const float facing = Vector3::Cross(b.position - a.position, c.position - a.position).z;
        (a.normal.z < 0 ? front : back) += 1;
        EXPECT_GT(facing * a.normal.z, 0.0f) << "each face winds the way its normal points";
    }
    EXPECT_EQ(front, 2);
    EXPECT_EQ(back, 2);
    for (const auto& v : g.vertices)
        EXPECT_EQ(v.uv.x, v.position.x > 0 ? 1.0f : 0.0f) << "texture coordinates kept";
}

// The track pads are our own picture: made once, dark gaps between brighter plates, repeating
// every 32 texels along v; a name nothing paints is no picture.
TEST(SurfacePictures, TrackPadsRepeatWithDarkGaps) {
    const auto pads = SurfacePictures::Get("track_pads");
    ASSERT_NE(pads, nullptr);
    EXPECT_EQ(pads, SurfacePictures::Get("track_pads"));
    EXPECT_EQ(pads->width(), 32);
    EXPECT_EQ(pads->height() % 32, 0);
    for (int pad = 0; pad < pads->height() / 32; ++pad) {
        EXPECT_LT(pads->GetPixel(16, pad * 32 + 1).r, 0.1f) << "the gap before pad " << pad;
        EXPECT_GT(pads->GetPixel(16, pad * 32 + 17).r, 0.25f) << "the grouser of pad " << pad;
    }
    EXPECT_EQ(SurfacePictures::Get("no_such_picture"), nullptr);
}

} // namespace
} // namespace gw::test
