#pragma once
// A herd animal. Neutral, it stands playing idle clips or wanders slowly around where it started.
// As an ally it follows the bird, and runs at an aggressive bot that comes into its trigger and
// fights it until the bot calms down or dies. It walks by moving its own position along its
// facing. The boss of the boss fight is one of these with its own start-up.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Animation;

class allyScript : public Component {
public:
    // Follows at this pace when farther than kFollowDistance from the bird.
    static constexpr float kFollowSpeed = 1.7f;
    // Runs at an enemy at this pace (1.7 x 6).
    static constexpr float kChaseSpeed = kFollowSpeed * 6;
    static constexpr float kFollowDistance = 8;
    static constexpr float kFightDistance = 3;
    // Beyond this distance from the bird an ally forgets its fight and follows.
    static constexpr float kLeashDistance = 100;
    // A wandering neutral animal turns back beyond this distance from its start.
    static constexpr float kWanderRadius = 10;
    static constexpr float kChildScale = 0.6f;

    bool isAlly = false;
    float turnSpeed = 0;  // degrees a second while wandering
    Ref<Animation> anim;  // empty: the animal's own
    float damage = 0;  // taken from the enemy per landed hit
    std::vector<Color> horseTexture;  // skins: one coat colour is chosen at start
    // A part in the coat colour: every mesh in that colour takes the skin. Empty: the first mesh.
    Ref<GameObject> mat;
    std::vector<std::string> stayAnims;  // idle clips
    bool iFuckedWithYou = false;  // has bred, or is young: never breeds
    bool iAmYourChild = false;    // a young one

    template <class T> static void describe(T& t) {
        using A = allyScript;
        t.field("isAlly", &A::isAlly).field("turnSpeed", &A::turnSpeed).field("anim", &A::anim)
            .field("damage", &A::damage).field("horseTexture", &A::horseTexture).field("mat", &A::mat)
            .field("stayAnims", &A::stayAnims).field("iFuckedWithYou", &A::iFuckedWithYou)
            .field("iAmYourChild", &A::iAmYourChild);
    }

    // The bot this ally fights, or null.
    GameObject* enemyObject() const { return enemy.get(); }
    Vec3 startPosition() const { return startPos; }
    bool wandering() const { return changeStand; }

    // The start-up step: the only behaviour a subclass may replace.
    void start() override;
    void update() final;
    void onTriggerStay(Collider& other) final;
    void onTriggerExit(Collider& other) final;
    void onCollisionEnter(const Collision& c) final;

private:
    void keepUpright();
    void allyStep(float dt);
    bool fight(float dt);
    void neutralStep(float dt);
    void wander(float dt);
    void idle();
    void face(Vec3 target);
    void walk(float distance);
    void setYaw(float yaw);
    void crossFade(const std::string& clip);
    void applySkin();

    bool changeRot = false;
    bool changeStand = false;
    bool changeWalkRot = false;
    Ref<GameObject> pl;
    Ref<GameObject> enemy;
    Vec3 startPos;
};

}  // namespace bl
