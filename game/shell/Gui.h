#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "game/shell/GuiRect.h"
#include "game/shell/GuiStyle.h"
#include "game/shell/GuiTexture.h"

namespace gw {

// The immediate GUI that OnGUI passes draw with: every call adds to this frame's draw list (which
// the window build paints and tests read), and a button reports the press queued for its caption.
// The screen size is the reference screen the window runner keeps in step.
class Gui {
  public:
    struct Command {
        enum class Kind { Label, Button, Texture } kind;
        GuiRect rect;
        std::string text; // a label's text, a button's caption or a texture's name
        GuiStyle style;
        std::string skin;
    };

    Gui() = delete;

    static inline float screenWidth = 1280.0f;
    static inline float screenHeight = 720.0f;
    // The skin the calls are made in (by name; empty for the default one) and its label style.
    static inline std::string skin;
    static inline GuiStyle label;
    static inline bool cursorLocked = false;

    static void Label(GuiRect rect, std::string_view text);
    static void Label(GuiRect rect, std::string_view text, const GuiStyle& style);
    // True when a press of this caption was queued; the press is used up.
    static bool Button(GuiRect rect, std::string_view caption);
    static void DrawTexture(GuiRect rect, const GuiTexture& texture);

    // Queues a press for the next button drawn with this caption (the window's mouse, tests).
    static void Press(std::string_view caption);
    // What has been drawn in the current frame.
    static const std::vector<Command>& Drawn();
    static void Reset();

  private:
    static void Add(Command command);
};

} // namespace gw
