#pragma once
#include <string>
#include <string_view>

#include "app/window/ControlsTable.h"
#include "engine/math/Vector3.h"

struct ImDrawList;

namespace gw {

class UiLayout;
class UiTextPainter;
class World;
struct RenderView;

// What the heads-up display adds to the game's own: a label on the coin counter, the loads
// counter of the loading missions, the distance to the goal and a marker over it in the driving
// missions, a summary (time left, coins) on the result panel and, on the failure panel, why.
// Everything is read from the game's state and log lines; nothing is written back.
class MissionNotes {
  public:
    static constexpr int kLoads = 3; // buckets that fill the truck in a loading mission

    enum class Failure { None, TimeUp, Barrier, Traffic };

    // Each log line of the game, as it is written.
    void Line(std::string_view line);
    // Once a frame, before drawing: a new mission starts the counts again.
    void Update(const World& world, ControlsTable::Mode mode);
    void Draw(ImDrawList& list, const World& world, const UiLayout& layout, const UiTextPainter& text,
              const RenderView* view, int width, int height) const;

    int loads() const { return loads_; }
    // The loads counter and the goal's distance and marker are drawn: the mission runs, with no
    // dialog (paused, the results, the commercial break) over it.
    bool hudShown() const { return hud_; }
    Failure failure() const { return failure_; }
    static const char* Why(Failure failure);
    // The goal the machine drives to now, and how far it is (metres); false when there is none.
    bool Goal(const World& world, Vector3& where, float& distance) const;

  private:
    const void* mission_ = nullptr; // the level director of the mission being counted
    int loads_ = 0;
    Failure failure_ = Failure::None;
    bool loading_ = false;
    bool started_ = false;
    bool hud_ = false;
    ControlsTable::Mode mode_ = ControlsTable::Everywhere;
    std::string timeLeft_; // the clock when the result panel came up
    bool resultShown_ = false;
};

} // namespace gw
