#pragma once
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace gw {

class Component;
class GameObject;
class UiLayout;

// Buttons the window adds to the game's screens (settings, reset) carry this tag. Their presses
// are not told to a replay as clicks, since a headless replay has no such button: what they do
// to the game is told in its own words (a saved key, a placed machine).
inline constexpr const char* kWindowOnlyTag = "WindowOnly";
// Tells a replay that the player pressed `target`, unless it is one of the window's own buttons.
void RecordPress(const GameObject& target);

// Presses on the interface by the mouse or by fingers, each pointer on its own. A press goes to
// the nearest object, from the topmost element under it up through its parents, that handles
// pointers: a Button, or a component with the operations OnPointerDown / OnDrag / OnPointerUp
// (the on-screen sticks and hold buttons). Those operations get the pointer's position in
// reference pixels (centre origin, y up) when they take two numbers. A button's click runs when
// the pointer is let go over it. An element with an image and no handler swallows the press.
class UiPointer {
  public:
    // True when the interface took the press (the game should not see it as its own).
    bool Down(int pointer, float x, float y, const UiLayout& layout);
    void Move(int pointer, float x, float y, const UiLayout& layout);
    void Up(int pointer, float x, float y, const UiLayout& layout);
    // Releases every held pointer, as when the window loses focus.
    void CancelAll(const UiLayout& layout);

    // The object a pointer is pressing, for drawing it pressed (the first pointer's, if several).
    const GameObject* pressed() const;

    // The handler an element resolves to: itself or its nearest ancestor that takes pointers.
    static GameObject* HandlerOf(GameObject* object);

  private:
    struct Press {
        Ref<GameObject> target;
        bool button = false;
    };
    static std::vector<Component*> PointerHandlers(GameObject& object);
    static void Call(Component& c, const char* operation, Vector2 at);

    std::map<int, Press> held_;
};

} // namespace gw
