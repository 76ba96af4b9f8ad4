#include "engine/render/SkyRenderer.h"

#include "engine/render/DrawCounter.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderSources.h"

namespace gw {

bool SkyRenderer::Init(std::string& error) {
    if (!program_.Build({shaders::kSkyVertex}, {shaders::kSkyFragment}, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyRenderer::Draw(const RenderView& view, const Lighting& lighting) {
    program_.Use();
    // Without the translation, so the sky stays at infinity.
    Mat4 rotationOnly = view.view;
    rotationOnly.at(0, 3) = rotationOnly.at(1, 3) = rotationOnly.at(2, 3) = 0.0f;
    program_.Set("uInverseViewProj", (view.projection * rotationOnly).Inverse());
    program_.Set("uZenith", lighting.zenith);
    program_.Set("uHorizon", lighting.horizon);
    program_.Set("uSunDir", lighting.sunDirection);
    program_.Set("uSunColor", lighting.sun);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    DrawCounter::Count();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

} // namespace gw
