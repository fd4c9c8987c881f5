#pragma once
// What the parts of the bird share of the world they play in: the engine, the game state found
// beside the controller, and sounds and HUD objects by name. The controller hands it to each.

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Component;
class Engine;
class GameManager;
class GameObject;

class BirdWorld {
public:
    explicit BirdWorld(const Component& owner) : owner_(owner) {}

    Engine& engine() const;
    float deltaTime() const;
    // The controller object's forward: the stick moves the body along it, in the body's space.
    Vec3 forward() const;
    // The game state, once the controller has found it; null in a scene without one.
    GameManager* manager() const { return manager_.get(); }
    void setManager(GameManager* manager);
    // The game state plays: no pause, no win or lose screen.
    bool inPlay() const;
    // Plays the audio source of the object named `name`, if there is one.
    void playSound(const std::string& name) const;
    // Shows or hides a HUD object, if there is one.
    static void show(const Ref<GameObject>& object, bool on);

private:
    const Component& owner_;
    Ref<GameManager> manager_;
};

}  // namespace bl
