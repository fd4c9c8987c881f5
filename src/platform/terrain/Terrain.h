#pragma once
// A heightfield ground: rolling noise hills plus designer bumps (hills) and basins (lakes),
// centred on its object. The collider, the renderer and the navigation mesh all read it.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

struct TerrainFeature {
    Vec2 center;        // x, z relative to the terrain's centre
    float radius = 20;
    float height = 10;  // negative digs a basin

    template <class T> static void describe(T& t) {
        t.field("center", &TerrainFeature::center)
            .field("radius", &TerrainFeature::radius)
            .field("height", &TerrainFeature::height);
    }
};

class Terrain : public Component {
public:
    float size = 400;        // extent along x and z
    int resolution = 201;    // samples per side
    float hillHeight = 12;   // amplitude of the noise hills
    float noiseScale = 0.012f;
    Vec2 noiseOffset;
    float flatRadius = 0;    // around the centre the noise fades out, for a level start area
    std::vector<TerrainFeature> features;
    // How far the ground is drawn on beyond the edge, so the land reaches the fog instead of
    // ending in the sky; drawn only: no collider, navigation or height query sees it.
    float outskirts = 0;
    float outskirtsHills = 20;  // height of the far hills the outskirts rise to

    template <class T> static void describe(T& t) {
        t.field("size", &Terrain::size).within(1, 100000)
            .field("resolution", &Terrain::resolution).within(2, 4097)
            .field("hillHeight", &Terrain::hillHeight)
            .field("noiseScale", &Terrain::noiseScale)
            .field("noiseOffset", &Terrain::noiseOffset)
            .field("flatRadius", &Terrain::flatRadius)
            .field("features", &Terrain::features)
            .field("outskirts", &Terrain::outskirts).within(0, 100000)
            .field("outskirtsHills", &Terrain::outskirtsHills).within(0, 1000);
    }

    // Height samples, row by row along +z, each row along +x, from the (-x, -z) corner.
    const std::vector<float>& samples() const;
    float cellSize() const { return size / static_cast<float>(resolution - 1); }
    // Ground height under a world point, relative to the world (bilinear between samples).
    float heightAt(float worldX, float worldZ) const;
    // The sampled height at a point relative to the terrain's centre, before sampling.
    float heightFunction(float x, float z) const;
    // The drawn ground beyond the edge at a point relative to the centre: the terrain's own
    // hills carried on, calming down and rising into wide far hills as they go out.
    float outskirtsHeight(float x, float z) const;
    // Forgets the samples after a change of fields.
    void invalidate() {
        samples_.clear();
        ++revision_;
    }
    // Changes whenever the samples do; readers keep what they built from the same revision.
    uint64_t revision() const {
        samples();
        return revision_;
    }

private:
    mutable std::vector<float> samples_;
    mutable float sampledSize_ = 0;
    mutable uint64_t revision_ = 1;
};

}  // namespace bl
