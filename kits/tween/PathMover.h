#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "kits/tween/Easing.h"

namespace gw {

// Moves its object along a path of points over time, one pass taking `duration` seconds of game
// time with the `ease` curve applied to the pass. The points' world positions are read when a run
// starts, so the points may be anything in the scene (markers left behind, not children).
class PathMover : public Component {
  public:
    enum class LoopType { Once = 0, Restart = 1, Yoyo = 2 };

    std::vector<Ref<Transform>> points;
    float duration = 10.0f;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    // The pass runs on from the last point back to the first.
    bool closed = false;
    // Turns the object to face the way it travels.
    bool orientToPath = true;
    bool playOnStart = true;

    void Start() override;
    void Update() override;

    // Starts a run from the first point.
    void Play();
    // Holds the object where it is until Resume.
    void Pause();
    void Resume();

    bool isPaused() const { return paused_; }
    // The point `share` (0..1) of the way along the path's length.
    Vector3 PointAt(float share) const;
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  private:
    void ReadPath();
    void Place(float share);
    // The direction of travel along the path at `share` of its length.
    Vector3 TangentAt(float share) const;
    size_t SegmentAt(float distance) const;

    std::vector<Vector3> path_;
    std::vector<float> lengths_; // distance from the first point to each point
    float elapsed_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool backwards_ = false;
};

} // namespace gw
