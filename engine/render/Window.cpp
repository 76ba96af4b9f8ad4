#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include "engine/render/RasterThreads.h"

#if defined(__SANITIZE_ADDRESS__)
#define GW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_LEAK_CHECKED 1
#endif
#endif

#ifdef GW_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <vector>
#endif

namespace gw {
namespace {

#ifdef GW_LEAK_CHECKED
std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// Under LeakSanitizer only. The system's OpenGL driver (Mesa's swrast and LLVM under Xvfb) keeps
// blocks it allocates once in its own static data, and SDL unloads it when the window closes:
// the blocks then look leaked, from an unnamed module no suppression can match. Keeping every
// library the window brought in mapped until exit keeps those blocks reachable, as in any process
// that never unloads its driver, while leak checking stays on for everything, the driver included.
class KeepLoadedUntilExit {
  public:
    KeepLoadedUntilExit() : before_(LoadedLibraries()) {}
    ~KeepLoadedUntilExit() {
        for (const std::string& name : LoadedLibraries())
            if (std::find(before_.begin(), before_.end(), name) == before_.end())
                dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }

  private:
    std::vector<std::string> before_;
};
#else
struct KeepLoadedUntilExit {};
#endif

} // namespace

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const Settings& s, std::string& error) {
    [[maybe_unused]] const KeepLoadedUntilExit keep;
    // Before SDL loads the OpenGL driver, which reads it once.
    RasterThreads::Apply();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth: the 3-D view has its own (ScaledTarget), and Mesa's llvmpipe only takes its fast
    // path for putting that over the window when the window has none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    fullscreen_ = s.fullscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                               s.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive sync where the driver has it, else plain; off means as fast as it goes.
    if (s.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

void Window::Flush() {
    glFlush();
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace gw
