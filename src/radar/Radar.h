#pragma once
// The round map of nearby animals on the HUD. It turns with the bird's heading, and marker i
// shows animal i of the player's list within about 70 units: red for an aggressive bot, yellow
// for a calm one, green for an animal without bot behaviour. Its marker count caps the animals
// that the spawners let into the scene.

#include <vector>

#include "creatures/AnimalCap.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class PlayerController;

class Radar : public Component, public AnimalCap {
public:
    static constexpr int MAXR = 150;  // carried; nothing reads it
    static constexpr float kRangeSqr = 4950;

    std::vector<Ref<GameObject>> gr;  // the markers, each with an image
    Ref<Transform> pltr;
    Ref<PlayerController> plc;
    Color calpha{1, 1, 1, 0};
    float a = 0;
    float x = 0, y = 0;  // carried
    // Reference pixels from the radar's centre to its rim, where an animal kRangeSqr away shows.
    float radius = 80;

    template <class T> static void describe(T& t) {
        t.field("gr", &Radar::gr).field("pltr", &Radar::pltr).field("plc", &Radar::plc).field("calpha", &Radar::calpha)
            .field("a", &Radar::a).field("x", &Radar::x).field("y", &Radar::y).field("radius", &Radar::radius);
    }

    int animalCap() const override { return static_cast<int>(gr.size()); }
    // The colour of an animal's marker, as the radar shows it.
    static Color colourOf(const GameObject& animal);

    void awake() override;
    void update() override;

private:
    void place(GameObject& marker, Vec3 offset) const;
};

}  // namespace bl
