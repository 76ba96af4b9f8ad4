#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/CameraPicker.h"
#include "engine/render/Lighting.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/PropDrawer.h"
#include "engine/render/RenderView.h"
#include "engine/render/ScaledTarget.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyRenderer.h"
#include "engine/render/TerrainRenderer.h"

namespace gw {

class World;

// The 3-D part of a frame: the sky, the terrains and every object, as the scene's active camera
// sees them, lit by the sun with its shadows and hazed by the ground fog.
class SceneRenderer {
  public:
    struct Settings {
        bool shadows = true;
        int shadowMapSize = 1024;
        float shadowRadius = 36.0f; // metres around the point the camera looks at
        float renderScale = 1.0f;   // share of the window's width and height the 3-D view draws

        // The graphics-quality setting: 0 low, 1 medium, 2 high (clamped).
        static Settings ForQuality(int quality);
    };

    bool Init(const std::filesystem::path& meshFolder, const Settings& settings, std::string& error);
    // Draws into the bound framebuffer of width x height pixels. Without an active camera there
    // is nothing to see but the backdrop.
    void Draw(const World& world, int width, int height);

    // When set, may move the frame's view away from the picked camera (the window's orbit view).
    std::function<void(const Camera&, RenderView&)> reframe;
    // When set, drawn with the scene's own objects (the window's site props and effects).
    PropDrawer* props = nullptr;

    // This frame's view, when there was a camera.
    const std::optional<RenderView>& view() const { return view_; }
    const TerrainUploadStats& uploads() const { return uploads_; }
    const ObjectRenderer& objects() const { return objects_; }
    Lighting& lighting() { return lighting_; }
    TerrainRenderer& terrains() { return terrains_; }

  private:
    void DrawShadows(const RenderView& view);
    void DrawWorld(const World& world, const RenderView& view, int width, int height);

    Settings settings_;
    Lighting lighting_;
    CameraPicker cameras_;
    ObjectRenderer objects_;
    TerrainRenderer terrains_;
    SkyRenderer sky_;
    ShadowMap shadowMap_;
    ScaledTarget scaled_;
    bool shadowsReady_ = false;
    bool shadowDrawn_ = false;
    std::uint64_t shadowSignature_ = 0;
    std::optional<std::uint64_t> stillSite_; // the props' revision the still layer shows
    std::optional<RenderView> view_;
    TerrainUploadStats uploads_;
};

} // namespace gw
