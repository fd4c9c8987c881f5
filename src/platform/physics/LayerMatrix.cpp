/*
 * Keeps one 32-bit mask per layer and writes each accepted change into both layers' masks, so a
 * query can read from either side.
 */
#include "platform/physics/LayerMatrix.h"

namespace bl {

LayerMatrix::LayerMatrix() { masks_.fill(kAllLayers); }

bool LayerMatrix::interacts(int a, int b) const { return (mask(a) & bit(b)) != 0; }

void LayerMatrix::setInteracts(int a, int b, bool on) {
    if (!valid(a) || !valid(b)) return;
    if (on) {
        masks_[a] |= bit(b);
        masks_[b] |= bit(a);
    } else {
        masks_[a] &= ~bit(b);
        masks_[b] &= ~bit(a);
    }
}

uint32_t LayerMatrix::mask(int layer) const { return valid(layer) ? masks_[layer] : 0u; }

bool LayerMatrix::anyInteract(uint32_t layersA, uint32_t layersB) const {
    return (reach(layersA) & layersB) != 0;
}

uint32_t LayerMatrix::reach(uint32_t layers) const {
    uint32_t out = 0;
    // Visited bits are cleared so the loop can stop early: for layers 0b101 it ends after i = 2.
    for (int i = 0; i < kLayers && layers != 0; ++i) {
        if (layers & (1u << i)) out |= masks_[i];
        layers &= ~(1u << i);
    }
    return out;
}

}  // namespace bl
