#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/render/Frustum.h"

namespace gw {
namespace {
// What a screen without a camera shows behind its interface.
constexpr Color kBackdrop{0.10f, 0.12f, 0.16f};
} // namespace

SceneRenderer::Settings SceneRenderer::Settings::ForQuality(int quality) {
    // Pixels first: a software rasteriser pays per pixel, and shadows are a third of the draw.
    struct Level {
        float renderScale;
        bool shadows;
        int shadowMapSize;
    };
    static constexpr Level kLevels[] = {{0.5f, false, 512}, {0.7f, true, 1024}, {1.0f, true, 1024}};
    const Level& l = kLevels[std::clamp(quality, 0, 2)];
    Settings s;
    s.renderScale = l.renderScale;
    s.shadows = l.shadows;
    s.shadowMapSize = l.shadowMapSize;
    return s;
}

bool SceneRenderer::Init(const std::filesystem::path& meshFolder, const Settings& settings,
                         std::string& error) {
    settings_ = settings;
    if (!objects_.Init(meshFolder, meshFolder.parent_path() / "models", error) || !terrains_.Init(error) ||
        !sky_.Init(error) || !scaled_.Init(error))
        return false;
    shadowsReady_ = settings.shadows && shadowMap_.Init(settings.shadowMapSize);
    for (GlProgram* p : {&objects_.program(), &objects_.vertexLitProgram()}) {
        p->Use();
        p->Set("uShadowMap", 3);
    }
    return true;
}

void SceneRenderer::Draw(const World& world, int width, int height) {
    glViewport(0, 0, width, height);
    Camera* camera = cameras_.Pick(world);
    uploads_ = terrains_.Sync(world);
    if (!camera) {
        view_.reset();
        glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The view is the window's, whatever the pixels are drawn at: labels are placed with it.
    view_ = RenderView::Of(*camera, width, height);
    if (reframe) reframe(*camera, *view_);
    // Always through the target, at the window's size too: the window has no depth buffer.
    scaled_.Begin(width, height, std::min(settings_.renderScale, 1.0f));
    DrawWorld(world, *view_, scaled_.width(), scaled_.height());
    scaled_.End();
}

void SceneRenderer::DrawWorld(const World& world, const RenderView& v, int width, int height) {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const Frustum frustum(v.viewProj);
    objects_.Collect(world, frustum, v.eye, height);
    if (props) props->Collect(frustum, v.eye, height);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind so their edges' cross product points outwards; in the left-handed world
    // that reads clockwise on screen.
    glFrontFace(GL_CW);
    if (shadowsReady_) {
        DrawShadows(v);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
    }

    // The haze of the horizon where nothing is drawn: the sky's dome stops a little below it.
    glClearColor(lighting_.horizon.r, lighting_.horizon.g, lighting_.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Mat4 shadow = shadowsReady_ ? shadowMap_.matrix() : Mat4::Identity();
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, shadowsReady_ ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    GlProgram& vertexLit = objects_.vertexLitProgram();
    std::vector<GlProgram*> lit{&objects_.program(), &vertexLit, &objects_.landscapeProgram()};
    for (GlProgram& p : terrains_.programs())
        lit.push_back(&p);
    for (GlProgram* p : lit) {
        p->Use();
        lighting_.Apply(*p, v.eye);
        p->Set("uViewProj", v.viewProj);
        p->Set("uShadowMatrix", shadow);
        p->Set("uShadows", shadowsReady_ ? 1 : 0);
    }
    // Near to far: the machines and props, the ground, the landscape beyond it; what is covered
    // is then never shaded.
    objects_.DrawSolid();
    const auto propsInLight = [&] {
        vertexLit.Use();
        vertexLit.Set("uShadowed", shadowsReady_ ? 1 : 0);
    };
    if (props) {
        propsInLight();
        props->DrawSolid();
    }
    // Hands what is drawn so far to the rasteriser's threads, so they shade it while this thread
    // works out the next pass's vertices (a software rasteriser only starts at a flush).
    glFlush();
    terrains_.Draw(frustum, v.eye, shadowsReady_ ? &shadow : nullptr);
    glFlush();
    objects_.DrawLandscape();
    // After the solid world, so only the pixels nothing covers pay for the sky.
    glDisable(GL_CULL_FACE);
    sky_.Draw(v, lighting_);
    objects_.DrawSeeThrough();
    if (props) {
        propsInLight();
        props->DrawSeeThrough();
    }
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawShadows(const RenderView& v) {
    const Vector3 focus = v.eye + v.forward * (settings_.shadowRadius * 0.6f);
    const bool aimed = shadowMap_.Aim(focus, settings_.shadowRadius, lighting_.sunDirection);
    GlProgram& p = objects_.shadowProgram();
    // The props never move: their layer is drawn when the map moves or the site changes.
    const std::uint64_t site = props ? props->siteRevision() : 0;
    const bool still = aimed || stillSite_ != site;
    if (still) {
        stillSite_ = site;
        shadowMap_.BeginStill();
        p.Use();
        p.Set("uViewProj", shadowMap_.matrix());
        if (props) {
            props->CollectCasters(Frustum(shadowMap_.matrix()));
            glDisable(GL_CULL_FACE);
            props->DrawCasters();
            glEnable(GL_CULL_FACE);
        }
    }
    // A still scene keeps last frame's map: nothing in it moved, and the map did not either.
    if (!still && shadowDrawn_ && objects_.casterSignature() == shadowSignature_) return;
    shadowDrawn_ = true;
    shadowSignature_ = objects_.casterSignature();
    shadowMap_.Begin();
    p.Use();
    p.Set("uViewProj", shadowMap_.matrix());
    glDisable(GL_CULL_FACE);
    objects_.DrawCasters();
    glEnable(GL_CULL_FACE);
    shadowMap_.End(v.width, v.height);
}

} // namespace gw
