/*
 * Draws the view into an offscreen colour and depth target and then stretches it over the window.
 * Init builds the stretch program once; each frame calls Begin, draws, and calls End, which uses
 * the window size Begin noted. The target is kept between frames and rebuilt only when its size or
 * filtering changes.
 */
#include "engine/render/ScaledTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShaderSources.h"

namespace gw {

ScaledTarget::~ScaledTarget() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ScaledTarget::Init(std::string& error) {
    if (!program_.Build({shaders::kStretchVertex}, {shaders::kStretchFragment}, error)) return false;
    program_.Use();
    program_.Set("uView", 0);
    // No attributes are attached to it; a core profile just refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void ScaledTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed so that a second call, as from the destructor, deletes nothing twice.
    framebuffer_ = colour_ = depth_ = 0;
    w_ = h_ = 0;
}

void ScaledTarget::Begin(int width, int height, float scale) {
    // 1280 x 720 at 0.7 gives 896 x 504; the floor of 1 keeps a tiny window from asking for an
    // empty texture.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // At the window's own size a texel is a pixel: copied, not filtered.
    const bool copy = w == width && h == height;
    outW_ = width;
    outH_ = height;
    // The filter is set only when the texture is made, so `copy` counts too: a 1280 x 720 window
    // at 0.7 and an 896 x 504 window at 1 need the same size but different filters.
    if (w != w_ || h != h_ || copy != copy_) {
        Release();
        w_ = w;
        h_ = h;
        copy_ = copy;
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        // The unsized format with BGRA data makes Mesa keep the texels blue first, as the window.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        const GLint filter = copy ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w_, h_);
}

void ScaledTarget::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outW_, outH_);
    // Any of these left on by the scene could reject, mix or clip the quad that must cover the
    // whole window.
    for (GLenum state : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST})
        glDisable(state);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace gw
