/*
 * Keeps a small tally of the mission being played and draws it as notes over the interface. Line
 * picks loads and crashes out of the log, and Update, once a frame, resets the tally for a new
 * mission or a briefing, adds what the scene shows and decides whether the mission notes may
 * appear. Draw changes none of this state, so it shows what the last Update left, but it looks for
 * the nearest goal afresh through Goal. The scene is read by path and by object type, and a
 * missing object reads as hidden or as empty text.
 */
#include "app/window/MissionNotes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <imgui.h>

#include "app/window/ControlModeProbe.h"
#include "app/window/MissionDialogs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderView.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiTextPainter.h"
#include "engine/ui/Text.h"
#include "game/hauling/ForkLifterFinal.h"
#include "game/hauling/ForkLifterPickups.h"
#include "game/level/Checkpoint.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/level/MissionTable.h"
#include "game/level/parkingpoint.h"
#include "game/shell/GlobalScripts.h"

namespace gw {
namespace {

// Matched whole against a log line, so it must stay letter for letter, spelling included.
constexpr std::string_view kLoaded = "Seccess Mud is in truck";
// A prefix: the name of the body that was hit follows directly after the three spaces.
constexpr std::string_view kCrash = "Hit A Wall   ";
constexpr std::string_view kTrafficBody = "Car_Body";
constexpr const char* kCoinPanel = "Canvas/CoinPanel";
constexpr const char* kCoinPicture = "Canvas/CoinPanel/CoinIcon";
constexpr const char* kTimer = "Canvas/TimerPanel/TimerText";
constexpr const char* kTimeUp = "Canvas/TimeUpPanel";
constexpr const char* kBriefing = "MissionCanvas/Briefing";
constexpr const char* kVictory = "MissionCanvas/VictoryPanel";
constexpr const char* kFailed = "MissionCanvas/FailedPanel";
const ImU32 kGoalColour = IM_COL32(60, 230, 120, 235);

bool OnScreen(const World& world, const char* path) {
    const GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
}

std::string TextOf(const World& world, const char* path) {
    const GameObject* o = world.Find(path);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}

// A note in a dark box, centred on (x, y), kept on the screen.
void Note(ImDrawList& list, const UiTextPainter& text, const std::string& what, float x, float y, float size,
          float scale, int width, int height, ImU32 back = IM_COL32(0, 0, 0, 150)) {
    // The text wraps at the window's width less 20 scaled pixels; the box then adds 12 on either
    // side and 6 above and below.
    const Vector2 extent = text.Measure(what, size, static_cast<float>(width) - 20.0f * scale);
    UiRect box = UiRect::Centred(x, y, extent.x + 24.0f * scale, extent.y + 12.0f * scale);
    // The upper bound is held at 0 or more because std::clamp needs low <= high. In a window 800
    // wide, a box 200 wide that would start at x = 700 moves to 600.
    box.x = std::clamp(box.x, 0.0f, std::max(static_cast<float>(width) - box.width, 0.0f));
    box.y = std::clamp(box.y, 0.0f, std::max(static_cast<float>(height) - box.height, 0.0f));
    list.AddRectFilled({box.x, box.y}, {box.right(), box.bottom()}, back, 8.0f * scale);
    text.Draw(list, box, what, size, Color::white(), box.width);
}

// Under a panel's title: the panel's own "Title" text, else the panel's top.
float BelowTitle(const World& world, const UiLayout& layout, const char* panel, float scale) {
    const GameObject* title = world.Find(std::string(panel) + "/Title");
    if (const UiLayout::Element* e = title ? layout.Find(title) : nullptr)
        return e->rect.bottom() + 22.0f * scale;
    const GameObject* p = world.Find(panel);
    const UiLayout::Element* e = p ? layout.Find(p) : nullptr;
    // With no element for the panel either, the note still gets a place 120 scaled pixels from the
    // top.
    return e ? e->rect.y + 120.0f * scale : 120.0f * scale;
}

// Narrows best and nearest to the closest enabled T and leaves both alone when none is closer.
// Calls for several types share the two values, so the last call leaves the closest over all of
// them; on a tie the earlier find stays.
template <class T> void Goals(const World& world, const Vector3& from, Vector3& best, float& nearest) {
    for (const T* goal : world.FindObjectsOfType<T>()) {
        if (!goal->isActiveAndEnabled()) continue;
        const Vector3 at = goal->transform()->position();
        const float d = Vector3::Distance(at, from);
        if (d < nearest) {
            nearest = d;
            best = at;
        }
    }
}

} // namespace

const char* MissionNotes::Why(Failure failure) {
    switch (failure) {
    case Failure::TimeUp:
        return "The time ran out.";
    case Failure::Barrier:
        return "The machine crashed into a barrier.";
    case Failure::Traffic:
        return "The machine hit a car in the traffic.";
    case Failure::None:
        break;
    }
    return "";
}

void MissionNotes::Line(std::string_view line) {
    // Capped, so further log lines cannot push the counter past 3 / 3.
    if (line == kLoaded) loads_ = std::min(loads_ + 1, kLoads);
    // The first cause stands: after a crash into a barrier, a later one into a car changes nothing
    // until Update resets. substr(0, n) accepts a line shorter than the prefix, and the second
    // substr runs only once the prefix has matched.
    if (line.substr(0, kCrash.size()) == kCrash && failure_ == Failure::None)
        failure_ = line.substr(kCrash.size()) == kTrafficBody ? Failure::Traffic : Failure::Barrier;
}

void MissionNotes::Update(const World& world, ControlsTable::Mode mode) {
    mode_ = mode;
    const void* mission = Control_Manager_Vorel::instance;
    // A new attempt starts at its briefing: nothing has happened in it while that is up.
    const bool briefing = OnScreen(world, kBriefing);
    // This runs on every frame of the briefing, so anything logged meanwhile is wiped too. The
    // director's address serves as the mission's identity; it is compared, not followed.
    if (mission != mission_ || briefing) {
        mission_ = mission;
        loads_ = 0;
        failure_ = Failure::None;
        resultShown_ = false;
        timeLeft_.clear();
        const int index = GlobalScripts::CurrLevelIndex;
        // The index is checked at both ends before the table is read; outside the table the
        // mission does not count as a loading one.
        loading_ = mission && index >= 0 && static_cast<size_t>(index) < kMissionTableSize &&
                   Missions()[static_cast<size_t>(index)].mode == Mode::ExcavatorArm;
    }
    if (!mission_) {
        hud_ = false;
        return;
    }
    started_ = !briefing;
    // The loads and the goal lie over the mission, not over a dialog (paused, results).
    hud_ = started_ && !MissionDialogs::Up();
    // The full flag overrules the count: with 2 loads seen in the log, the counter still goes to
    // 3.
    if (GlobalScripts::TruckisFull && loading_) loads_ = kLoads;
    // A crash already logged remains the cause even when the time-up panel shows as well.
    if (failure_ == Failure::None && OnScreen(world, kTimeUp)) failure_ = Failure::TimeUp;
    // The clock as the result came: it stands still from then on, but the note keeps it anyway.
    const bool result = OnScreen(world, kVictory);
    // Taken just on the frame where the panel goes from hidden to shown; resultShown_ still holds
    // the previous frame's state here.
    if (result && !resultShown_) timeLeft_ = TextOf(world, kTimer);
    resultShown_ = result;
}

// On false, where has not been written and distance may hold the search's start value, so test the
// result before using either.
bool MissionNotes::Goal(const World& world, Vector3& where, float& distance) const {
    const Transform* machine = ControlModeProbe::Machine(world, mode_);
    if (!machine || loading_) return false;
    const Vector3 from = machine->position();
    float nearest = std::numeric_limits<float>::max();
    Goals<Checkpoint>(world, from, where, nearest);
    Goals<parkingpoint>(world, from, where, nearest);
    Goals<ForkLifterPickups>(world, from, where, nearest);
    Goals<ForkLifterFinal>(world, from, where, nearest);
    distance = nearest;
    return nearest < std::numeric_limits<float>::max();
}

void MissionNotes::Draw(ImDrawList& list, const World& world, const UiLayout& layout,
                        const UiTextPainter& text, const RenderView* view, int width, int height) const {
    if (!mission_) return;
    const float s = layout.scale();
    const float small = 15.0f * s;
    // While the game shows its coin picture at the panel's left end (a coin just taken), the picture
    // says it and the label would lie over it.
    const GameObject* coinPicture = world.Find(kCoinPicture);
    const bool pictureShown = coinPicture && coinPicture->activeInHierarchy();
    if (const GameObject* coins = world.Find(kCoinPanel);
        coins && coins->activeInHierarchy() && !pictureShown)
        if (const UiLayout::Element* e = layout.Find(coins)) {
            // The count sits in the middle of its panel; the label takes the panel's left end.
            const UiRect label{e->rect.x + 6.0f * s, e->rect.y, e->rect.width * 0.3f, e->rect.height};
            text.Draw(list, label, "COINS", small, {1.0f, 0.85f, 0.3f, 1.0f}, label.width);
        }
    const bool victory = OnScreen(world, kVictory), failed = OnScreen(world, kFailed);
    // A dialog turns hud_ off, so the result and failure notes further down must not depend on it.
    if (hud_) {
        if (loading_)
            Note(list, text, "Loads " + std::to_string(loads_) + " / " + std::to_string(kLoads), 120.0f * s,
                 175.0f * s, 20.0f * s, s, width, height);
        Vector3 goal;
        float distance = 0.0f;
        // Goal returns false in loading missions, so the loads note and the goal note do not share
        // a frame.
        if (Goal(world, goal, distance)) {
            Note(list, text, "Goal " + std::to_string(static_cast<int>(std::lround(distance))) + " m",
                 static_cast<float>(width) * 0.5f, 95.0f * s, 20.0f * s, s, width, height,
                 IM_COL32(10, 70, 35, 190));
            float x = 0.0f, y = 0.0f;
            // The mark hangs 4 units above the goal. A projected point outside the window is
            // treated like a failed projection and gets the edge arrow.
            if (view && view->ToScreen(goal + Vector3::up() * 4.0f, x, y) && x >= 0.0f && y >= 0.0f &&
                x <= static_cast<float>(width) && y <= static_cast<float>(height)) {
                // A chevron pointing down at the goal, its size holding at any distance.
                const float r = 16.0f * s;
                // At scale 1 the chevron is 32 pixels wide, with its tip 9.6 below the projected
                // point.
                list.AddTriangleFilled({x - r, y - r}, {x + r, y - r}, {x, y + r * 0.6f}, kGoalColour);
                list.AddTriangle({x - r, y - r}, {x + r, y - r}, {x, y + r * 0.6f}, IM_COL32(0, 0, 0, 200),
                                 2.0f * s);
            } else if (view) {
                // Off screen: an arrow at the edge, on the side the goal lies.
                const Vector3 to = goal - view->eye;
                // The sign of this product gives the side even when the goal is behind the eye; 0
                // counts as right.
                const float side = Vector3::Dot(to, view->right);
                const float ex = side >= 0.0f ? static_cast<float>(width) - 30.0f * s : 30.0f * s;
                const float ey = static_cast<float>(height) * 0.5f;
                const float d = side >= 0.0f ? 1.0f : -1.0f, r = 18.0f * s;
                // d mirrors the triangle. At scale 1 in a window 1280 wide, the right arrow has
                // its tip at 1268 and its base at 1232; the left one has 12 and 48.
                list.AddTriangleFilled({ex + d * r, ey}, {ex - d * r, ey - r}, {ex - d * r, ey + r},
                                       kGoalColour);
            }
        }
    }
    if (victory) {
        std::string summary = "Coins " + TextOf(world, "Canvas/CoinPanel/CoinCount");
        // A clock that could not be read leaves timeLeft_ empty, and the coins then stand alone.
        if (!timeLeft_.empty()) summary = "Time left " + timeLeft_ + "     " + summary;
        Note(list, text, summary, static_cast<float>(width) * 0.5f, BelowTitle(world, layout, kVictory, s),
             22.0f * s, s, width, height);
    }
    if (failed && failure_ != Failure::None)
        Note(list, text, Why(failure_), static_cast<float>(width) * 0.5f,
             BelowTitle(world, layout, kFailed, s), 22.0f * s, s, width, height, IM_COL32(90, 20, 20, 200));
}

} // namespace gw
