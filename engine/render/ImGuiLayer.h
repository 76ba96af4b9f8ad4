#pragma once
#include <SDL.h>

#include "engine/render/UiFonts.h"

namespace gw {

class Window;

// Dear ImGui on the window: its SDL2 and OpenGL 3 backends and the interface's fonts. The
// game's own interface is drawn onto ImGui's background list each frame; overlays are ImGui
// windows above it.
class ImGuiLayer {
  public:
    bool Init(Window& window);
    ~ImGuiLayer();
    // Passes an event on; returns true when an overlay window wants it for itself.
    bool Handle(const SDL_Event& event);
    void BeginFrame();
    void EndFrame();
    const UiFonts& fonts() const { return fonts_; }

  private:
    UiFonts fonts_;
    bool ready_ = false;
};

} // namespace gw
