#pragma once
// Small worlds shared by the navigation tests. Ground is y = 0, 20 x 20 m around the origin.

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <cmath>
#include <vector>

namespace bl::navtest {

constexpr uint8_t kStripArea = 3;
constexpr uint32_t kWithoutStrip = ~(1u << kStripArea);

inline NavMeshSettings smallSettings() {
    NavMeshSettings s;
    s.cellSize = 0.25f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.5f;
    s.agentClimb = 0.4f;
    return s;
}

// A 4 x 2 x 4 m box in the middle of the ground.
inline NavGeometry groundWithBox() {
    NavGeometry g;
    g.addQuad({0, 0, 0}, {20, 20});
    g.addBoxObstacle({0, 1, 0}, {4, 2, 4});
    return g;
}

// The ground, and a 4 x 4 m island 10 m off its +x edge.
inline NavGeometry groundAndIsland() {
    NavGeometry g;
    g.addQuad({0, 0, 0}, {20, 20});
    g.addQuad({22, 0, 0}, {4, 4});
    return g;
}

// The ground crossed along x by a 2 m strip of kStripArea at z in [-1, 1]. With a gap, the strip
// stops at x = 6 and ground of area 0 fills x in [6, 10].
inline NavGeometry groundWithStrip(bool gap) {
    NavGeometry g;
    g.addQuad({0, 0, -5.5f}, {20, 9});
    g.addQuad({0, 0, 5.5f}, {20, 9});
    if (gap) {
        g.addQuad({-2, 0, 0}, {16, 2}, kStripArea);
        g.addQuad({8, 0, 0}, {4, 2});
    } else {
        g.addQuad({0, 0, 0}, {20, 2}, kStripArea);
    }
    return g;
}

inline bool onStrip(Vec3 p, float margin) { return p.x < 6 - margin && std::fabs(p.z) < 1 - margin; }

// Gentle hills over `size` x `size` metres from the origin, one height every `step` metres.
inline std::vector<float> hills(float size, float step, int& points) {
    points = static_cast<int>(size / step) + 1;
    std::vector<float> h(static_cast<size_t>(points) * points);
    for (int r = 0; r < points; ++r)
        for (int c = 0; c < points; ++c)
            h[r * points + c] = 2.0f * std::sin(c * step * 0.06f) * std::cos(r * step * 0.05f);
    return h;
}

}  // namespace bl::navtest
