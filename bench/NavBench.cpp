// Navigation costs on a 400 x 400 m terrain: building the mesh, a path across it, and one
// crowd update of 20 agents walking across it.

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Generates one artificial terrain and times three uses of it: building a mesh, finding a path
// from corner to corner, and moving a crowd. The ground comes from fixed formulas, so each call of
// terrain() gives the same geometry. The build benchmark makes its mesh inside the timed loop,
// while the other two make a mesh with 1 m cells beforehand and reuse it.
constexpr float kSize = 400;

// Gentle hills (under 10 degrees) sampled every metre, and a few buildings.
bl::NavGeometry terrain() {
    // One more point than cells: 400 cells of 1 m need 401 points a side.
    const int points = static_cast<int>(kSize) + 1;
    std::vector<float> heights(static_cast<size_t>(points) * points);
    // Rows run along z. The first wave slopes by at most 3 * 0.03 = 0.09 and the second by 0.5 *
    // 0.11 * sqrt(2) = 0.078, together 0.168 or about 9.5 degrees, so larger factors would break
    // the limit of 10.
    for (int r = 0; r < points; ++r)
        for (int c = 0; c < points; ++c)
            heights[r * points + c] = 3.0f * std::sin(c * 0.03f) * std::cos(r * 0.025f) +
                                      0.5f * std::sin((c + r) * 0.11f);
    bl::NavGeometry g;
    g.addHeightfield(heights, points, points, 1.0f, {0, 0, 0});
    const bl::Vec3 obstacles[] = {{100, 0, 100}, {200, 0, 250}, {300, 0, 120}, {150, 0, 320}, {320, 0, 330}};
    for (bl::Vec3 o : obstacles) g.addBoxObstacle(o, {12, 16, 8}, bl::Quat::euler(0, o.x * 0.3f, 0));
    return g;
}

bl::NavMeshSettings settings(float cellSize) {
    bl::NavMeshSettings s;
    s.cellSize = cellSize;
    s.cellHeight = 0.2f;
    return s;
}

void BM_NavMeshBuildTerrain400(benchmark::State& state) {
    const bl::NavGeometry g = terrain();
    const float cellSize = static_cast<float>(state.range(0)) / 100.0f;
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        // The mesh lives for one iteration, so freeing it is timed as well.
        bl::NavMesh mesh(g, settings(cellSize));
        polygons = mesh.polygonCount();
        tiles = mesh.tileCount();
    }
    state.counters["triangles"] = static_cast<double>(g.triangleCount());
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polygons;
}
// Cell size in centimetres.
BENCHMARK(BM_NavMeshBuildTerrain400)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_NavMeshPathAcross400(benchmark::State& state) {
    const bl::NavMesh mesh(terrain(), settings(1.0f));
    size_t corners = 0;
    for (auto _ : state) {
        bl::NavPath path = mesh.findPath({5, 0, 5}, {395, 0, 395});
        corners = path.corners.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavMeshPathAcross400)->Unit(benchmark::kMicrosecond);

void BM_NavCrowdUpdate20(benchmark::State& state) {
    const bl::NavMesh mesh(terrain(), settings(1.0f));
    bl::NavCrowd crowd(mesh);
    const int count = 20;
    // The rows are mirrored so that routes cross: agent 0 goes from z = 10 to z = 390, agent 19
    // from z = 371 to z = 29.
    auto west = [](int i) { return bl::Vec3{10, 0, 10 + i * 19.0f}; };
    auto east = [](int i) { return bl::Vec3{390, 0, 390 - i * 19.0f}; };
    std::vector<bool> eastbound(count, true);
    for (int i = 0; i < count; ++i) {
        bl::NavAgent& a = crowd.addAgent(west(i));
        a.setSpeed(3.5f + 0.1f * i);
        a.setDestination(east(i));
    }
    for (auto _ : state) {
        crowd.update(1.0f / 40.0f);
        for (int i = 0; i < count; ++i) {
            bl::NavAgent& a = crowd.agent(i);
            if (a.remainingDistance() > 0.5f) continue;
            // Turning back is a path query, measured apart above.
            state.PauseTiming();
            // The flag tells where the agent is heading now, so it flips before the new target is
            // chosen: the first arrival turns true into false and sends the agent to west(i).
            eastbound[i] = !eastbound[i];
            a.setDestination(eastbound[i] ? east(i) : west(i));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NavCrowdUpdate20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
