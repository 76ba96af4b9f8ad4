#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/GameWorld.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/window/AdScreen.h"
#include "app/window/ControlsTable.h"
#include "app/window/EngineSound.h"
#include "app/window/FrameRateMeter.h"
#include "app/window/GameLogFile.h"
#include "app/window/HeapViews.h"
#include "app/window/MachineReset.h"
#include "app/window/MachineViews.h"
#include "app/window/MenuBackdrop.h"
#include "app/window/MenuPainter.h"
#include "app/window/MissionNotes.h"
#include "app/window/RatingWait.h"
#include "app/window/SettingsScreen.h"
#include "app/window/SettingsShortcuts.h"
#include "app/window/SiteDressing.h"
#include "app/window/TouchControlPainter.h"
#include "app/window/TreadMarks.h"
#include "app/window/ViewClearance.h"
#include "app/window/WindowInput.h"
#include "engine/core/Debug.h"
#include "engine/render/AudioDevice.h"
#include "engine/render/AudioFeed.h"
#include "engine/render/FrameStats.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/InputMapper.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiFocus.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiPointer.h"
#include "engine/render/UiSprites.h"
#include "engine/render/UiTextPainter.h"
#include "engine/render/Window.h"

namespace gw {

// The game in a window: the world with the renderer, the interface, the controls and the sound
// wired into its frame. With a screenshot to take, the clock runs in fixed steps of 1/fps like a
// headless run, so the picture at S seconds shows the same moment on any machine.
class WindowGame {
  public:
    WindowGame(const Options& options, std::optional<ScriptPlayer> script, RunTape tape = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window and everything on it; the exit code and a message when that fails.
    int Open(std::string& error);
    // Plays until the game quits, the window is closed or --seconds have passed; the exit code.
    int Run();

  private:
    void Events();
    // A replay plays in the window: only the overlay and the replay's own keys are heard.
    void ReplayControls();
    void Pointer(int id, float x, float y, Uint32 type);
    void Controls();
    void Command(const std::string& name);
    void Views();
    // Puts a SETTINGS button on the main menu and the pause panel when they are on screen, and a
    // RESET button under the pause button while a machine is worked.
    void AddWindowButtons();
    GameObject* AddButton(Transform& parent, const char* name, const char* label, Vector3 at,
                          const GameObject& look, std::function<void()> press);
    void ApplySound();
    // A short note at the top of the screen (a view chosen, a setting changed).
    void Toast(std::string text);
    void Render();
    // Shows the frame drawn last, then draws this one and hands it over unshown: it is shown
    // at the next frame's drawing, after the game's update, which a software rasteriser's
    // threads spend shading it.
    void DrawFrame();
    void Present();
    // Whether this frame draws the main menu's live site instead of the game's world (built the
    // first time the menu shows).
    bool Backdrop();
    void Sound();
    bool SaveScreenshot(const std::filesystem::path& file);

    const Options& options_;
    std::optional<ScriptPlayer> script_;
    RunTape tape_;
    ReplayPace pace_;
    GameLogFile log_;
    Debug::Sink previousSink_;
    Window window_;
    ImGuiLayer imgui_;
    SceneRenderer scene_;
    AudioDevice audio_;
    AudioFeed feed_;
    EngineSound engine_;
    WindowInput input_;
    InputMapper mapper_;
    UiLayout layout_;
    std::optional<UiTextPainter> text_;
    UiSprites sprites_;
    std::optional<UiPainter> painter_;
    std::optional<TouchControlPainter> touch_;
    std::optional<MenuPainter> menus_;
    UiPointer pointer_;
    UiFocus focus_;
    AdScreen ads_;
    FrameStats stats_;
    MachineViews views_;
    MachineReset reset_;
    MissionNotes notes_;
    SiteDressing site_;
    HeapViews heaps_;
    TreadMarks treads_;
    MenuBackdrop backdrop_;
    bool backdropTried_ = false;
    bool unshown_ = false;       // a frame is drawn and not yet shown
    bool backdropShown_ = false; // this frame's 3-D view is the backdrop's, not the game's
    RatingWait rating_;
    SettingsScreen settings_;
    SettingsShortcuts shortcuts_; // F12, F1, F11 over the settings
    ViewClearance clearance_;
    int clearedMission_ = -2; // the site the clearance last took its boxes from
    FrameRateMeter frameRate_;
    std::vector<ControlMode> controls_;                      // the table with the player's bindings
    float dragYaw_ = 0.0f, dragPitch_ = 0.0f, wheel_ = 0.0f; // this frame's mouse moves of the view
    bool dragging_ = false; // the left button went down on nothing of the interface
    GameWorld game_;
    int width_ = 1;
    int height_ = 1;
    int exitCode_ = 0;
    bool overlay_ = false;
    std::string toast_;
    double toastUntil_ = 0.0;
    ControlsTable::Mode mode_ = ControlsTable::Everywhere;
};

} // namespace gw
