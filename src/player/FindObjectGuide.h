#pragma once
// What points the bird to the next object to find: the find task implements it, so the bird's
// sensor includes nothing from the missions.

namespace bl {

class FindObjectGuide {
public:
    virtual ~FindObjectGuide() = default;
    // Shows the next object to find; called by the sensor after each of the first finds.
    virtual void NextObject() = 0;
};

}  // namespace bl
