#pragma once
#include <string>

#include <SDL.h>

namespace gw {

// The game's window with its OpenGL 3.3 core context.
class Window {
  public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        std::string title = "Groundworks";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL's video, opens the window and makes its context current; false with the
    // reason when any of it fails.
    bool Open(const Settings& settings, std::string& error);
    void Swap() { SDL_GL_SwapWindow(window_); }
    // Hands what was drawn to the driver without waiting for it: a software rasteriser starts on
    // it while the caller goes on.
    void Flush();
    void ToggleFullscreen();
    // Size of the drawable area in pixels.
    void DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
};

} // namespace gw
