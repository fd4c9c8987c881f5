/*
 * Puts together the GLSL text of the lit, water and sky programs from shared pieces and a body for
 * each stage. The header comes first, then the PATTERNS switch, which has to stand before the code
 * that tests it. Both lit stages must be built with the same `patterns` value, because the switch
 * changes what the vertex stage hands to the fragment stage. The two water stages share one wave
 * function, so that the shading fits the moving surface.
 */
#include "platform/render/ShaderSources.h"

#include "platform/render/Gl.h"

namespace bl {

namespace {

const char* const kHeader = kGlslHeader;

// The locations must agree with the attribute setup of the meshes. iWorld0 to iWorld3 are the
// columns of the world matrix, which the vertex stages join again with mat4. iPattern holds kind,
// square size, emissive and strength, in that order.
const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iPattern;
uniform mat4 uViewProj;
)";

// In applyFog, keep is the share of the surface's own colour that is left: linear fog from 50 to
// 150 leaves 0.5 at distance 100, and density 0.01 there leaves about 0.37 in both exponential
// modes. The lower bound of 1e-4 avoids dividing by zero when start and end are equal. In shade,
// ambient light counts 1.0 on a face turned up, 0.8 on an upright one and 0.6 on one turned down.
// The rim is added after the exposure and is not scaled by it.
const char* kLighting = R"(
uniform vec3 uCameraPos;
uniform vec3 uSunDir;     // towards the sun
uniform vec3 uSunColour;  // colour times intensity
uniform vec3 uAmbient;    // colour times intensity
uniform float uExposure;
uniform vec3 uRim;       // light on the edges of upright shapes (the moon's), colour times strength
uniform int uFogMode;     // 0 none, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColour;
uniform vec3 uFogParams;  // start, end, density

vec3 applyFog(vec3 c, float dist) {
    float keep = 1.0;
    if (uFogMode == 1) keep = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) keep = exp(-uFogParams.z * dist);
    else if (uFogMode == 3) { float d = uFogParams.z * dist; keep = exp(-d * d); }
    return mix(uFogColour, c, keep);
}

vec3 shade(vec3 albedo, vec3 n, vec3 toEye) {
    float diffuse = max(dot(n, uSunDir), 0.0);
    float fromSky = 0.8 + 0.2 * n.y;  // ambient light comes mostly from above
    // Edges of upright shapes catch it, the flat ground does not: a black animal keeps a bright
    // outline on dark grass.
    float edge = 1.0 - abs(dot(n, toEye));
    vec3 rim = uRim * (edge * edge * edge) * (1.0 - clamp(n.y, 0.0, 1.0));
    return albedo * (uAmbient * fromSky + uSunColour * diffuse) * uExposure + rim;
}
)";

// x of the result is the height, y and z the slopes, which are the exact derivatives of the same
// sines. count may be at most 4, the length of the tables. The first three waves lift the surface
// by at most 0.06 + 0.04 + 0.03 = 0.13. The fourth adds only 0.012 of height, but its slope of up
// to about 0.04 is steeper than the first wave's 0.024, so it shows mainly in the shading.
const char* kWaves = R"(
uniform float uTime;
// Height of the water at p and its slope (d/dx, d/dz): a sum of travelling sine waves.
vec3 waves(vec2 p, float t, int count) {
    const vec2 dirs[4] = vec2[4](vec2(0.8, 0.6), vec2(-0.5, 0.87), vec2(0.95, -0.3), vec2(-0.7, -0.7));
    const float amps[4] = float[4](0.06, 0.04, 0.03, 0.012);
    const float freqs[4] = float[4](0.4, 0.9, 1.7, 3.3);
    const float speeds[4] = float[4](1.1, 1.6, 2.3, 3.7);
    vec3 r = vec3(0.0);
    for (int i = 0; i < count; ++i) {
        float phase = dot(dirs[i], p) * freqs[i] + t * speeds[i];
        r.x += amps[i] * sin(phase);
        r.yz += amps[i] * freqs[i] * dirs[i] * cos(phase);
    }
    return r;
}
)";

// Software GL runs both sides of a branch, so the pattern code is left out of the program for
// plain surfaces instead of skipped at run time.
std::string patternSwitch(bool patterns) { return patterns ? "#define PATTERNS\n" : ""; }

}  // namespace

// Under a scale of (2, 1, 1) the cofactors are the diagonal (1, 2, 2): normal (1, 1, 0) becomes
// (1, 2, 0), still at right angles to the stretched surface direction (2, -1, 0). The length is
// not kept, so the fragment stage normalises it. The pattern position is the mesh position times
// the column lengths, so squares keep their size on a scaled copy and move and turn along with it.
std::string ShaderSources::litVertex(bool patterns) {
    return std::string(kHeader) + patternSwitch(patterns) + kInstanceInputs + R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
#ifdef PATTERNS
out vec3 vPatternPos;
flat out vec4 vPattern;  // kind, square size, emissive, strength
#else
// Each output costs software GL a setup per triangle: plain surfaces pass only what they use.
flat out float vEmissive;
#endif

void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 p = world * vec4(aPosition, 1.0);
    vec3 c0 = iWorld0.xyz, c1 = iWorld1.xyz, c2 = iWorld2.xyz;
    // The cofactor matrix is the inverse transpose times the determinant, so normals stay
    // right under non-uniform scale; its sign keeps mirrored copies facing out.
    mat3 cofactors = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vNormal = cofactors * aNormal * (det < 0.0 ? -1.0 : 1.0);
    vWorld = p.xyz;
    vColour = aColour * iColour;
#ifdef PATTERNS
    vPatternPos = aPosition * vec3(length(c0), length(c1), length(c2));
    vPattern = iPattern;
#else
    vEmissive = iPattern.z;
#endif
    gl_Position = uViewProj * p;
}
)";
}

// patternShade gives a factor for the surface colour. A strength above 0 darkens the marks by that
// share, so 0.25 leaves 0.75 of the colour; at strength 0 each kind uses its own built-in
// contrast. In kind 1 a cell is marked when its floored coordinates add up to an odd number, as
// (1, 0, 0) does. The kind arrives as a float, and adding 0.5 before the cast rounds it to the
// nearest whole number. Emissive surfaces skip light and exposure but are still fogged.
std::string ShaderSources::litFragment(bool patterns) {
    return std::string(kHeader) + patternSwitch(patterns) + kLighting + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
out vec4 fragColour;

#ifdef PATTERNS
in vec3 vPatternPos;
flat in vec4 vPattern;
float emissive() { return vPattern.z; }

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float valueNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// 1 on a pattern's marks, 0 between them.
float patternMark(int kind, vec3 p) {
    if (kind == 1) {
        vec3 c = floor(p);
        return mod(c.x + c.y + c.z, 2.0) < 0.5 ? 0.0 : 1.0;
    }
    if (kind == 2) return clamp(0.65 * valueNoise(p) + 0.35 * valueNoise(p * 3.1), 0.0, 1.0);
    if (kind == 3) return fract(p.y) < 0.5 ? 0.0 : 1.0;
    vec3 d = fract(p) - 0.5;
    return smoothstep(0.36, 0.3, length(d));
}

float patternShade() {
    int kind = int(vPattern.x + 0.5);
    if (kind == 0) return 1.0;
    // The small offset keeps faces that sit exactly on a square's edge from flickering.
    vec3 p = vPatternPos / max(vPattern.y, 1e-4) + vec3(1e-3);
    if (vPattern.w > 0.0) return 1.0 - clamp(vPattern.w, 0.0, 1.0) * patternMark(kind, p);
    if (kind == 1) return patternMark(kind, p) < 0.5 ? 1.0 : 0.78;
    if (kind == 2) return 0.78 + 0.3 * (0.65 * valueNoise(p) + 0.35 * valueNoise(p * 3.1));
    if (kind == 3) return patternMark(kind, p) < 0.5 ? 1.0 : 0.8;
    return 1.0 - 0.2 * patternMark(kind, p);
}
#else
flat in float vEmissive;
float emissive() { return vEmissive; }
float patternShade() { return 1.0; }
#endif

void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = vColour.rgb * patternShade();
    // Emissive surfaces keep their own colour whatever the light, so they glow at night.
    vec3 c = mix(shade(albedo, n, normalize(uCameraPos - vWorld)), albedo, clamp(emissive(), 0.0, 1.0));
    fragColour = vec4(applyFog(c, length(vWorld - uCameraPos)), vColour.a);
}
)";
}

// The waves are added after the world matrix and read from world x and z, so the object's scale
// does not change their height, and adjoining water surfaces move together. Only x of the result,
// the height, is used here.
std::string ShaderSources::waterVertex() {
    return std::string(kHeader) + kInstanceInputs + kWaves + R"(
out vec3 vWorld;
out vec4 vColour;

void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 p = world * vec4(aPosition, 1.0);
    p.y += waves(p.xz, uTime, 3).x;
    vWorld = p.xyz;
    vColour = iColour;
    gl_Position = uViewProj * p;
}
)";
}

// The vertex stage moves points only in y, so x and z still name the same place in the waves. Seen
// from straight above, fresnel is 0 and the water keeps its own colour and alpha. At a grazing
// angle it nears 1: 60 percent of the colour is then the sky's horizon, and an alpha of 0.5 rises
// to 0.9.
std::string ShaderSources::waterFragment() {
    return std::string(kHeader) + kLighting + kWaves + R"(
uniform vec3 uSkyHorizon;
in vec3 vWorld;
in vec4 vColour;
out vec4 fragColour;

void main() {
    vec3 w = waves(vWorld.xz, uTime, 4);
    vec3 n = normalize(vec3(-w.y, 1.0, -w.z));
    vec3 toEye = normalize(uCameraPos - vWorld);
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
    vec3 c = shade(vColour.rgb, n, toEye);
    c = mix(c, uSkyHorizon * uExposure, fresnel * 0.6);
    float shine = pow(max(dot(n, normalize(uSunDir + toEye)), 0.0), 120.0);
    c += uSunColour * shine * 0.6 * uExposure;
    float alpha = mix(vColour.a, 1.0, fresnel * 0.8);
    fragColour = vec4(applyFog(c, length(vWorld - uCameraPos)), alpha);
}
)";
}

// Takes no attributes, only three vertices: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3,
// -1) and (-1, 3). The depth comes out as exactly 1, so over a buffer cleared to 1 the depth test
// has to accept equal values.
std::string ShaderSources::skyVertex() {
    return std::string(kHeader) + R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    // One triangle that covers the screen, placed on the far plane so the depth test keeps
    // the sky behind everything already drawn.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray to a far-plane point, times that point's w: linear across the screen, so
    // it interpolates exactly and only needs normalising per pixel.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz - uCameraPos * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// Directions below the horizon clamp to up = 0 and take the horizon's colour, or the fog's when
// there is fog. The exponents add up as 512 + 256 + 128 + 4 = 900 for the narrow disc and 8 + 4 =
// 12 for the wide glow. At s = 0.99 the disc term is almost gone, while the glow term is still
// about 0.89 before its factor of 0.15.
std::string ShaderSources::skyFragment() {
    return std::string(kHeader) + R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform int uSunDisc;
uniform int uFogMode;
uniform vec3 uFogColour;
uniform float uSkyExposure;
in vec3 vDir;
out vec4 fragColour;

void main() {
    vec3 dir = normalize(vDir);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, pow(up, 0.6));
    // Fogged ground fades into a hazy horizon instead of meeting a sharp sky line.
    if (uFogMode != 0) c = mix(uFogColour, c, smoothstep(0.0, 0.3, up));
    if (uSunDisc != 0) {
        // s^900 and s^12 by squaring: cheaper than pow's logarithm in software GL.
        float s = max(dot(dir, uSunDir), 0.0);
        float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
        float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
        c += uSunColour * (s512 * s256 * s128 * s4 * 2.0 + s8 * s4 * 0.15);
    }
    fragColour = vec4(c * uSkyExposure, 1.0);
}
)";
}

}  // namespace bl
