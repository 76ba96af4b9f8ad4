/*
 * Keeps a running average of the frame time and draws it as text on each GUI pass.
 */
#include "game/rigs/fpsDisplay.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/Gui.h"

namespace gw {

GW_COMPONENT(fpsDisplay) {
    t.field("deltaTime", &fpsDisplay::deltaTime);
}

void fpsDisplay::Update() {
    // Moves a tenth of the way to the newest frame time, so single spikes fade: from 0, steady
    // 0.02 second frames give 0.002, then 0.0038.
    deltaTime += (Time::deltaTime - deltaTime) * kSmoothing;
}

std::string fpsDisplay::Readout() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
    return text;
}

void fpsDisplay::OnGUI() {
    const float w = Gui::screenWidth;
    const float h = Gui::screenHeight;
    GuiStyle style;
    style.alignment = GuiStyle::Align::UpperLeft;
    style.fontSize = static_cast<int>(h * 2.0f / 20.0f);
    style.color = Color::white();
    Gui::Label({0.0f, 0.0f, w, h * 2.0f / 100.0f}, Readout(), style);
}

} // namespace gw
