#pragma once
// Asks for a navigation mesh over the scene: the ground of every Terrain, walkable boxes marked
// with NavModifier, and solid static boxes on the obstacle layers carved out. Built on first use.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class NavMeshSurface : public Component {
public:
    float cellSize = 0.5f;
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45;
    int terrainArea = 0;
    int obstacleLayers = -1;  // bit n: solid static boxes on layer n are obstacles

    template <class T> static void describe(T& t) {
        t.field("cellSize", &NavMeshSurface::cellSize)
            .field("agentRadius", &NavMeshSurface::agentRadius)
            .field("agentHeight", &NavMeshSurface::agentHeight)
            .field("agentClimb", &NavMeshSurface::agentClimb)
            .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
            .field("terrainArea", &NavMeshSurface::terrainArea)
            .field("obstacleLayers", &NavMeshSurface::obstacleLayers);
    }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace bl
