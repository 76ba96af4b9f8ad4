/*
 * Loads the sun, sky, ground, fog and eye values into `p`, which must already be in use because
 * glUniform writes there.
 */
#include "engine/render/Lighting.h"

#include "engine/render/GlProgram.h"

namespace gw {

void Lighting::Apply(GlProgram& p, Vector3 eye) const {
    p.Set("uSunDir", sunDirection);
    p.Set("uSunColor", sun);
    p.Set("uSkyColor", sky);
    p.Set("uGroundColor", ground);
    p.Set("uEye", eye);
    p.Set("uFogColor", horizon);
    p.Set("uFogDensity", fogDensity);
    p.Set("uFogBase", fogBase);
    p.Set("uFogFalloff", fogFalloff);
}

} // namespace gw
