#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// The frame-time readout: a smoothed frame time, written top-left as milliseconds and frames
// per second.
class fpsDisplay : public Component {
  public:
    float deltaTime = 0.0f;

    static constexpr float kSmoothing = 0.1f;

    void Update() override;
    void OnGUI() override;

    std::string Readout() const;
};

} // namespace gw
