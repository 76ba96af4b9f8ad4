/*
 * Runs the game in a window: it opens the window, renderer, interface and sound, then steps the
 * world frame by frame until a quit, a time limit, or the end of a replay or benchmark. Open must
 * succeed before Run, since it hangs input handling and drawing on the world's hooks. Input turns
 * events into game input, named commands and camera movement, using the interface layout built by
 * the last drawing. Drawing then picks the mission or the menu backdrop, rebuilds that layout and
 * paints the interface over the scene, and sound follows the view that was drawn.
 */
#include "app/window/WindowGame.h"

#include <algorithm>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

#include <imgui.h>

#include "app/window/ConsentSprites.h"
#include "app/window/ControlModeProbe.h"
#include "app/window/MissionDialogs.h"
#include "app/window/StartHint.h"
#include "app/window/TouchControlPainter.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ControlsOverlay.h"
#include "engine/render/DrawCounter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowSettings.h"
#include "engine/render/WorldLabels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/shell/Gui.h"

namespace gw {
namespace {
// Pointer ids share one number space: the mouse holds 0 and fingers start at 1, so a finger and
// the mouse can be down at once without being mixed up.
constexpr int kMousePointer = 0;
constexpr int kFirstFinger = 1;
constexpr double kHintSeconds = 10.0;
constexpr long long kBenchmarkWarmUp = 30;
// The scene whose machines stand on the main menu's site (their models dress its objects).
constexpr const char* kBackdropScene = "PlayroundView_2022";
// The point of the machine the view must see, above its base.
constexpr float kClearanceHeight = 1.5f;

// Processor time used by the whole process, all threads together, in milliseconds. Only
// differences between two calls mean anything, which is how Run uses it; with several busy threads
// a difference can exceed the real time passed.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
constexpr float kDragDegreesPerPixel = 0.3f;
constexpr float kKeyDegreesPerSecond = 90.0f;
constexpr float kWheelStep = 0.9f;
double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

// The log sink is swapped here, before Open, so that messages from opening the window already
// reach the log file and the notes. The former sink is kept for the destructor to put back.
WindowGame::WindowGame(const Options& options, std::optional<ScriptPlayer> script, RunTape tape)
    : options_(options), script_(std::move(script)), tape_(tape),
      log_(Application::persistentDataPath() / "game.log") {
    previousSink_ = Debug::SetSink([this](std::string_view line) {
        log_.Write(line);
        notes_.Line(line);
    });
}

// The sink and the URL opener both capture `this`, so they must be taken down before the members
// they use are gone.
WindowGame::~WindowGame() {
    Debug::SetSink(std::move(previousSink_));
    Application::urlOpener = nullptr;
}

// Returns 0 when the game is ready to run, or 2 with `error` filled in. The order matters: the
// interface and the renderer need the window's OpenGL context, and the painters are built from the
// interface's fonts.
int WindowGame::Open(std::string& error) {
    Window::Settings settings;
    settings.width = options_.windowWidth;
    settings.height = options_.windowHeight;
    // The saved fullscreen choice is ignored in a screenshot run; only the explicit option can
    // make that one fullscreen.
    settings.fullscreen =
        options_.fullscreen || (options_.screenshot.empty() && WindowSettings::fullscreen());
    // A screenshot run draws as fast as it can; its clock does not follow the screen anyway.
    settings.vsync = options_.vsync && options_.screenshot.empty();
    if (!window_.Open(settings, error)) return 2;
    if (!imgui_.Init(window_)) {
        error = "the interface could not start on this OpenGL";
        return 2;
    }
    static constexpr const char* kQualities[] = {"low", "medium", "high"};
    // The driver can be asked for its name only once the window has made a context, and may answer
    // null, which is treated as an empty name. Names of software renderers lead to a different
    // default quality.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string gl = renderer ? renderer : "";
    const bool software = gl.find("llvmpipe") != std::string::npos ||
                          gl.find("softpipe") != std::string::npos || gl.find("swrast") != std::string::npos;
    int quality = WindowSettings::quality(software);
    // A quality given as an option beats the saved one; a name that matches none of the three
    // leaves the saved or default value standing.
    for (int q = 0; q < 3; ++q)
        if (options_.quality == kQualities[q]) quality = q;
    if (!scene_.Init(Application::streamingAssetsPath().parent_path() / "meshes",
                     SceneRenderer::Settings::ForQuality(quality), error))
        return 2;
    site_.Load(Application::streamingAssetsPath().parent_path());
    clearance_.Load(Application::streamingAssetsPath().parent_path() / "models");
    scene_.props = &site_.drawer();
    text_.emplace(imgui_.fonts());
    painter_.emplace(*text_, &sprites_);
    touch_.emplace(*text_);
    menus_.emplace(*text_);
    menus_->layout = &layout_;
    layout_.onTop = &MissionDialogs::Is;
    // The touch painter is asked first, and the menu painter only when it declines; returning
    // false leaves the element to the painter's own drawing.
    painter_->custom = [this](ImDrawList& list, const UiLayout::Element& e, float scale) {
        return touch_->Draw(list, e, scale) || menus_->Draw(list, e, scale);
    };
    sprites_.resolver = [this](const GameObject& o, const Image& image, UiSprites::Pixels& out) {
        return ConsentSprites::Find(game_.world(), o, image, out);
    };
    std::string audioError;
    // Missing sound does not stop the game: the failure is logged and opening goes on, unlike the
    // window, interface and scene failures above.
    if (!audio_.Open(audioError)) Debug::Log("Audio: " + audioError + "; playing without sound");
    audio_.With([](AudioMixer& m) { m.SetMasterVolume(WindowSettings::MasterVolume()); });
    feed_.Clip("engine"); // made now, not while the mixer waits for it
    // The store and privacy pages open in the browser; the player is told which page, or that no
    // browser took it, rather than the button seeming to do nothing.
    Application::urlOpener = [this](std::string_view url) {
        const std::string page(url);
        Debug::Log("Open URL: " + page);
        Toast(SDL_OpenURL(page.c_str()) == 0 ? "Sent to your web browser: " + page
                                             : "No web browser could open " + page);
    };
    // Code 3 marks a fatal scene error. Quitting is only requested here; Run sees the request
    // after the current frame and hands the code back.
    SceneManager::onFatalError = [this](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        exitCode_ = 3;
        Application::Quit();
    };
    World& world = game_.world();
    // The script acts before the controls are read, so its input counts in the same frame, and it
    // stops once an exit code is set. During a replay the live events go to ReplayControls
    // instead, which keeps them away from the game.
    world.onInput = [this] {
        if (script_ && exitCode_ == 0) script_->RunDue(game_.world(), Time::unscaledTimeAsDouble);
        if (tape_.durations) return ReplayControls();
        Events();
        Controls();
    };
    if (tape_.recorder) tape_.recorder->Hook(world, script_ ? &*script_ : nullptr);
    world.onRender = [this] { DrawFrame(); };
    // The chosen view is changed in two steps: first the player's own framing, then the clearance,
    // which works on the eye the first step left. The clearance keeps the rotation and replaces
    // only the eye.
    scene_.reframe = [this](const Camera& picked, RenderView& view) {
        Camera* camera = picked.gameObject()->GetComponent<Camera>();
        bool moved = views_.Reframe(picked, view);
        // Whatever frames the machine, the window's own racks and cabins never stand in front.
        if (const Transform* machine = ControlModeProbe::Machine(game_.world(), mode_)) {
            Vector3 eye = view.eye;
            if (clearance_.Clear(machine->position() + Vector3::up() * kClearanceHeight, eye)) {
                view = RenderView::Of(picked, eye, view.rotation, view.width, view.height);
                moved = true;
            }
        }
        // An untouched view clears `shownFrom`, so a pose from an earlier frame cannot linger; a
        // moved one records where the picture was really taken from.
        if (!moved) {
            camera->shownFrom.reset();
            return;
        }
        camera->shownFrom = Camera::Pose{view.eye, view.rotation};
    };
    controls_ = ControlBindings::Load(ControlsTable::Modes());
    focus_.NeverFirst(ControlsTable::NeverFirstCalls());
    // The settings window goes through Command, so its switch and the shortcut key change the
    // window and the saved value in the same way.
    settings_.onFullscreen = [this] { Command(ControlsTable::kFullscreen); };
    settings_.onSound = [this] {
        ApplySound();
        audio_.With([this](AudioMixer& m) {
            if (auto click = feed_.Clip("click")) m.Play(click, WindowSettings::EffectsVolume(), false);
        });
    };
    ApplySound();
    return 0;
}

// Each pass measures the previous frame, chooses this frame's duration, steps the world, then
// plays sound and checks whether to stop. The duration comes from the tape in a replay, from 1/fps
// in a screenshot or benchmark run, and from the real clock otherwise.
int WindowGame::Run() {
    // A benchmark steps the clock like a screenshot run, so every machine times the same frames.
    const bool benchmark = options_.benchmarkFrames > 0;
    const bool fixedClock = !options_.screenshot.empty() || benchmark;
    const double step = 1.0 / options_.fps;
    // Without a given number of seconds a screenshot run has the limit 0 and so ends after its
    // first frame, while live play and benchmarks get a limit too large to reach.
    const double limit = options_.seconds.value_or(fixedClock && !benchmark ? 0.0 : 1e300);
    auto last = std::chrono::steady_clock::now();
    double lastCpu = ProcessCpuMs();
    for (long long frame = 0;; ++frame) {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        const double cpu = ProcessCpuMs();
        // The first frames load the scene and build the meshes; they are not the game's pace.
        const size_t drawCalls = DrawCounter::Take(); // the last frame's
        // `elapsed` and the processor time run from the last pass to this one, so they describe
        // the frame before. The first sample, taken at frame 31, is therefore of frame 30, and
        // frames 0 to 29 are left out.
        if (benchmark && frame > kBenchmarkWarmUp) stats_.Add(elapsed * 1000.0, cpu - lastCpu, drawCalls);
        lastCpu = cpu;
        if (benchmark && static_cast<long long>(stats_.size()) >= options_.benchmarkFrames) {
            std::printf("benchmark: %dx%d, %s\n", width_, height_,
                        FrameStats::Format(stats_.Summarise()).c_str());
            break;
        }
        // The first live frame has no earlier one to measure against and runs with a duration of
        // 0.
        double seconds = fixedClock ? step : (frame == 0 ? 0.0 : elapsed);
        if (tape_.durations) {
            // A replay plays its own frames at its own pace; paused, the picture stays.
            if (static_cast<size_t>(frame) >= tape_.durations->size()) break;
            // While paused the world is not stepped, so its hooks do not run; events and drawing
            // are called directly to keep the window answering. The short sleep holds this to at
            // most about 66 passes a second.
            while (pace_.paused() && !Application::quitRequested()) {
                ReplayControls();
                DrawFrame();
                SDL_Delay(15);
            }
            SDL_Delay(static_cast<Uint32>(pace_.Wait(SecondsNow()) * 1000.0));
            seconds = (*tape_.durations)[static_cast<size_t>(frame)];
            pace_.Played(seconds, SecondsNow());
        } else if (tape_.recorder && !fixedClock) {
            // Whole microseconds: the replay's text gives back exactly this duration.
            seconds = std::round(seconds * 1e6) / 1e6;
        }
        // The recorder is given the very number the world is stepped with, after any rounding, so
        // that tape and run agree.
        if (tape_.recorder) tape_.recorder->Frame(seconds);
        game_.world().Frame(seconds);
        // The frame rate is counted on the steady clock rather than on game time, so a run with a
        // fixed step still reports its real pace.
        const double real = std::chrono::duration<double>(now.time_since_epoch()).count();
        if (const auto rate = frameRate_.Frame(real); rate && WindowSettings::showFrameRate())
            Debug::Log("Frame rate: " + std::to_string(*rate) + " fps");
        Sound();
        // Ends the input frame only after the world has been stepped, since the controls read
        // `input_` during that step.
        input_.EndFrame();
        // Checked before the time limit, so a run that is quit early leaves without saving its
        // screenshot.
        if (Application::quitRequested()) break;
        if (fixedClock && Time::unscaledTimeAsDouble + kTimeEpsilon >= limit) {
            // A failed save turns success into 1 but does not hide an exit code set earlier.
            if (!SaveScreenshot(options_.screenshot)) exitCode_ = exitCode_ ? exitCode_ : 1;
            break;
        }
        if (!fixedClock && Time::unscaledTimeAsDouble + kTimeEpsilon >= limit) break;
        // A scene that asks for a frame rate gets no more frames than that.
        if (!fixedClock && Application::targetFrameRate > 0)
            std::this_thread::sleep_until(now +
                                          std::chrono::duration<double>(1.0 / Application::targetFrameRate));
    }
    // After a fatal scene error the game's normal shutdown is skipped.
    if (exitCode_ == 3) return 3;
    game_.Quit();
    // An exit code already set comes first; otherwise a failed script gives 2, and a plain run 0.
    return exitCode_ ? exitCode_ : (script_ && script_->failed() ? 2 : 0);
}

bool WindowGame::SaveScreenshot(const std::filesystem::path& file) {
    std::string error;
    if (Screenshot::Save(file, width_, height_, error)) return true;
    std::fprintf(stderr, "groundworks: screenshot not saved: %s\n", error.c_str());
    return false;
}

// --- input --------------------------------------------------------------------------------------

void WindowGame::Events() {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_.sdl(), &windowW, &windowH);
    window_.DrawableSize(width_, height_);
    // The game's screen is the drawable: a ray through the mouse (painting the site board) must
    // use the size the mouse is measured in.
    Gui::screenWidth = static_cast<float>(width_);
    Gui::screenHeight = static_cast<float>(height_);
    // Mouse positions come in window units; the interface is laid out in drawable pixels.
    const float sx = static_cast<float>(width_) / static_cast<float>(windowW);
    // With a window 600 units high and a drawable of 1200 pixels the factor is 2, and an event at
    // y 100 lands on pixel 200.
    const float sy = static_cast<float>(height_) / static_cast<float>(windowH);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // `input_` gets the event before the checks below can skip it, so its record of what is
        // held does not depend on who takes the event.
        input_.Handle(e, static_cast<float>(width_), static_cast<float>(height_));
        // The overlay and the settings are the only ImGui windows; what they want is not the game's.
        if (imgui_.Handle(e) && (overlay_ || settings_.open())) continue;
        // Read before the settings handle the event, because that same event may end the capture.
        // The shortcuts are then told that the key was taken, so that it does not also run a
        // command.
        const bool capturing = settings_.capturing();
        if (settings_.Handle(e, controls_)) {
            if (capturing) shortcuts_.Taken();
            continue;
        }
        switch (e.type) {
        case SDL_QUIT:
            Input::Record("quit");
            Application::Quit();
            break;
        // Playing with keys or a pad: the on-screen controls give way to notes naming the keys.
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            touch_->shown = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Once the focus is gone, releases go to another window and would not arrive here,
                // so held controls are let go and presses under way are cancelled.
                mapper_.ReleaseAll();
                pointer_.CancelAll(layout_);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; their copies as mouse clicks are not wanted twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The left button goes through Pointer, which offers it to the ads and the interface
            // first. The others go straight to the game: right as button 1, and any further button
            // as 2.
            if (e.button.button == SDL_BUTTON_LEFT)
                Pointer(kMousePointer, static_cast<float>(e.button.x) * sx,
                        static_cast<float>(e.button.y) * sy, e.type);
            else
                Input::SetMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2,
                                      e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // Several wheel events can arrive in one frame; they add up here until Views spends
            // them.
            wheel_ += static_cast<float>(e.wheel.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The right button turns the view wherever it was pressed, the left one only when its
            // press was taken by neither an ad nor the interface, which is what `dragging_`
            // remembers.
            if ((e.motion.state & SDL_BUTTON_RMASK) || (dragging_ && (e.motion.state & SDL_BUTTON_LMASK))) {
                dragYaw_ -= static_cast<float>(e.motion.xrel) * kDragDegreesPerPixel;
                dragPitch_ += static_cast<float>(e.motion.yrel) * kDragDegreesPerPixel;
            }
            // The game counts y upwards from the bottom edge while events count it downwards: in a
            // drawable 720 pixels high, pixel row 20 becomes 700.
            Input::SetMousePosition({static_cast<float>(e.motion.x) * sx,
                                     static_cast<float>(height_) - static_cast<float>(e.motion.y) * sy,
                                     0.0f});
            Pointer(kMousePointer, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy,
                    e.type);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Finger ids can be large, so they are folded by 1000 and moved past the mouse's id:
            // finger 1005 becomes pointer 6. Finger positions arrive as shares of the window, so
            // 0.5 across 1280 pixels is 640.
            Pointer(kFirstFinger + static_cast<int>(e.tfinger.fingerId % 1000),
                    e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_),
                    e.type);
            break;
        default:
            break;
        }
    }
    // Set once the queue is empty, so the game sees the touches as they stand after all of this
    // frame's events.
    Input::SetTouches(input_.Touches());
}

// Serves the viewer of a replay: the overlay, the speed, the pause and quitting. It runs from the
// world's input hook while playing and straight from Run while paused.
void WindowGame::ReplayControls() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input_.Handle(e, static_cast<float>(width_), static_cast<float>(height_));
        imgui_.Handle(e);
        if (e.type == SDL_QUIT) Application::Quit();
    }
    const auto read = [this](const ControlSource& s) { return input_.Read(s); };
    // Only the bindings that hold everywhere are applied, so keys for working a machine do nothing
    // while a tape plays.
    for (const std::string& command : mapper_.Apply({&ControlsTable::Of(ControlsTable::Everywhere)}, read)) {
        if (command == ControlsTable::kOverlay) overlay_ = !overlay_;
        if (command == ControlsTable::kReplayNormal) pace_.SetSpeed(1.0, SecondsNow());
        if (command == ControlsTable::kReplayDouble) pace_.SetSpeed(2.0, SecondsNow());
        if (command == ControlsTable::kReplayPause) pace_.TogglePause(SecondsNow());
    }
    // The paused loop in Run does not reach the EndFrame there, so the input frame is ended here;
    // otherwise one press of the pause key could count again on the next pass.
    if (pace_.paused()) input_.EndFrame();
}

// Carries one mouse or finger event to whoever should have it. Any type that is neither a press
// nor a release is taken as a move.
void WindowGame::Pointer(int id, float x, float y, Uint32 type) {
    const bool down = type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN;
    const bool up = type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP;
    if (down) {
        // Ads lie over everything; then the interface; what neither takes reaches the game.
        if (ads_.Press(x, y)) return;
        const UiLayout::Element* hit = layout_.HitTest(x, y);
        // A finger brings the on-screen controls back wherever it lands below the ads; a mouse
        // click does so only on one of those controls, so clicking a menu leaves them hidden.
        if (id != kMousePointer || (hit && TouchControlPainter::ControlOf(hit->object))) touch_->shown = true;
        // Only the mouse turns an unclaimed press into button 0. An unclaimed finger needs nothing
        // here, as Events hands the touches to the game separately.
        if (!pointer_.Down(id, x, y, layout_) && id == kMousePointer) {
            Input::SetMouseButton(0, true);
            dragging_ = true;
        }
    } else if (up) {
        pointer_.Up(id, x, y, layout_);
        if (id == kMousePointer) {
            // Let go whoever took the press, so neither the button nor the drag can stay held
            // after the release.
            Input::SetMouseButton(0, false);
            dragging_ = false;
        }
    } else {
        pointer_.Move(id, x, y, layout_);
    }
}

// The mode is probed first because the bindings, buttons, hints and views below all depend on it.
// Window shortcuts run before the game's own controls and work even while the settings are open.
void WindowGame::Controls() {
    mode_ = ControlModeProbe::Probe(game_.world());
    touch_->modes = ControlsTable::InForce(controls_, mode_);
    touch_->modeNote = mode_ == ControlsTable::Driving || mode_ == ControlsTable::Forklift;
    // The groups are gathered afresh each frame, so the pointers are not kept from one frame to
    // the next; without a director the list stays empty.
    touch_->groups.clear();
    if (const Control_Manager_Vorel* director = Control_Manager_Vorel::instance)
        for (const Ref<GameObject>& o : director->VKTObjs)
            if (o) touch_->groups.push_back(o.get());
    AddWindowButtons();
    rating_.Update(game_.world());
    const InputMapper::Reader read = [this](const ControlSource& s) { return input_.Read(s); };
    for (const std::string& command :
         shortcuts_.Apply(controls_, settings_.open(), settings_.capturing(), read))
        Command(command);
    // Asked again after the shortcuts, since one of them may have just opened or closed the
    // settings.
    if (settings_.open()) {
        // The settings take the keys: nothing held reaches the game meanwhile, nor the key that
        // closes them afterwards.
        mapper_.Mute();
        return;
    }
    for (const std::string& command : mapper_.Apply(touch_->modes, read))
        Command(command);
    // Taking the last mode requires at least one to be in force. `read` goes straight to the
    // input, so the hint sees the controls themselves and not the mapped result.
    StartHint::Update(game_.world(),
                      ControlsTable::WorksAMachine(mode_) && StartHint::Working(*touch_->modes.back(), read));
    // The layout is the one built by the last drawing, so the focus moves among the elements the
    // player can see.
    focus_.Refresh(layout_);
    Views();
}

void WindowGame::Views() {
    views_.Update(game_.world(), mode_);
    reset_.Update(ControlModeProbe::Machine(game_.world(), mode_), Time::unscaledTimeAsDouble);
    // Unscaled time lets the view turn and zoom at the same pace whatever the game's time scale
    // is, even when it stands at 0.
    const float dt = Time::unscaledDeltaTime;
    const float sensitivity = WindowSettings::CameraSensitivity();
    const float invert = WindowSettings::cameraInverted() ? -1.0f : 1.0f;
    // Keys give a speed and so are multiplied by the frame's time, while drags are already in
    // degrees. Before sensitivity, a key held fully for half a second adds 45 degrees and a drag
    // of 100 pixels adds 30. Inverting affects the pitch alone.
    views_.Turn((mapper_.WindowAxis(ControlsTable::kViewYaw) * kKeyDegreesPerSecond * dt + dragYaw_) *
                    sensitivity,
                (mapper_.WindowAxis(ControlsTable::kViewPitch) * kKeyDegreesPerSecond * dt + dragPitch_) *
                    sensitivity * invert);
    // Zoom is a factor, so equal steps feel alike at any distance: a full key axis for one second
    // multiplies by 2, and two wheel notches up by 0.9 twice, or 0.81.
    views_.Zoom(std::pow(2.0f, mapper_.WindowAxis(ControlsTable::kViewZoom) * dt) *
                std::pow(kWheelStep, wheel_));
    // The drags and the wheel are spent; left standing, they would go on turning and zooming the
    // view in each later frame.
    dragYaw_ = dragPitch_ = wheel_ = 0.0f;
}

// The one place where named commands take effect, whether they come from shortcuts, bindings or
// the window's own buttons. A name that matches no branch changes nothing.
void WindowGame::Command(const std::string& name) {
    if (name == ControlsTable::kOverlay) {
        overlay_ = !overlay_;
    } else if (name == ControlsTable::kResetMachine) {
        // The log line and the notice appear only when there is a machine and the reset took
        // place; otherwise the command passes silently.
        if (Transform* machine = ControlModeProbe::Machine(game_.world(), mode_);
            machine && reset_.Reset(*machine)) {
            Debug::Log("Machine reset to its last safe spot");
            Toast("Machine back on its wheels");
        }
    } else if (name == ControlsTable::kSettings) {
        // A mission does not run on behind the settings: its own pause button is pressed first.
        UiFocus::PressCalling(layout_, {ControlsTable::PauseCalls().front()});
        settings_.Open();
    } else if (name == ControlsTable::kPause) {
        // The whole list of pause calls is offered here, while opening the settings offers only
        // its first entry.
        UiFocus::PressCalling(layout_, ControlsTable::PauseCalls());
    } else if (name == ControlsTable::kSwitchPart) {
        UiFocus::PressCalling(layout_, ControlsTable::PartCalls());
    } else if (name == ControlsTable::kCycleView) {
        views_.Cycle();
        Toast(std::string("View: ") + MachineViews::Name(views_.view()));
    } else if (name == ControlsTable::kFocusNext || name == ControlsTable::kFocusPrevious) {
        focus_.Step(layout_, name == ControlsTable::kFocusPrevious);
    } else if (const auto way = ControlsTable::FocusWay(name)) {
        focus_.StepToward(layout_, way->x, way->y);
    } else if (name == ControlsTable::kPress) {
        focus_.Activate(layout_);
    } else if (name == ControlsTable::kVolumeDown || name == ControlsTable::kVolumeUp) {
        const int step =
            name == ControlsTable::kVolumeUp ? WindowSettings::kVolumeStep : -WindowSettings::kVolumeStep;
        WindowSettings::set_volume(WindowSettings::volume() + step);
        // Changing the volume in either direction also ends a mute, so the player hears the new
        // level.
        WindowSettings::set_muted(false);
    } else if (name == ControlsTable::kMute) {
        WindowSettings::set_muted(!WindowSettings::muted());
    } else if (name == ControlsTable::kFullscreen) {
        window_.ToggleFullscreen();
        WindowSettings::set_fullscreen(!WindowSettings::fullscreen());
    } else if (name == ControlsTable::kScreenshot) {
        const auto stamp = std::chrono::system_clock::now().time_since_epoch();
        const auto file =
            Application::persistentDataPath() / "screenshots" /
            ("groundworks-" +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(stamp).count()) + ".png");
        // The drawable may have been resized since the last drawing, so its size is read again
        // before the picture is taken.
        window_.DrawableSize(width_, height_);
        if (SaveScreenshot(file)) Debug::Log("Screenshot saved: " + file.string());
    }
    // Applied after every command, so a change of volume or mute is heard at once without each
    // branch having to see to it.
    ApplySound();
}

void WindowGame::ApplySound() {
    feed_.effectsVolume = WindowSettings::EffectsVolume();
    audio_.With([](AudioMixer& m) { m.SetMasterVolume(WindowSettings::MasterVolume()); });
}

// Builds a button under `parent` that borrows its scale, colours and text size from `look`, so it
// matches its neighbours. If `look` has no image or text, the new component's own defaults stay.
// The world creates the object; the caller only gets a pointer to it.
GameObject* WindowGame::AddButton(Transform& parent, const char* name, const char* label, Vector3 at,
                                  const GameObject& look, std::function<void()> press) {
    GameObject* button = game_.world().CreateGameObject(name, &parent);
    button->tag = kWindowOnlyTag;
    button->transform()->set_localPosition(at);
    button->transform()->set_localScale(look.transform()->localScale());
    auto* image = button->AddComponent<Image>();
    if (const Image* model = look.GetComponent<Image>()) image->color = model->color;
    button->AddComponent<Button>()->onClick.AddListener(std::move(press));
    auto* text = game_.world().CreateGameObject("Label", button->transform())->AddComponent<Text>();
    text->text = label;
    if (const Text* model = look.GetComponentInChildren<Text>()) {
        text->fontSize = model->fontSize;
        text->color = model->color;
    }
    return button;
}

void WindowGame::AddWindowButtons() {
    // SETTINGS: the panels' own buttons stand in a column; it takes the next place.
    static constexpr const char* kColumns[] = {"MenuCanvas/MainButtons", "MissionCanvas/PausedPanel"};
    for (const char* path : kColumns) {
        GameObject* column = game_.world().Find(path);
        // This runs every frame, so the search for an existing button is what keeps a column from
        // gaining another each time. A hidden column waits until it is shown.
        if (!column || !column->activeInHierarchy() || column->transform()->Find("SettingsButton")) continue;
        // The lowest button and the step between the two lowest rows.
        std::vector<float> rows;
        const GameObject* model = nullptr;
        for (const Transform* t : column->transform()->children()) {
            if (!t->gameObject()->GetComponent<Button>()) continue;
            const float y = t->localPosition().y;
            // Buttons side by side share one y and count as a single row; counted twice, they
            // would make the step between rows 0.
            if (std::find(rows.begin(), rows.end(), y) == rows.end()) rows.push_back(y);
            if (!model || y < model->transform()->localPosition().y) model = t->gameObject();
        }
        if (!model) continue;
        std::sort(rows.begin(), rows.end());
        // With rows at -160, -80 and 0 the step is 80 and the new button goes to -240. A column
        // with a single row has no step to measure, so 80 is assumed.
        const float step = rows.size() > 1 ? rows[1] - rows[0] : 80.0f;
        AddButton(*column->transform(), "SettingsButton", "SETTINGS", {0.0f, rows.front() - step, 0.0f},
                  *model, [this] { settings_.Open(); });
    }
    // RESET, under the pause button while a machine is worked.
    GameObject* pause = game_.world().Find("MissionCanvas/PauseButton");
    if (!pause) return;
    Transform* canvas = pause->transform()->parent();
    Transform* existing = canvas->Find("ResetButton");
    GameObject* reset = existing
                            ? existing->gameObject()
                            : AddButton(*canvas, "ResetButton", "RESET",
                                        pause->transform()->localPosition() - Vector3{30.0f, 80.0f, 0.0f},
                                        *pause, [this] { Command(ControlsTable::kResetMachine); });
    // Drawn with the pause button, under the panels that come after it (paused, results).
    if (!existing) reset->transform()->SetSiblingIndex(pause->transform()->GetSiblingIndex() + 1);
    // Follows the pause button's visibility and the mode, so RESET is hidden in menus and wherever
    // no machine is being worked.
    const bool wanted = pause->activeInHierarchy() && ControlsTable::WorksAMachine(mode_);
    if (reset->activeSelf() != wanted) reset->SetActive(wanted);
}

// --- output -------------------------------------------------------------------------------------

void WindowGame::Present() {
    // Shows the frame drawn last time, if one is waiting. Swapping is put off to the next drawing
    // so that the graphics card can work on the picture while the game computes the next step,
    // instead of being waited for at once.
    if (!unshown_) return;
    window_.Swap();
    unshown_ = false;
}

// Keeps to the order show, draw, flush: flushing sends the commands off without waiting, and the
// flag tells the next call that a picture is ready.
void WindowGame::DrawFrame() {
    Present();
    Render();
    window_.Flush();
    unshown_ = true;
}

void WindowGame::Render() {
    window_.DrawableSize(width_, height_);
    World& world = game_.world();
    site_.Update(world, Time::deltaTime);
    // The boxes are rebuilt only when the mission changes, and after the site's update, so that
    // they come from the new site's props.
    if (site_.mission() != clearedMission_) {
        clearedMission_ = site_.mission();
        clearance_.Dress(world, site_.drawer().site());
    }
    // A negative mission number means there is none, and then there are no heaps to update.
    if (site_.mission() >= 0) heaps_.Update(world, Time::deltaTime, site_.drawer().frame());
    // Kept in a member because Sound, which runs after the drawing, must also know whether the
    // backdrop was shown.
    backdropShown_ = Backdrop();
    menus_->liveBackdrop = backdropShown_;
    // The machines' wheels and tracks pack the mission's ground where they roll.
    if (site_.mission() >= 0 && !backdropShown_) scene_.terrains().SetTreads(treads_.Update(world));
    // The site's painted ground belongs to the mission's terrains, not the menu's backdrop.
    scene_.terrains().SetGround(backdropShown_ ? std::vector<GroundPatch>{} : site_.ground());
    if (backdropShown_) {
        // The height is raised to at least 1 for the aspect ratio, so a drawable without height
        // does not divide by zero.
        backdrop_.Update(Time::unscaledTimeAsDouble, Time::unscaledDeltaTime,
                         static_cast<float>(width_) / static_cast<float>(std::max(height_, 1)),
                         site_.drawer().frame());
        scene_.Draw(backdrop_.world(), width_, height_);
    } else {
        scene_.Draw(world, width_, height_);
    }
    // Labels, notes and the listener follow the game's own view only.
    const RenderView* view = !backdropShown_ && scene_.view() ? &*scene_.view() : nullptr;
    imgui_.BeginFrame();
    // The layout measures in reference pixels: a text at its own size, unscaled.
    // Banners keep a strip of their own: no title or button goes under one.
    float top = 0.0f, bottom = 0.0f;
    const float fullScale = std::min(static_cast<float>(width_) / UiLayout::kReferenceWidth,
                                     static_cast<float>(height_) / UiLayout::kReferenceHeight);
    // The strips must be known before the layout is built, which takes them as the space to leave
    // free at the top and bottom.
    AdScreen::Strips(static_cast<float>(width_), static_cast<float>(height_), fullScale, top, bottom);
    layout_.Build(
        world, width_, height_,
        [this](const std::string& t, float size, float wrap) { return text_->Measure(t, size, wrap); }, top,
        bottom);
    // ImGui draws its background list beneath its windows, so the settings and the overlay cover
    // all that is painted here. Within the list later calls cover earlier ones: labels, then the
    // interface, notes, ads and notices.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    if (view) WorldLabels::Draw(list, world, *view, layout_, *text_);
    painter_->Draw(list, layout_, pointer_.pressed(), focus_.focused());
    notes_.Update(world, mode_);
    notes_.Draw(list, world, layout_, *text_, view, width_, height_);
    ads_.Draw(list, *text_, static_cast<float>(width_), static_cast<float>(height_), fullScale);
    if (!toast_.empty() && Time::unscaledTimeAsDouble < toastUntil_) {
        const float s = layout_.scale();
        const Vector2 size = text_->Measure(toast_, 22.0f * s, static_cast<float>(width_));
        const UiRect box = UiRect::Centred(static_cast<float>(width_) * 0.5f, 110.0f * s, size.x + 32.0f * s,
                                           size.y + 16.0f * s);
        list.AddRectFilled({box.x, box.y}, {box.right(), box.bottom()}, IM_COL32(0, 0, 0, 160), 8.0f * s);
        text_->Draw(list, box, toast_, 22.0f * s, Color::white(), box.width);
    }
    if (WindowSettings::showFrameRate()) {
        const float s = layout_.scale();
        const std::string rate = std::to_string(frameRate_.rate()) + " fps";
        const UiRect box{static_cast<float>(width_) - 110.0f * s, static_cast<float>(height_) - 40.0f * s,
                         100.0f * s, 30.0f * s};
        list.AddRectFilled({box.x, box.y}, {box.right(), box.bottom()}, IM_COL32(0, 0, 0, 140), 6.0f * s);
        text_->Draw(list, box, rate, 18.0f * s, {0.6f, 1.0f, 0.6f, 1.0f}, box.width);
    }
    settings_.Draw(controls_, ControlsTable::Modes(), layout_.scale());
    // The hint shares the overlay's key and is pointless beside it, so it shows only while the
    // overlay is closed and only in the first ten seconds.
    if (overlay_) {
        ControlsOverlay::Draw(controls_, mode_, layout_.scale());
    } else if (Time::unscaledTimeAsDouble < kHintSeconds) {
        const float s = layout_.scale();
        const UiRect hint{10.0f * s, static_cast<float>(height_) - 40.0f * s, 170.0f * s, 30.0f * s};
        list.AddRectFilled({hint.x, hint.y}, {hint.right(), hint.bottom()}, IM_COL32(0, 0, 0, 120), 6.0f * s);
        text_->Draw(list, hint, "F1  controls", 18.0f * s, {1.0f, 1.0f, 1.0f, 0.85f}, hint.width);
    }
    // Lost progress must not go unnoticed: while the saved keys cannot reach the disk, say so.
    if (const auto problem = PlayerPrefs::SaveProblem()) {
        // The notice keeps 190 reference pixels free on both sides, clear of the hint, which ends
        // at 180. At 1280 pixels and scale 1 it is 900 wide; in a narrow window it stops shrinking
        // at 200.
        const float s = layout_.scale();
        // Along the bottom edge, beside the controls hint, where the game's own panels never sit.
        const UiRect notice{190.0f * s, static_cast<float>(height_) - 40.0f * s,
                            std::max(static_cast<float>(width_) - 380.0f * s, 200.0f * s), 30.0f * s};
        list.AddRectFilled({notice.x, notice.y}, {notice.right(), notice.bottom()},
                           IM_COL32(130, 25, 15, 220), 6.0f * s);
        text_->Draw(list, notice, *problem, 14.0f * s, {1.0f, 1.0f, 1.0f, 1.0f}, notice.width);
    }
    imgui_.EndFrame();
}

// Returns whether the live backdrop should be drawn. It is built on first need and tried only
// once: after a failure the reason is logged a single time and the menu keeps its plain drawing.
bool WindowGame::Backdrop() {
    if (!MenuBackdrop::Wanted(game_.world())) return false;
    if (!backdropTried_) {
        backdropTried_ = true;
        // Starts with the message for a missing scene, because in that case Build is not called
        // and could not supply one.
        std::string error = "the gameplay scene is not among the build's scenes";
        const int index = SceneManager::BuildIndexOf(kBackdropScene);
        if (index < 0 ||
            !backdrop_.Build(SceneManager::buildScenes()[static_cast<size_t>(index)].file, error))
            Debug::Log("Menu: " + error + "; the main menu keeps its drawing");
    }
    return backdrop_.built();
}

// There is one notice at a time: a new text replaces the old one and starts its two seconds again.
// Unscaled time lets it run out even while the game's time stands still.
void WindowGame::Toast(std::string text) {
    toast_ = std::move(text);
    toastUntil_ = Time::unscaledTimeAsDouble + 2.0;
}

// The listener keeps its default state when no view was drawn or the menu backdrop is showing.
// Prepare runs before the mixer is taken, so that its work does not hold the mixer up.
void WindowGame::Sound() {
    AudioFeed::Listener listener;
    if (const auto& view = scene_.view(); view && !backdropShown_) listener = {view->eye, view->right, true};
    feed_.Prepare();
    audio_.With([&](AudioMixer& mixer) {
        feed_.Update(game_.world(), listener, mixer);
        engine_.Update(listener, feed_, mixer);
    });
}

} // namespace gw
