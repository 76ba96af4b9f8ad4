#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"

namespace gw {

// Asks the slow-motion controller for one phase when its object starts.
class ApplyingSlowMotion : public Component {
  public:
    std::string identifier;
    float delay = 1.0f;
    float desiredFreezeDuration = 5.0f;
    float desiredTimeScale = 0.5f;
    float desiredEndTimeScale = 1.0f;
    Event callback;

    void Start() override;
};

} // namespace gw
