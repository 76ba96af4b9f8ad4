#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gw {

class GameObject;
class Image;

// The pictures interface images show. An Image names its sprite; the pixels belong to whoever
// made them (a layer above the engine), so a resolver given by the program finds them for an
// image, and each picture is uploaded once and kept as a texture under its key.
class UiSprites {
  public:
    struct Pixels {
        std::string key; // the same picture always has the same key
        int width = 0;
        int height = 0;
        const std::uint8_t* rgba = nullptr; // width x height, rows from the top
    };
    // The picture an image shows, or false when it has none (it is drawn as a plain colour).
    using Resolver = std::function<bool(const GameObject& object, const Image& image, Pixels& out)>;

    UiSprites() = default;
    ~UiSprites();
    UiSprites(const UiSprites&) = delete;
    UiSprites& operator=(const UiSprites&) = delete;

    struct Picture {
        GLuint texture = 0; // 0: the image has no picture
        int width = 0;
        int height = 0;
    };
    // The picture an image shows, as a texture with its size in pixels.
    Picture PictureFor(const GameObject& object, const Image& image);
    Resolver resolver;

  private:
    std::map<std::string, Picture> textures_;
};

} // namespace gw
