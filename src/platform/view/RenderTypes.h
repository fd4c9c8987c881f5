#pragma once
// Plain data that describes one frame to the Renderer: the camera, the light, the fog, and the
// handles of meshes on the GPU.

#include <cstdint>

#include "platform/math/Vec.h"

namespace bl {

// A mesh on the GPU. Ids of destroyed meshes stop drawing instead of drawing a newer mesh.
struct MeshId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a mesh
    bool valid() const { return generation != 0; }
    bool operator==(const MeshId&) const = default;
};

// Shapes every renderer holds from the start, sized like the usual editor primitives:
// Box 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder diameter 1, height 2, along y;
// Cone base diameter 1 at y = -0.5, tip at y = +0.5; Plane 10 x 10 in xz facing +y;
// Quad 1 x 1 in xy facing -z (towards a camera looking along +z). All centred on the origin.
enum class Primitive : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Count };
constexpr int kPrimitiveCount = static_cast<int>(Primitive::Count);

// A procedural texture on top of the draw colour, in world units along the object's own axes.
enum class Pattern : uint8_t { None, Checker, Noise, Stripes, Spots };

// How one copy of a mesh looks.
struct Material {
    Color colour{1, 1, 1, 1};  // alpha below 1 draws it translucent
    Pattern pattern = Pattern::None;
    float patternSize = 0.5f;  // world units of one square or stripe
    float emissive = 0;        // 1: unlit, keeps its colour in the dark
    // How dark the pattern's marks are, 0 to 1; 0 keeps the faint built-in shading of scenery.
    float patternStrength = 0;
};

enum class FogMode : uint8_t { None, Linear, Exp, Exp2 };

struct Fog {
    FogMode mode = FogMode::None;
    Color colour{0.7f, 0.8f, 0.9f, 1};
    float start = 50, end = 400;  // linear
    float density = 0.01f;        // exp, exp2
};

struct Lighting {
    Color skyTop{0.25f, 0.5f, 0.9f, 1};
    Color skyHorizon{0.72f, 0.85f, 0.98f, 1};
    // The way the sunlight travels (the light's forward), need not be normalised.
    Vec3 sunDirection{-0.4f, -1.0f, 0.5f};
    Color sunColour{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 0.85f;
    Color ambientColour{0.5f, 0.55f, 0.65f, 1};
    float ambientIntensity = 0.55f;
    // Scales all lit geometry (not the sky, whose colours are set directly): the day-night knob.
    float exposure = 1.0f;
    // Scales the sky's own colours (and the sun disc): night dims the sky itself.
    float skyExposure = 1.0f;
    // Light on the edges of upright shapes, whatever their colour: moonlight, so a dark animal
    // stands out at night. Black (none) by day.
    Color rim{0, 0, 0, 1};
    bool sunDisc = true;
    Fog fog;
    float time = 0;  // seconds; moves the water
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
};

}  // namespace bl
