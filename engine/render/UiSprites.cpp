/*
 * Turns an image's sprite into an OpenGL texture, uploaded on the first request for its key and
 * answered from textures_ afterwards. The resolver is asked even for a picture already uploaded,
 * since it supplies the key. The OpenGL context must be current here and when the destructor runs.
 */
#include "engine/render/UiSprites.h"

#include "engine/ui/Image.h"

namespace gw {

UiSprites::~UiSprites() {
    for (auto& [key, picture] : textures_)
        glDeleteTextures(1, &picture.texture);
}

UiSprites::Picture UiSprites::PictureFor(const GameObject& object, const Image& image) {
    Pixels p;
    if (image.sprite.empty() || !resolver || !resolver(object, image, p) || !p.rgba || p.width <= 0 ||
        p.height <= 0)
        return {};
    auto it = textures_.find(p.key);
    // The pixels are not read on a hit, so a changed picture shows only under a new key.
    if (it != textures_.end()) return it->second;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // No mipmaps are uploaded, and the default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return textures_.emplace(p.key, Picture{texture, p.width, p.height}).first->second;
}

} // namespace gw
