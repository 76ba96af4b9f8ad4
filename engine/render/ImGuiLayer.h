#pragma once
#include <SDL.h>

#include "engine/render/UiFonts.h"

struct ImGuiIO;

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
    // Return and keypad Enter press the control the keys have chosen, as they do the game's own
    // buttons (ImGui on its own takes Space only). Called between the backend's frame and ImGui's.
    static void PressWithReturn(ImGuiIO& io);

  private:
    UiFonts fonts_;
    bool ready_ = false;
};

} // namespace gw
