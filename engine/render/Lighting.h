#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace gw {

class GlProgram;

// The outdoor light every scene is seen in: a late-morning sun, a blue sky and a light ground
// haze that thickens towards the horizon.
struct Lighting {
    Vector3 sunDirection = Vector3{0.45f, -0.8f, 0.35f}.normalized(); // the way the light travels
    Color sun{1.0f, 0.94f, 0.84f};
    Color sky{0.46f, 0.55f, 0.68f};
    Color ground{0.30f, 0.27f, 0.22f};
    Color zenith{0.24f, 0.45f, 0.78f};
    Color horizon{0.72f, 0.80f, 0.88f};
    float fogDensity = 0.0022f;
    float fogBase = 10.0f;
    float fogFalloff = 0.04f;

    // Sets the shared lighting block's uniforms on a program in use.
    void Apply(GlProgram& program, Vector3 eye) const;
};

} // namespace gw
