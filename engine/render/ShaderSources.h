#pragma once

// GLSL 3.30 core sources of the renderer's programs. The lighting block is shared so that
// machines and terrain sit in the same light and fog.
namespace gw::shaders {

// How much ground fog lies between the eye and a point: worked out per vertex, as it changes
// far more slowly across the screen than the pixels do.
inline constexpr const char* kFog = R"(
#ifndef EYE_DECLARED // both blocks need it, and a stage may hold both
#define EYE_DECLARED
uniform vec3 uEye;
#endif
uniform float uFogDensity;
uniform float uFogBase;     // height of the ground fog's thickest layer
uniform float uFogFalloff;  // how fast it thins above
float FogAmount(vec3 world) {
    float distance = length(world - uEye);
    float height = exp(-max(world.y - uFogBase, 0.0) * uFogFalloff);
    return clamp((1.0 - exp(-distance * uFogDensity)) * mix(0.45, 1.0, height), 0.0, 1.0);
}
)";

// The sun's map as the per-vertex programs use it (ground, props, landscape): where a point lies in
// it and whether the map, not the vertex, decides its sunlight; then the light split for the
// pixel, so a pixel outside the map reads nothing.
inline constexpr const char* kSunSplit = R"(
bool InSunMap(vec4 shadowPos, float facing, bool mapShown, out vec3 shadow) {
    vec3 m = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
    // Steep faces need more bias against shadowing themselves.
    shadow = vec3(m.xy, m.z - 0.0015 - 0.004 * (1.0 - clamp(facing, 0.0, 1.0)));
    return mapShown && facing > 0.0 && all(greaterThan(m, vec3(0.0))) && all(lessThan(m, vec3(1.0)));
}
// `lit`: the light that is always there, with the sun's where no shadow can fall; `sunlit`: the
// sun's where the map decides; both thinned by `fog`, whose own colour is `fogged`.
void SplitSunlight(vec3 always, vec3 sun, bool mapped, float fog, vec3 fogColor, out vec3 lit,
                   out vec3 sunlit, out vec3 fogged) {
    lit = (always + (mapped ? vec3(0.0) : sun)) * (1.0 - fog);
    sunlit = mapped ? sun * (1.0 - fog) : vec3(0.0);
    fogged = fogColor * fog;
}
)";

inline constexpr const char* kLighting = R"(
uniform vec3 uSunDir;       // the way the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
#ifndef EYE_DECLARED
#define EYE_DECLARED
uniform vec3 uEye;
#endif
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;

float Sunlit(vec4 shadowPos, vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 c = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Steep faces need more bias against shadowing themselves.
    float slope = 1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0);
    return texture(uShadowMap, vec3(c.xy, c.z - 0.0015 - 0.004 * slope));
}

vec3 Shade(vec3 albedo, vec3 n, float fog, vec4 shadowPos) {
    n = normalize(n);
    float facing = dot(n, -uSunDir);
    float diffuse = facing > 0.0 ? facing * Sunlit(shadowPos, n) : 0.0;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    return mix(albedo * (ambient + uSunColor * diffuse), uFogColor, fog);
}

// Paint, bare steel, rubber and glass, apart as the light that is always there (`base`: the sky,
// the ground's bounce and the sky mirrored) and the sun's (`sun`: its light and a highlight
// whose size and strength follow the shine; metal tints it with its own colour and reflects the
// sky more than it scatters), which a shadow takes away. `n` is of unit length.
void SurfaceLight(vec3 albedo, vec3 n, vec3 world, float shine, float metal, out vec3 base, out vec3 sun) {
    float facing = dot(n, -uSunDir);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - world);
    // Powers by squaring, not pow(): from h^32 for matt to h^64 for glass and polished steel.
    float h = max(dot(n, normalize(toEye - uSunDir)), 0.0);
    float h32 = h * h; h32 *= h32; h32 *= h32; h32 *= h32; h32 *= h32;
    float highlight = mix(h32, h32 * h32, shine);
    vec3 glint = mix(vec3(1.0), albedo, metal) * uSunColor * highlight * shine;
    sun = facing > 0.0 ? albedo * uSunColor * facing * (1.0 - 0.5 * metal) + glint : vec3(0.0);
    // Glass and polished steel mirror the sky overhead.
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    base = albedo * ambient * (1.0 - 0.4 * metal) + uSkyColor * (rim * rim * rim) * shine * 0.6;
}

vec3 ShadeSurface(vec3 albedo, vec3 n, vec3 world, float fog, vec4 shadowPos, float shine, float metal) {
    n = normalize(n);
    vec3 base, sun;
    SurfaceLight(albedo, n, world, shine, metal, base, sun);
    float sunlit = dot(n, -uSunDir) > 0.0 ? Sunlit(shadowPos, n) : 0.0;
    return mix(base + sun * sunlit, uFogColor, fog);
}
)";

// A mesh's vertex and the copy's placement, colour and surface, as GpuMesh lays them out.
inline constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec3 iNormal0;
layout(location = 6) in vec3 iNormal1;
layout(location = 7) in vec3 iNormal2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec2 iSurface;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
)";

// Put in front of the object sources, builds the program for painted and scrolled surfaces: the
// same light, times the surface's texture, so the plain program pays nothing for it.
inline constexpr const char* kTexturedDefine = "#define TEXTURED\n";

inline constexpr const char* kObjectVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec2 vSurface;
out float vFog;
#ifdef TEXTURED
layout(location = 10) in vec2 aUv;
uniform vec4 uTextureTransform; // the surface's texture offset (xy) and scale (zw)
out vec2 vUv;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vNormal = vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal));
    vColor = iColor;
    vSurface = iSurface;
#ifdef TEXTURED
    vUv = aUv * uTextureTransform.zw + uTextureTransform.xy;
#endif
    vFog = FogAmount(vWorld);
    vShadow = uShadowMatrix * vec4(vWorld, 1.0);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

inline constexpr const char* kObjectFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec2 vSurface;
in float vFog;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uSurfaceTexture;
#endif
void main() {
    vec3 albedo = vColor.rgb;
#ifdef TEXTURED
    albedo *= texture(uSurfaceTexture, vUv).rgb;
#endif
    fragColor = vec4(ShadeSurface(albedo, vNormal, vWorld, vFog, vShadow, vSurface.x, vSurface.y), vColor.a);
}
)";

// Depth only, from the sun, for the shadow map.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The terrain grid: every vertex carries its height and slopes, so a dig only has to replace the
// vertices it changed. Built four ways: with GRAIN for the chunks near enough for it, with
// SHADOWED for the blocks in the sun's map; a software rasteriser runs both sides of a branch, so
// a pixel only reads and interpolates what its own program holds.
inline constexpr const char* kTerrainVertex = R"(
layout(location = 0) in vec3 aCell;    // column, row, and 1 for a skirt's lower edge
layout(location = 1) in vec3 aSurface; // height, and the slopes along x and z
uniform sampler2D uBaked;    // the ground's colour a sample, and in alpha how much grain shows
uniform vec3 uOrigin;
uniform vec3 uSize;
uniform int uResolution;
uniform float uSkirtDepth;
uniform float uLod;          // the baked colour's mip level for the chunk's step
uniform float uDetailTiling; // metres per repeat of the grain
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDir;        // the way the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
out vec3 vLit;      // the ground lit by the sky, and by the sun where no shadow can fall, thinned by
                    // fog; with the fog's own colour laid over where the grain does not scale it
#ifdef SHADOWED
out vec3 vSunlit;   // the ground lit by the sun where the shadow map decides, thinned by fog
out vec3 vShadow;   // where in the shadow map, with the depth to compare
#endif
#ifdef GRAIN
out vec4 vGrainAt;  // where in the grain (xy), how much of it shows (z) and of the fog's colour (w)
#endif
// Colour, light and fog are worked out here, per vertex, with the normal from the slopes: a pixel
// only adds its shadow and, close up, its grain.
void main() {
    vec2 c = aCell.xy;
    vec2 spacing = uSize.xz / float(uResolution - 1);
    vec3 world = uOrigin + vec3(c.x * spacing.x, aSurface.x - aCell.z * uSkirtDepth, c.y * spacing.y);
    vec4 ground = textureLod(uBaked, (c + 0.5) / float(uResolution), uLod);
    vec3 n = normalize(vec3(-aSurface.y, 1.0, -aSurface.z));
    float facing = max(dot(n, -uSunDir), 0.0);
    vec3 sun = uSunColor * facing;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
#ifdef SHADOWED
    bool mapped = InSunMap(uShadowMatrix * vec4(world, 1.0), facing, true, vShadow);
#else
    bool mapped = false;
#endif
    float fog = FogAmount(world);
    vec3 lit, sunlit, fogged;
    SplitSunlight(ground.rgb * ambient, ground.rgb * sun, mapped, fog, uFogColor, lit, sunlit, fogged);
#ifdef SHADOWED
    vSunlit = sunlit;
#endif
#ifdef GRAIN
    vLit = lit;
    vGrainAt = vec4(world.xz / uDetailTiling, ground.a, fog);
#else
    vLit = lit + fogged;
#endif
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kTerrainFragment = R"(
in vec3 vLit;
#ifdef SHADOWED
in vec3 vSunlit;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef GRAIN
in vec4 vGrainAt;
uniform sampler2D uDetail;  // the grain, one channel averaging a half
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
    vec3 c = vLit;
#ifdef SHADOWED
    c += vSunlit * texture(uShadowMap, vShadow);
#endif
#ifdef GRAIN
    c = c * (1.0 + (texture(uDetail, vGrainAt.xy).r * 2.0 - 1.0) * vGrainAt.z) + uFogColor * vGrainAt.w;
#endif
    fragColor = vec4(c, 1.0);
}
)";

// Props and the landscape, lit per vertex: their faces are flat, so the light hardly changes
// across one, and a software rasteriser's pixels then only add the sun's map where it reaches.
inline constexpr const char* kObjectVertexLit = R"(
uniform int uShadowed; // whether these copies may lie in the sun's map
out vec3 vLit;    // the light that is always there, and the sun's where no shadow can fall
out vec3 vSunlit; // the sun's light where the map decides
out vec3 vFog;
out vec3 vShadow; // where in the map, with the depth to compare
out float vAlpha;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 n = normalize(vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal)));
    vec3 base, sun;
    SurfaceLight(iColor.rgb, n, world, iSurface.x, iSurface.y, base, sun);
    float facing = dot(n, -uSunDir);
    bool mapped = InSunMap(uShadowMatrix * vec4(world, 1.0), facing, uShadows != 0 && uShadowed != 0, vShadow);
    SplitSunlight(base, sun, mapped, FogAmount(world), uFogColor, vLit, vSunlit, vFog);
#ifndef SHADOWED
    vLit += vFog;
#endif
    vAlpha = iColor.a;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Built twice: with SHADOWED for what may lie in the sun's map, and without for the landscape far
// beyond it, whose pixels then interpolate one colour and read nothing (a software rasteriser
// pays for a branch's read even where a uniform turns it off).
inline constexpr const char* kObjectFragmentLit = R"(
in vec3 vLit;
in float vAlpha;
#ifdef SHADOWED
in vec3 vSunlit;
in vec3 vFog;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform int uShadowed;
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOWED
    vec3 c = vLit;
    if (uShadowed != 0) c += vSunlit * texture(uShadowMap, vShadow);
    fragColor = vec4(c + vFog, vAlpha);
#else
    fragColor = vec4(vLit, vAlpha); // the fog already laid over per vertex
#endif
}
)";

// The sky dome (SkyRenderer), coloured by the direction it looks.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uRotatedViewProj;
uniform float uDistance;
out vec3 vDirection;
void main() {
    // Interpolated across a flat triangle round the eye, the direction is still the pixel's own.
    vDirection = aDirection;
    gl_Position = uRotatedViewProj * vec4(aDirection * uDistance, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    // Powers by squaring: a software rasteriser pays dearly for pow() on every sky pixel.
    vec3 d = normalize(vDirection);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(up) * (1.1 - 0.1 * up));
    float t = max(dot(d, -uSunDir), 0.0);
    float t2 = t * t, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8;
    float t128 = t16 * t16; t128 *= t128; t128 *= t128;
    float sun = t128 * t128 * t128 * t16; // t to the 400th
    fragColor = vec4(sky + uSunColor * (sun + t8 * 0.25), 1.0);
}
)";

// The 3-D view put over the window: a quad over the whole of it, sampled and nothing else, the
// shape Mesa's llvmpipe runs on its span path (ScaledTarget).
inline constexpr const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() {
    fragColor = texture(uView, vUv);
}
)";

} // namespace gw::shaders
