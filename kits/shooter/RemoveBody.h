#pragma once
#include "engine/core/Component.h"

namespace gw {

// Takes a dead character's body out of the scene once it has lain for `bodyStayTime` seconds of
// game time. It counts only while enabled; enabling it again starts the count afresh.
class RemoveBody : public Component {
  public:
    float bodyStayTime = 15.0f;

    void Enable(float stayTime);
    void Disable() { set_enabled(false); }

    void OnEnable() override;
    void Update() override;

  private:
    double due_ = 0.0;
};

} // namespace gw
