#pragma once

namespace gw {

class GameObject;

// The mission's dialogs (paused, the results, the commercial break) lie over every other tree of
// the interface, whatever tree it is and wherever the scene loads it: the intro's "GET TO WORK!"
// sits in a tree of its own loaded after the panels', and was drawn over a pause in its first
// two seconds.
class MissionDialogs {
  public:
    static bool Is(const GameObject& object);
    // One of them is on screen: the heads-up notes over the mission give way.
    static bool Up();
};

} // namespace gw
