/*
 * Passes on the owner's engine, frame time and heading as they are at each call, storing none of
 * them; only the manager is kept, and it may be null.
 */
#include "player/BirdWorld.h"

#include "flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace bl {

Engine& BirdWorld::engine() const { return owner_.engine(); }

float BirdWorld::deltaTime() const { return engine().time().deltaTime; }

Vec3 BirdWorld::forward() const { return owner_.transform().forward(); }

void BirdWorld::setManager(GameManager* manager) { manager_ = manager; }

bool BirdWorld::inPlay() const {
    GameManager* m = manager();
    return m && m->gameState == GameManager::GameState::Play;
}

// Looks the object up by name at every call; one without an audio source stays silent.
void BirdWorld::playSound(const std::string& name) const {
    if (GameObject* o = engine().find(name))
        if (auto* source = o->getComponent<AudioSource>()) source->play();
}

void BirdWorld::show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

}  // namespace bl
