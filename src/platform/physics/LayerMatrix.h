#pragma once

#include <array>
#include <cstdint>

namespace bl {

// Which of the 32 layers touch which. Symmetric; every pair interacts until told otherwise.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    LayerMatrix();

    bool interacts(int a, int b) const;
    void setInteracts(int a, int b, bool on);
    // Layers that `layer` interacts with, one bit each.
    uint32_t mask(int layer) const;
    // Whether any layer of one set interacts with any layer of the other.
    bool anyInteract(uint32_t layersA, uint32_t layersB) const;
    // Every layer that some layer of `layers` interacts with.
    uint32_t reach(uint32_t layers) const;

    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }
    static uint32_t bit(int layer) { return valid(layer) ? 1u << layer : 0u; }

private:
    std::array<uint32_t, kLayers> masks_;
};

}  // namespace bl
