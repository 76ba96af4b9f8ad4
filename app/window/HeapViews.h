#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"
#include "engine/render/PropDrawer.h"

namespace gw {

class GameObject;
class Transform;
class World;

// The earth in the excavator's bucket, the dump truck's bed and the heap a tipped bed leaves, drawn
// as loose-earth mounds (the `load_heap` prop) in place of the scene's piles, which are spheres
// that jump between a few poses. A heap grows with each load, slides out of a tipping bed or an
// opening bucket and shrinks as the earth goes. It reads the piles the game shows and the poses of
// their machines' parts; it adds nothing to the world, so headless runs play the same.
class HeapViews {
  public:
    // Where a container holds its earth, in the frame of the part that carries it: the centre of
    // its floor, the way out of the floor (`up`), the way along it to the open end (`along`), its
    // inside measures, and how far and which way a heap's centre travels as the earth leaves.
    struct Hold {
        Vector3 floor;
        Vector3 up;
        Vector3 along;
        float width, length, height;
        Vector3 out;
    };

    // A heap holding `amount` (0 empty .. 1 full) that has slid `slide` (0 at rest .. 1 out) of
    // its way out, as a matrix in the part's frame for the unit `load_heap`; none when empty.
    // It is at least a third of the floor and grows in footprint and height with the amount,
    // never past the hold's measures: sliding, it stops at the open end, leans toward it and
    // shortens by what has gone over.
    static std::optional<Mat4> Shape(const Hold& hold, float amount, float slide);
    // The earth going over the open end of a hold whose frame is `part` (to the world), as a
    // world matrix for `load_heap`: a sheet from the lip down to `groundY`; none while nothing
    // goes over.
    static std::optional<Mat4> Pour(const Mat4& part, const Hold& hold, float amount, float slide,
                                    float groundY);

    // The dump truck's bed (in its pivot's frame) and the excavator's bucket (in its own), and the
    // colour of the earth dug sites give.
    static const Hold& BedHold();
    static const Hold& BucketHold();
    static Color DugEarth();

    // How far the earth has slid in a bed tipped `degrees` off its chassis: none below the angle
    // at which loose earth starts to move, all of it by the time the bed is near its top.
    static float BedSlide(float degrees);

    // The amount a scene pile stands for: the share of the full pile's volume it has, under a
    // square root, since the scene's piles grow in volume faster than their loads.
    static float AmountOf(Vector3 pileScale, Vector3 fullScale);

    // How a container's earth comes and goes: a bed holds what the game's pile shows and slides
    // it out with its tip; a bucket the game fills and empties at once pours its earth out over a
    // moment; a scoop (the wheel loader's bucket, whose earth the game does not keep) fills while
    // the game digs with it and pours while it is at the game's emptying angle.
    enum class Tip { Bed, Drop, Scoop };
    struct Flow {
        float amount = 0.0f, slide = 0.0f;
    };
    // What the game shows this frame: the amount its pile stands for (0 when it shows none), how
    // far a bed is tipped, and whether a scoop digs or is at its emptying angle.
    struct Seen {
        float amount = 0.0f;
        float tipDegrees = 0.0f;
        bool digging = false, emptying = false;
    };
    static Flow Step(Tip tip, Flow flow, const Seen& seen, float seconds);

    // Reads the piles and parts of this frame and appends a heap for each one held, eased toward
    // what the game shows over `seconds`.
    void Update(const World& world, float seconds, std::vector<PropDrawer::Placement>& out);

  private:
    std::unordered_map<std::string, Flow> shown_;
    std::unordered_map<std::string, Mat4> ground_; // each ground pile's heap as last drawn
};

} // namespace gw
