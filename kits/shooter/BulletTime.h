#pragma once
#include "engine/core/Component.h"

namespace gw {

// The player's slow motion: StartBulletTime slows the game to `slowTimeScale` for a number of
// real seconds. Bringing time back to normal afterwards is the player controller's job, which
// knows whether anything else still holds time down.
class BulletTime : public Component {
  public:
    float slowTimeScale = 0.35f;

    void StartBulletTime(float seconds);
    bool running() const { return running_; }

    void Update() override;

  private:
    bool running_ = false;
    double until_ = 0.0;
};

} // namespace gw
