#pragma once
// The small game scene of the player's tests, plus bots made in code: a bot is an object with
// an animation player (every clip a kind may ask for), a head point and a BotController whose
// designer values are set before it is created. The bird stands at the origin.

#include <functional>
#include <string>

#include "creatures/AnimalCap.h"
#include "creatures/BotController.h"
#include "creatures/BotSpawn.h"
#include "creatures/BotSpawnPoint.h"
#include "platform/anim/Animator.h"
#include "player/BirdFixture.h"

namespace bl::test {

// The radar's part in the creatures: a cap of `markers` animals.
struct Markers : Component, AnimalCap {
    int markers = 40;
    int animalCap() const override { return markers; }
};

class BotFixture : public BirdFixture {
protected:
    static constexpr float kDt = 1.0f / 40;

    ~BotFixture() override {
        BotSpawn::maxBotsInScene = 5;
    }

    // The bird's scene with the bots' sound objects, after nothing has run yet.
    void buildWorld() {
        build();
        for (const char* s : {"soundSnakeAttack", "soundSnakeDie", "soundBird2", "soundBirdRavenOk", "soundFoxAttack",
                              "soundFoxDie", "soundBoarAttack", "soundBoarDie", "soundBearAttack"})
            object(s).addComponent<AudioSource>();
    }

    // A bot: calm, at full health 50, chase radius 10, bite radius 1.5, speed 1, its head half a
    // unit up and ahead. `configure` runs before the bot is created.
    BotController& bot(const std::string& name, Vec3 at, const std::function<void(BotController&)>& configure = {},
                       const std::string& tag = "Animal", float heading = 0) {
        GameObject& o = engine.createHeldObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, heading, 0});
        auto& clips = o.addComponent<Animation>();
        for (const char* c : {"run", "walk", "hop", "hornAttack2", "bite", "attack1", "attack", "death"})
            clips.clips.push_back(AnimationClip{c, 1, true, {}});
        o.addComponent<Animator>();
        GameObject& head = engine.createHeldObject("Head", &o);
        head.transform().setLocalPosition({0, 0.5f, 0.5f});
        auto& b = o.addComponent<BotController>();
        b.head = &head;
        b.distToFollow = 10;
        b.distToAttack = 1.5f;
        b.speedAnimal = 1;
        b.healthMax = 50;
        b.state = BotController::AWALK;
        if (configure) configure(b);
        engine.release(o);
        return b;
    }

    static std::string clipOf(const BotController& b) {
        auto* a = b.getComponent<Animation>();
        return a ? a->current() : "";
    }
    static float yawOf(const BotController& b) { return b.transform().eulerAngles().y; }
    // A radar of `n` markers.
    void markers(int n) { object("Radar").addComponent<Markers>().markers = n; }
    Vec3 bird() const { return body->transform().position(); }
    void placeBird(Vec3 at) { body->transform().setPosition(at); }
};

}  // namespace bl::test
