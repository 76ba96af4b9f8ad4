#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// A depth texture of `size` texels a side and the framebuffer that draws into it.
bool DepthTarget(int size, GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

} // namespace

bool ShadowMap::Init(int size) {
    size_ = size;
    return DepthTarget(size, depth_, framebuffer_) && DepthTarget(size, still_, stillFramebuffer_);
}

ShadowMap::~ShadowMap() {
    for (GLuint f : {framebuffer_, stillFramebuffer_})
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint t : {depth_, still_})
        if (t) glDeleteTextures(1, &t);
}

bool ShadowMap::Aim(Vector3 focus, float radius, Vector3 sunDirection) {
    const Quaternion look = Quaternion::LookRotation(
        sunDirection, std::fabs(sunDirection.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // Steps of an eighth of the radius, a whole number of texels, so the shadows' edges do not
    // crawl as the camera moves; the square reaches a tenth further to make up for the lag.
    radius *= 1.1f;
    const float step =
        2.0f * radius / static_cast<float>(size_) * static_cast<float>(std::max(1, size_ / 16));
    const Quaternion toLight = Quaternion::Inverse(look);
    Vector3 f = toLight * focus;
    f.x = std::floor(f.x / step) * step;
    f.y = std::floor(f.y / step) * step;
    f.z = std::floor(f.z / step) * step; // along the sunlight too, so the depths stay put
    const Vector3 snapped = look * f;
    const float depth = radius * 3.0f;
    const Mat4 view = Mat4::View(snapped - sunDirection * depth, look);
    const Mat4 before = matrix_;
    matrix_ = Mat4::Orthographic(radius, radius, 0.0f, depth * 2.0f) * view;
    return matrix_.m != before.m;
}

void ShadowMap::BeginStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Begin() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::End(int viewportWidth, int viewportHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewportWidth, viewportHeight);
}

} // namespace gw
