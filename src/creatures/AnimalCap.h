#pragma once
// The cap on the animals in the scene, set by the radar above the creatures: as many animals as
// it has markers.

namespace bl {

class AnimalCap {
public:
    virtual ~AnimalCap() = default;
    virtual int animalCap() const = 0;
};

}  // namespace bl
