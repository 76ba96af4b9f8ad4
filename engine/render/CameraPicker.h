#pragma once
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Object.h"

namespace gw {

class World;

// Which of the scene's cameras the frame is seen through. Rigs, close-ups and showcase views are
// switched on over the chase camera that keeps running underneath, so the camera that came into
// view last wins; when it goes away the one before it is back. Cameras that appear in the same
// frame rank by load order.
class CameraPicker {
  public:
    // The camera to draw this frame, or null when no camera is active.
    Camera* Pick(const World& world);

  private:
    std::vector<Ref<Camera>> order_; // oldest first
};

} // namespace gw
