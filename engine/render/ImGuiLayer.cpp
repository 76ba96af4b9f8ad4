#include "engine/render/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/render/Window.h"

namespace gw {

bool ImGuiLayer::Init(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of ImGui's own is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The settings screen is worked with the keys and the pad as well as the mouse.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImGui::StyleColorsDark();
    fonts_.Load();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context())) return false;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return false;
    ready_ = true;
    return true;
}

ImGuiLayer::~ImGuiLayer() {
    if (ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

bool ImGuiLayer::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    return mouse && io.WantCaptureMouse;
}

void ImGuiLayer::PressWithReturn(ImGuiIO& io) {
    // The SDL backend keeps the keys held by scancode.
    if (io.KeysDown[SDL_SCANCODE_RETURN] || io.KeysDown[SDL_SCANCODE_KP_ENTER])
        io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
}

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    PressWithReturn(ImGui::GetIO());
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace gw
