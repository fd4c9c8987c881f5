#pragma once
// The cap on the animals in the scene, set by the radar above the creatures: as many animals as
// it has markers.

#include "platform/core/Engine.h"

namespace bl {

class AnimalCap {
public:
    virtual ~AnimalCap() = default;
    virtual int animalCap() const = 0;

    // The scene holds as many objects tagged "Animal" as the radar has markers; without a radar
    // there is no cap.
    static bool reached(const Engine& engine) {
        const AnimalCap* cap = engine.findObjectOfType<AnimalCap>();
        return cap && static_cast<int>(engine.findAllWithTag("Animal").size()) >= cap->animalCap();
    }
};

}  // namespace bl
