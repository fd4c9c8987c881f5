#pragma once
// What every bot shares, the animals of the world and the bees of the boss fight: it walks
// straight ahead, now and then switching between walking and running; once hurt it chases the
// bird when near and at about the same height, and bites. It dies at zero health with its kind's
// rewards and is removed some time later, or as soon as it strays too far. A static food object
// only checks its distance. The policy says where the two sorts differ: what distances are
// measured to, the bite, when a chaser runs or walks, the contact that kills, and the tables of
// names, clips, bites and deaths.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "creatures/BotKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quat.h"
#include "player/AttackTarget.h"

namespace bl {

class Animation;
class Animator;
class GameManager;
class PlayerController;

template <class Kind>
class BotCore : public Component, public AttackTarget {
public:
    using enum BotState;
    // A "Animal" farther than 120 units horizontally from the reference point is removed.
    static constexpr float DISTTODESTROYSQR = 14400;
    // Seconds a dead bot lies before it is removed.
    static constexpr float DEADTIMER = 30.0f;

    // An object name that sets the kind; a template's copy carries "(Clone)" after it.
    struct KindName {
        std::string_view name;
        Kind kind;
    };
    // A kind's clips on entering each state, and the look it starts with on creation and
    // activation; "" for none.
    struct Clips {
        Kind kind;
        const char* run;
        const char* walk;
        const char* attack;
        const char* look;
    };
    // What a kind's landed bite logs and sounds; "" for none.
    struct Bite {
        Kind kind;
        const char* log;
        const char* sound;
    };
    // What a kind's death gives and shows; kinds not listed give nothing.
    struct Death {
        Kind kind;
        int xp, coins;
        int PlayerController::*tally;  // the player's count of this kind killed, or none
        const char* clip;
        const char* sound;
        bool falls;         // its rigid body takes gravity
        float removeAfter;  // seconds to removal, sooner than the death timer; 0 for the timer
    };
    // A contact that kills with no reward: the bot goes this many seconds later.
    struct DeadlyContact {
        const char* tag;
        float seconds;
        bool turnsAround;
    };
    struct Policy {
        const char* reference;  // the object distances are measured to; nullptr for the bird
        float biteDamage;       // health a landed bite takes from the bird
        bool marksBird;         // a landed bite marks the bird as attacked
        float runAfterFactor;   // of the squared bite radius: beyond it a bite check runs after the bird
        float missWalkFactor;   // of the squared bite radius: a missed bite this close walks; 0 never
        bool walksOnEnable;     // activation sets the walk state
        const char* lieDownClip;  // every kind plays it at death; "" for none
        std::optional<Kind> animatorKind;  // shown by its animator at half speed instead of clips
        std::optional<Kind> curiousKind;   // calm, it walks up to the bird and stands a step away
        DeadlyContact deadlyContact;
        std::span<const KindName> kinds;
        std::span<const Clips> clips;
        std::span<const Bite> bites;
        std::span<const Death> deaths;
    };

    Kind botType{};
    float distToFollow = 0;  // chase radius; squared at creation
    float distToAttack = 0;  // bite radius; squared at creation
    float speedAnimal = 0;
    float healthCurrent = 0;
    float healthMax = 0;
    bool agressive = false;
    BotState state = AIDLE;
    Ref<GameObject> head;  // the bite range is measured from here
    bool moveback = false;  // the model's front looks along its negative forward axis
    bool iNeed = false;     // never removed by distance
    bool isded = false;

    bool dead() const { return isded; }
    // The clip a kind of `policy` plays on entering a state, or "" for none.
    static std::string clipOf(const Policy& policy, Kind kind, BotState state);

    // Working state, for tests and probes.
    float runSpeedValue() const { return runSpeed; }
    float dddValue() const { return ddd; }
    float dddxyValue() const { return dddxy; }
    int tmp_sValue() const { return tmp_s; }
    float timeAttackValue() const { return timeAttack; }
    float dedtimerValue() const { return dedtimer; }

    void takeDamage(float damage) override { healthCurrent -= damage; }
    bool defeated() const override { return isded || healthCurrent <= 0; }

    // The contact rules for an object entering the bot's colliders.
    void entered(GameObject& other);

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    // Only borders and the deadly tag turn or kill it: trigger pairs with other bots go untested.
    std::span<const std::string_view> triggerTags() const override { return heardTags_; }

protected:
    explicit BotCore(const Policy& policy)
        : policy_(policy), heardTags_{kBorderTag, policy.deadlyContact.tag} {}
    // After a death's table effects, for what only one sort of bot does.
    virtual void died() {}

private:
    void ChangeState(BotState a);
    void startLook();
    const Clips* clipsOf() const;
    void playClip(const std::string& clip);
    void setAnimatorSpeed(float speed);
    void live(float dt);
    void move(float dt);
    void wanderRoll();
    void chase(float dt);
    bool curious(float dt);
    void approach();
    void faceBird();
    void bite();
    void die();
    void pay(int xp, int coins);
    void sound(const std::string& name);
    void turnAround();
    void setYaw(float yaw);
    Routine removeAfter(float seconds);

    static constexpr std::string_view kBorderTag = "BotBorder";
    const Policy& policy_;
    std::array<std::string_view, 2> heardTags_;
    Ref<Animator> animationsAnimator;
    float runSpeed = 0;
    float turnSpeed = 0;  // nothing changes it: a wandering bot keeps its heading
    Ref<Animation> anim;
    Ref<GameManager> gm;
    Quat tq;
    float ddd = 0;
    float dddxy = 0;
    Ref<Transform> trPlayer;  // the reference point of the distances
    Ref<Transform> trThis;
    Ref<PlayerController> plc;
    int tmp_s = 0;
    float timeAttack = 0;
    float dedtimer = 0;
    float followed_ = 0;  // seconds a curious bot has followed the bird
    float bored_ = 0;     // seconds it still leaves the bird alone
};

extern template class BotCore<BotKind>;
extern template class BotCore<BossBotKind>;

}  // namespace bl
