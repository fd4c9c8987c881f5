#include "creatures/BotController.h"

#include <cmath>
#include <string_view>

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kFoodRemoveSqr = 9000;
constexpr float kChaseHeight = 1.6f;
constexpr float kBiteEvery = 1.5f;
constexpr float kBiteDamage = 2;
constexpr float kCloseFactor = 0.75f;  // of the squared bite radius: stand and attack
constexpr float kRunAfterFactor = 2;   // of the squared bite radius: run after the player
constexpr float kHumanAnimatorSpeed = 0.5f;
constexpr float kDogRemoveSeconds = 2;
constexpr long long kWanderEvery = 12;
constexpr int kWanderRollMax = 79;

struct KindName {
    std::string_view name;
    BotKind kind;
};
// Tested in this order; a template's copy carries "(Clone)" after the name.
constexpr KindName kKinds[] = {
    {"BotRat", BotController::RAT},       {"BotRabbit", BotController::RABBIT},
    {"BotAlcatraz", BotController::ALCATRAZ}, {"BotStag", BotController::STAG},
    {"BotRaven", BotController::RAVEN},   {"BotMagpie", BotController::MAGPIE},
    {"BotFox", BotController::FOX},       {"BotBoar", BotController::BOAR},
    {"Dog", BotController::DOG},          {"botHuman", BotController::HUMAN}};

bool namedAs(std::string_view objectName, std::string_view kindName) {
    if (objectName == kindName) return true;
    constexpr std::string_view clone = "(Clone)";
    return objectName.size() == kindName.size() + clone.size() && objectName.starts_with(kindName) &&
           objectName.ends_with(clone);
}

float sqr(float v) { return v * v; }

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

std::string BotController::clipFor(BotKind kind, BotState s) {
    if (s != ARUN && s != AWALK && s != AATTACK) return "";
    switch (kind) {
        case RABBIT: return s == ARUN ? "run" : "hop";
        case STAG: return s == ARUN ? "run" : s == AWALK ? "walk" : "hornAttack2";
        case FOX: return s == ARUN ? "run" : s == AWALK ? "walk" : "bite";
        case BOAR: return s == ARUN ? "run" : s == AWALK ? "walk" : "attack1";
        case DOG: return s == ARUN ? "run" : s == AWALK ? "walk" : "attack";
        default: return "";
    }
}

std::string BotController::attackSoundOf(BotKind kind) {
    switch (kind) {
        case STAG: return "soundSnakeAttack";
        case MAGPIE: return "soundBird2";
        case RAVEN: return "soundBirdRavenOk";
        case FOX: return "soundFoxAttack";
        case BOAR: return "soundBoarAttack";
        case DOG: return "soundBearAttack";
        default: return "";
    }
}

// --- creation and activation ---------------------------------------------------------------------

void BotController::takeDamage(float damage) { healthCurrent -= damage; }

void BotController::awake() {
    if (GameObject* holder = engine().find("GameManager")) {
        gm = holder->getComponent<GameManager>();
        plc = holder->getComponent<PlayerController>();
    }
    if (GameManager* m = gm.get())
        if (GameObject* pl = m->PL.get()) trPlayer = &pl->transform();
    trThis = &transform();
    dedtimer = DEADTIMER;
    healthCurrent = healthMax;
    distToFollow = sqr(distToFollow);
    distToAttack = sqr(distToAttack);
    for (const KindName& k : kKinds)
        if (namedAs(gameObject().name(), k.name)) {
            botType = k.kind;
            break;
        }
    anim = getComponent<Animation>();
    animationsAnimator = getComponent<Animator>();
    startLook();
}

void BotController::onEnable() {
    state = AWALK;
    startLook();
}

// The rabbit and the fox look as if running even while their state is walking.
void BotController::startLook() {
    switch (botType) {
        case RABBIT:
        case FOX: playClip("run"); break;
        case STAG:
        case BOAR:
        case DOG: playClip("walk"); break;
        case HUMAN: setAnimatorSpeed(kHumanAnimatorSpeed); break;
        default: break;
    }
}

void BotController::ChangeState(BotState a) {
    state = a;
    if (botType == HUMAN) {
        if (a == ARUN || a == AWALK || a == AATTACK) setAnimatorSpeed(kHumanAnimatorSpeed);
        return;
    }
    std::string clip = clipFor(botType, a);
    if (!clip.empty()) playClip(clip);
}

// Playing the clip that already plays keeps it going rather than rewinding it: the chase asks
// for the attack clip on every frame.
void BotController::playClip(const std::string& clip) {
    Animation* a = anim.get();
    if (!a || a->isPlaying(clip)) return;
    a->play(clip);
}

void BotController::setAnimatorSpeed(float speed) {
    if (Animator* a = animationsAnimator.get()) a->speed = speed;
}

// --- each frame ----------------------------------------------------------------------------------

void BotController::update() {
    GameManager* m = gm.get();
    if (!m || m->gameState != GameManager::GameState::Play) return;
    float dt = engine().time().deltaTime;
    if (isded) {
        dedtimer -= dt;
        if (dedtimer < 0) engine().destroy(gameObject());
        return;
    }
    if (healthCurrent > 0) {
        live(dt);
        return;
    }
    // A "Comp" bot never dies: at zero health it simply does nothing any more.
    if (!gameObject().compareTag("Comp")) die();
}

void BotController::live(float dt) {
    if (healthCurrent < healthMax) agressive = true;
    move(dt);
    wanderRoll();
    Transform* self = trThis.get();
    Transform* player = trPlayer.get();
    if (!self) return;
    if (gameObject().compareTag("Animal")) {
        if (!player) return;
        Vec3 p = self->position();
        Vec3 pl = player->position();
        ddd = (p - pl).sqrLength();
        dddxy = (flat(p) - flat(pl)).sqrLength();
        if (dddxy > DISTTODESTROYSQR && !iNeed) engine().destroy(gameObject());
        if (ddd < distToFollow && std::fabs(p.y - pl.y) < kChaseHeight && agressive) {
            chase(dt);
            return;
        }
    } else if (gameObject().compareTag("food")) {
        if (!player) return;
        ddd = (self->position() - player->position()).sqrLength();
        if (ddd > kFoodRemoveSqr && !iNeed) engine().destroy(gameObject());
    } else {
        return;
    }
    runSpeed = speedAnimal;
}

void BotController::move(float dt) {
    if (state != ARUN && state != AWALK) return;
    Transform& t = transform();
    setYaw(t.eulerAngles().y + turnSpeed * dt);
    float factor = state == ARUN ? 5.0f : 3.0f;
    Vec3 dir = moveback ? -t.forward() : t.forward();
    t.setPosition(t.position() + dir * (runSpeed * factor * dt));
}

void BotController::wanderRoll() {
    if (engine().time().frameCount % kWanderEvery != 0) return;
    tmp_s = engine().random().rangeInclusive(1, kWanderRollMax);
    if (tmp_s == 2) ChangeState(AWALK);
    else if (tmp_s == 1) ChangeState(ARUN);
}

void BotController::chase(float dt) {
    runSpeed = speedAnimal;
    Transform& t = transform();
    Vec3 p = t.position();
    Vec3 pl = trPlayer->position();
    Vec3 toPlayer = pl - p;
    // Straight above or below there is no heading to take; keep the current one.
    if (flat(toPlayer).sqrLength() > 1e-10f) {
        tq = Quat::lookRotation(toPlayer, Vec3::up());
        setYaw(tq.eulerAngles().y + (moveback ? 180.0f : 0.0f));
    }
    bool close = ddd < kCloseFactor * distToAttack;
    if (close) ChangeState(AATTACK);
    if (timeAttack <= 0) {
        tmp_s = 0;
        if (GameObject* h = head.get())
            if ((h->transform().position() - pl).sqrLength() < distToAttack) bite();
        if (ddd > kRunAfterFactor * distToAttack) ChangeState(ARUN);
        timeAttack = kBiteEvery;
    } else {
        timeAttack -= dt;
    }
    runSpeed = close ? 0.25f * speedAnimal : speedAnimal;
}

void BotController::bite() {
    if (PlayerController* p = plc.get()) {
        p->hurt(kBiteDamage, HurtCause::Bite);
        p->isAttack = true;
    }
    if (botType == DOG) engine().log().info("enterSOUND");
    std::string s = attackSoundOf(botType);
    if (!s.empty()) sound(s);
    ChangeState(AATTACK);
}

// --- death and removal ---------------------------------------------------------------------------

namespace {

// What a kind's death gives and shows; kinds not listed give nothing.
struct Death {
    BotKind kind;
    int xp, coins;
    int PlayerController::*tally;  // the player's count of this kind killed, or none
    const char* clip;               // "" for none
    const char* sound;              // "" for none
};
constexpr Death kDeaths[] = {
    {BotKind::STAG, 40, 40, &PlayerController::currentStag, "death", "soundSnakeDie"},
    {BotKind::FOX, 35, 35, &PlayerController::currentFox, "death", "soundFoxDie"},
    {BotKind::BOAR, 45, 45, nullptr, "death", "soundBoarDie"},
    {BotKind::HUMAN, 50, 50, &PlayerController::currentWofs, "", ""},
    {BotKind::DOG, 0, 300, nullptr, "death", ""},
};

}  // namespace

void BotController::die() {
    isded = true;
    // Every kind lies down: one without a death clip of its own would walk on the spot.
    playClip("death");
    const Death* death = nullptr;
    for (const Death& d : kDeaths)
        if (d.kind == botType) death = &d;
    if (!death) return;
    PlayerController* p = plc.get();
    if (p && death->tally) ++(p->*death->tally);
    pay(death->xp, death->coins);
    if (*death->clip) playClip(death->clip);
    if (*death->sound) sound(death->sound);
    if (botType == DOG) {
        startRoutine(removeAfter(kDogRemoveSeconds));
        KillDogMission(engine()).raise(TaskType::Kill_Dog, 1);
    }
}

void BotController::pay(int xp, int coins) {
    if (GameManager* m = gm.get()) {
        m->playerInfo.XP += xp;
        m->playerInfo.addCoins(coins);
    }
}

void BotController::sound(const std::string& name) {
    if (PlayerController* p = plc.get()) p->SoundPlay(name);
}

Routine BotController::removeAfter(float seconds) {
    co_await WaitSeconds{seconds};
    engine().destroy(gameObject());
}

// --- contacts ------------------------------------------------------------------------------------

void BotController::onTriggerEnter(Collider& other) { entered(other.gameObject()); }

void BotController::entered(GameObject& other) {
    if (!gameObject().compareTag("food") && other.compareTag("BotBorder")) {
        turnAround();
        agressive = false;
        healthMax = healthCurrent;
    }
    if (other.compareTag("water")) {
        turnAround();
        isded = true;
        dedtimer = 1;
    }
}

void BotController::turnAround() { setYaw(transform().eulerAngles().y + 180.0f); }

void BotController::setYaw(float yaw) { transform().setRotation(Quat::euler(0, yaw, 0)); }

}  // namespace bl
