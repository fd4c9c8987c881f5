#pragma once
// Room a spawner with a purpose keeps among the radar's markers. The other spawners stop short of
// the cap by it, so the dog of the dog mission or the bees of the boss fight still find a place
// in a full world, and the animals never outnumber the markers.

namespace bl {

class GameObject;

class AnimalRoom {
public:
    virtual ~AnimalRoom() = default;
    // Markers kept free of the other spawners' animals.
    virtual int roomKept() const = 0;
    // Whether the room is kept for the animals of `spawner`.
    virtual bool keepsRoomFor(const GameObject& spawner) const = 0;
};

}  // namespace bl
