/*
 * Adds two layers of noise to a start position taken in Awake and writes the result to the
 * transform every frame.
 */
#include "game/rigs/CameraShake.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(CameraShake) {
    t.field("initPos", &CameraShake::initPos)
        .field("bigRadius", &CameraShake::bigRadius)
        .field("bigSpeed", &CameraShake::bigSpeed)
        .field("smallRadius", &CameraShake::smallRadius)
        .field("smallSpeed", &CameraShake::smallSpeed);
}

void CameraShake::Awake() {
    myTransform = transform();
    initPos = transform()->position();
    // The speeds are read only here, while the radii are read each frame.
    noiseBigX = Noise(bigSpeed);
    noiseBigY = Noise(bigSpeed);
    noiseSmallX = Noise(smallSpeed);
    noiseSmallY = Noise(smallSpeed);
}

void CameraShake::Update() {
    const float x = noiseBigX.Step() * bigRadius + noiseSmallX.Step() * smallRadius;
    const float y = noiseBigY.Step() * bigRadius + noiseSmallY.Step() * smallRadius;
    // Offsetting from initPos, not from the current position, keeps the offsets from adding up.
    myTransform->set_position(initPos + Vector3{x, y, 0.0f});
}

} // namespace gw
