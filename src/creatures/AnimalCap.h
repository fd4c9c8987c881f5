#pragma once
// The cap on the animals in the scene, set by the radar above the creatures: as many animals as
// it has markers. Every spawner stops at it; a spawner also leaves free the room that the others
// keep for their own (AnimalRoom).

#include "creatures/AnimalRoom.h"
#include "platform/core/Engine.h"

namespace bl {

class AnimalCap {
public:
    virtual ~AnimalCap() = default;
    virtual int animalCap() const = 0;

    static int animals(const Engine& engine) { return static_cast<int>(engine.findAllWithTag("Animal").size()); }

    // The room the other spawners keep, which `spawner` leaves free.
    static int roomOthersKeep(const Engine& engine, const GameObject& spawner) {
        int room = 0;
        for (const AnimalRoom* keeper : engine.findObjectsOfType<AnimalRoom>())
            if (!keeper->keepsRoomFor(spawner)) room += keeper->roomKept();
        return room;
    }

    // `spawner` may add no animal below a cap of `cap`.
    static bool full(const Engine& engine, const GameObject& spawner, int cap) {
        return animals(engine) >= cap - roomOthersKeep(engine, spawner);
    }

    // The same under the radar's markers; without a radar there is no cap.
    static bool reached(const Engine& engine, const GameObject& spawner) {
        const AnimalCap* cap = engine.findObjectOfType<AnimalCap>();
        return cap && full(engine, spawner, cap->animalCap());
    }
};

}  // namespace bl
