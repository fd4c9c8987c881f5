/*
 * Ground height comes from a noise formula that is evaluated once per grid point and then read
 * back from the stored grid. heightFunction is the formula, samples() fills the grid on demand,
 * and heightAt interpolates in it. A new size or resolution refills the grid on the next read;
 * after a change to hills, noise or features the caller has to use invalidate(). outskirtsHeight
 * evaluates the formula directly and leaves the grid alone.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bl {

float Terrain::heightFunction(float x, float z) const {
    float h = 0;
    float amp = 1, freq = noiseScale, total = 0;
    for (int o = 0; o < 4; ++o) {
        h += (perlinNoise(x * freq + noiseOffset.x + o * 17.3f, z * freq + noiseOffset.y + o * 9.1f) - 0.5f) * 2 * amp;
        total += amp;
        amp *= 0.5f;
        freq *= 2.1f;
    }
    // The four amplitudes add up to 1.875, so the division keeps hillHeight the scale of the hills
    // however the layers are weighted.
    h = h / total * hillHeight;
    if (flatRadius > 0) {
        float d = std::sqrt(x * x + z * z);
        // With flatRadius 20 the noise is gone up to distance 20, at half strength at 30 and full
        // from 40. Features are added afterwards, so they keep their height inside the flat area.
        float k = std::clamp((d - flatRadius) / flatRadius, 0.0f, 1.0f);
        h *= k * k * (3 - 2 * k);
    }
    for (const TerrainFeature& f : features) {
        float dx = x - f.center.x, dz = z - f.center.y;
        float d2 = (dx * dx + dz * dz) / (f.radius * f.radius);
        if (d2 < 1) {
            float k = 1 - d2;
            // Halfway out d2 is 0.25, so a height of 10 adds 5.625; overlapping features sum.
            h += f.height * k * k;
        }
    }
    return h;
}

float Terrain::outskirtsHeight(float x, float z) const {
    auto smooth = [](float e0, float e1, float v) {
        float k = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
        return k * k * (3 - 2 * k);
    };
    float half = size / 2;
    float dx = std::max(std::abs(x) - half, 0.0f), dz = std::max(std::abs(z) - half, 0.0f);
    float out = std::sqrt(dx * dx + dz * dz);
    // Near the edge the terrain's own hills go on, so the seam does not show; further out they
    // calm down and wide hills rise, so the fog meets a hilly horizon instead of a flat plate.
    float own = heightFunction(x, z) * (1 - 0.5f * smooth(0, 120, out));
    float wide = 0.7f * perlinNoise(x * 0.006f + 31.7f, z * 0.006f + 12.9f) +
                 0.3f * perlinNoise(x * 0.014f + 5.3f, z * 0.014f + 47.1f);
    // At the edge out is 0, which leaves exactly heightFunction; far hills start 40 units out and
    // are full at 260.
    return own + outskirtsHills * smooth(0.35f, 0.75f, wide) * smooth(40, 260, out);
}

const std::vector<float>& Terrain::samples() const {
    int n = std::max(resolution, 2);
    if (samples_.size() != static_cast<size_t>(n) * static_cast<size_t>(n) || sampledSize_ != size) {
        ++revision_;
        sampledSize_ = size;
        samples_.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
        float cell = size / static_cast<float>(n - 1), half = size / 2;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                samples_[static_cast<size_t>(r * n + c)] = heightFunction(c * cell - half, r * cell - half);
    }
    return samples_;
}

float Terrain::heightAt(float worldX, float worldZ) const {
    const auto& s = samples();
    int n = std::max(resolution, 2);
    Vec3 origin = transform().position();
    float half = size / 2, cell = size / static_cast<float>(n - 1);
    // A point off the grid takes the nearest edge; one that is not a number, the corner.
    auto onGrid = [&](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, static_cast<float>(n - 1)) : 0.0f; };
    float fx = onGrid((worldX - origin.x + half) / cell);
    float fz = onGrid((worldZ - origin.z + half) / cell);
    // Stopping at n - 2 keeps r + 1 and c + 1 inside the grid: with n = 201, fx = 200 gives cell
    // 199 and tx = 1.
    int c = std::min(static_cast<int>(fx), n - 2), r = std::min(static_cast<int>(fz), n - 2);
    float tx = fx - c, tz = fz - r;
    auto at = [&](int rr, int cc) { return s[static_cast<size_t>(rr * n + cc)]; };
    float h0 = at(r, c) + (at(r, c + 1) - at(r, c)) * tx;
    float h1 = at(r + 1, c) + (at(r + 1, c + 1) - at(r + 1, c)) * tx;
    return origin.y + h0 + (h1 - h0) * tz;
}

}  // namespace bl
