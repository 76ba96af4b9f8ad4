#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/rigs/Noise.h"

namespace gw {

// Trembles its object (a camera) around where it started, across the view: a slow wide sway
// with a quick small jitter on top. Depth never changes.
class CameraShake : public Component {
  public:
    Ref<Transform> myTransform;
    Vector3 initPos;
    float bigRadius = 3.0f;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2.0f;
    Noise noiseBigX;
    Noise noiseBigY;
    Noise noiseSmallX;
    Noise noiseSmallY;

    void Awake() override;
    void Update() override;
};

} // namespace gw
