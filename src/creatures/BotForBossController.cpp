/*
 * Runs one bot of the boss fight frame by frame while the game is in play. The update either
 * counts down a dead bot's removal, lets a living one act, or starts its death when health has run
 * out. A living bot moves first, then may pick a new gait at random, then measures its distances
 * and decides whether to chase. State, speed and distances are kept in fields, so the movement of
 * one frame uses what the frame before decided. Damage only lowers health; anger and death follow
 * from it on the next update.
 */
#include "creatures/BotForBossController.h"

#include <cmath>
#include <string_view>

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

// Compared with a squared distance, so food goes beyond about 95 units.
constexpr float kFoodRemoveSqr = 9000;
constexpr float kChaseHeight = 1.6f;
constexpr float kBiteEvery = 1.5f;
constexpr float kBiteDamage = 3;
constexpr float kCloseFactor = 0.75f;  // of the squared bite radius: stand and attack
constexpr float kWalkFactor = 0.5f;    // of the squared bite radius: a missed bite this close walks
constexpr float kRunAfterFactor = 10;  // of the squared bite radius: run after the bird
constexpr float kDeadForAnimalSeconds = 3;
constexpr long long kWanderEvery = 12;
constexpr int kWanderRollMax = 79;

bool namedBee(std::string_view n) { return n == "BotBee" || n == "BotBee(Clone)"; }

float sqr(float v) { return v * v; }

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

// An empty result makes ChangeState leave the current clip running, so kinds other than BEE change
// state without a new animation.
std::string BotForBossController::clipFor(int kind, int s) {
    if (kind != BEE) return "";
    if (s == ARUN || s == AWALK) return "Fly";
    if (s == AATTACK) return "Atack Fly";
    return "";
}

void BotForBossController::awake() {
    if (GameObject* holder = engine().find("GameManager")) {
        gm = holder->getComponent<GameManager>();
        plc = holder->getComponent<PlayerController>();
    }
    if (GameObject* big = engine().find("BeeBig")) trPlayer = &big->transform();
    trThis = &transform();
    dedtimer = DEADTIMER;
    healthCurrent = healthMax;
    // Both radii are squared in place to be compared with squared lengths: a configured 10 becomes
    // 100. Running this twice on the same bot would square them again.
    distToFollow = sqr(distToFollow);
    distToAttack = sqr(distToAttack);
    // A matching object name overrides the configured kind; otherwise botType keeps its value. It
    // has to be settled before the starting clip is chosen below.
    if (namedBee(gameObject().name())) botType = BEE;
    anim = getComponent<Animation>();
    if (botType == BEE) playClip("Fly");
}

void BotForBossController::onEnable() {
    if (botType == BEE) playClip("Fly");
}

void BotForBossController::ChangeState(int a) {
    state = a;
    std::string clip = clipFor(botType, a);
    if (!clip.empty()) playClip(clip);
}

void BotForBossController::playClip(const std::string& clip) {
    Animation* a = anim.get();
    // The chase asks for the attack clip on each close frame; without this test the clip would be
    // started over each time.
    if (!a || a->isPlaying(clip)) return;
    a->play(clip);
}

// --- each frame ----------------------------------------------------------------------------------

void BotForBossController::update() {
    GameManager* m = gm.get();
    if (!m || m->gameState != GameManager::GameState::Play) return;
    float dt = engine().time().deltaTime;
    if (isded) {
        dedtimer -= dt;
        // The timer stays below zero once it has run out, so a later update must not ask for the
        // removal again.
        if (dedtimer < 0 && !gameObject().isBeingRemoved()) engine().destroy(gameObject());
        return;
    }
    if (healthCurrent > 0) {
        live(dt);
        return;
    }
    // A "Comp" object at zero health stays in the world but no longer acts, since live is skipped.
    if (!gameObject().compareTag("Comp")) die();
}

void BotForBossController::live(float dt) {
    if (healthCurrent < healthMax) agressive = true;
    move(dt);
    wanderRoll();
    Transform* self = trThis.get();
    Transform* big = trPlayer.get();
    // The chase uses trPlayer without testing it, so this check has to come before it.
    if (!self || !big) return;
    if (gameObject().compareTag("Animal")) {
        Vec3 p = self->position();
        Vec3 b = big->position();
        ddd = (p - b).sqrLength();
        dddxy = (flat(p) - flat(b)).sqrLength();
        if (dddxy > DISTTODESTROYSQR && !iNeed) engine().destroy(gameObject());
        // The height gap is tested apart from the distance, so a bot well above or below the
        // reference point does not chase even inside its radius.
        if (ddd < distToFollow && std::fabs(p.y - b.y) < kChaseHeight && agressive) {
            chase(dt);
            return;
        }
    } else if (gameObject().compareTag("food")) {
        ddd = (self->position() - big->position()).sqrLength();
        if (ddd > kFoodRemoveSqr && !iNeed) engine().destroy(gameObject());
    } else {
        return;
    }
    runSpeed = speedAnimal;
}

void BotForBossController::move(float dt) {
    if (state != ARUN && state != AWALK) return;
    Transform& t = transform();
    setYaw(t.eulerAngles().y + turnSpeed * dt);
    float factor = state == ARUN ? 5.0f : 3.0f;
    Vec3 dir = moveback ? -t.forward() : t.forward();
    t.setPosition(t.position() + dir * (runSpeed * factor * dt));
}

void BotForBossController::wanderRoll() {
    // Rolls on every twelfth frame only. Two of the 79 values change the state, so a bot usually
    // keeps its gait for many rolls.
    if (engine().time().frameCount % kWanderEvery != 0) return;
    tmp_s = engine().random().rangeInclusive(1, kWanderRollMax);
    if (tmp_s == 2) ChangeState(AWALK);
    else if (tmp_s == 1) ChangeState(ARUN);
}

// The bot turns towards the bird, but its distances, and so the bite test, are taken to trPlayer.
void BotForBossController::chase(float dt) {
    runSpeed = speedAnimal;
    Transform& t = transform();
    GameManager* m = gm.get();
    GameObject* bird = m ? m->PL.get() : nullptr;
    if (bird) {
        Vec3 toBird = bird->transform().position() - t.position();
        // With the bird straight above or below there is no horizontal direction to take, so the
        // current heading stays.
        if (flat(toBird).sqrLength() > 1e-10f) {
            tq = Quat::lookRotation(toBird, Vec3::up());
            setYaw(tq.eulerAngles().y + (moveback ? 180.0f : 0.0f));
        }
    }
    // With a bite radius of 10, distToAttack is 100: the bot is close below 75, about 8.7 units, a
    // missed bite walks below 50, about 7.1 units, and it runs beyond 1000, about 31.6 units.
    bool close = ddd < kCloseFactor * distToAttack;
    if (close) ChangeState(AATTACK);
    // The timer starts at zero, so the first chase frame checks for a bite at once. Hit or miss,
    // the next check waits 1.5 seconds of chasing, as the timer stands still outside a chase.
    if (timeAttack <= 0) {
        tmp_s = 0;
        bool bit = false;
        if (GameObject* h = head.get())
            if ((h->transform().position() - trPlayer->position()).sqrLength() < distToAttack) {
                bite();
                bit = true;
            }
        if (!bit && ddd < kWalkFactor * distToAttack) ChangeState(AWALK);
        if (ddd > kRunAfterFactor * distToAttack) ChangeState(ARUN);
        timeAttack = kBiteEvery;
    } else {
        timeAttack -= dt;
    }
    // Takes effect in the next frame's move, and only if the state is then walking or running; an
    // attacking bot stands still.
    runSpeed = close ? 0.25f * speedAnimal : speedAnimal;
}

// Harder than an animal's bite, and the bird is not marked as attacked.
void BotForBossController::bite() {
    if (PlayerController* p = plc.get()) p->hurt(kBiteDamage, HurtCause::Bite);
    if (botType == BEE) sound("soundBoarAttack");
    ChangeState(AATTACK);
}

// --- death ---------------------------------------------------------------------------------------

void BotForBossController::die() {
    // Set first so that later updates take the countdown branch and the reward is paid once. The
    // countdown uses the time set in awake.
    isded = true;
    // The body lies where it fell and is no longer in the bird's reach: its pecks go to the
    // living bots around it.
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
    switch (botType) {
        case BEE:
            pay(45);
            playClip("Down");
            if (auto* rb = getComponent<Rigidbody>()) rb->setUseGravity(true);
            if (isBoss)
                if (GameObject* point = SpawnPoint.get()) point->setActive(false);
            sound("soundBoarDie");
            break;
        case SPIDER:
            pay(35);
            playClip("Die");
            sound("soundFoxDie");
            break;
        default: break;
    }
}

void BotForBossController::pay(int amount) {
    if (GameManager* m = gm.get()) {
        m->playerInfo.XP += amount;
        m->playerInfo.xpCurrency += amount;
    }
}

void BotForBossController::sound(const std::string& name) {
    if (PlayerController* p = plc.get()) p->SoundPlay(name);
}

// --- contacts ------------------------------------------------------------------------------------

void BotForBossController::onTriggerEnter(Collider& other) { entered(other.gameObject()); }

void BotForBossController::entered(GameObject& other) {
    if (!gameObject().compareTag("food") && other.compareTag("BotBorder")) {
        setYaw(transform().eulerAngles().y + 180.0f);
        agressive = false;
        // Lowering the maximum keeps live from turning the bot angry again on the next frame: at
        // 30 of 50 health it becomes 30 of 30, and only new damage provokes it.
        healthMax = healthCurrent;
    }
    // Such a death skips die, so it pays nothing and plays no clip. A bot already dead keeps its
    // running timer.
    if (other.compareTag("DeadForAnimal") && !isded) {
        isded = true;
        dedtimer = kDeadForAnimalSeconds;
    }
}

// Pitch and roll are reset to zero, which keeps the bot upright even when it faces a bird above
// it.
void BotForBossController::setYaw(float yaw) { transform().setRotation(Quat::euler(0, yaw, 0)); }

}  // namespace bl
