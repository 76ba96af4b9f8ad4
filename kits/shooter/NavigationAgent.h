#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

// Walks its object over flat ground towards a destination at `speed`, turning to face the way it
// goes, and halts `stoppingDistance` short of it. Stopped or switched off, it stays where it is.
class NavigationAgent : public Component {
  public:
    float speed = 3.5f;
    float angularSpeed = 360.0f; // degrees per second
    float stoppingDistance = 0.5f;
    bool isStopped = false;

    void SetDestination(Vector3 target);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    void Update() override;

  private:
    Vector3 destination_;
    bool hasPath_ = false;
};

} // namespace gw
