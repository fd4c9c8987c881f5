#include "creatures/BotCore.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kFoodRemoveSqr = 9000;
constexpr float kChaseHeight = 1.6f;
constexpr float kBiteEvery = 1.5f;
constexpr float kCloseFactor = 0.75f;  // of the squared bite radius: stand and attack
constexpr float kAnimatorSpeed = 0.5f;
// A curious bot follows the bird this long, then leaves it alone for a while.
constexpr float kCuriousSeconds = 15;
constexpr float kBoredSeconds = 40;
constexpr long long kWanderEvery = 12;
constexpr int kWanderRollMax = 79;

bool namedAs(std::string_view objectName, std::string_view kindName) {
    if (objectName == kindName) return true;
    constexpr std::string_view clone = "(Clone)";
    return objectName.size() == kindName.size() + clone.size() && objectName.starts_with(kindName) &&
           objectName.ends_with(clone);
}

float sqr(float v) { return v * v; }

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

template <class Row, class Kind> const Row* rowOf(std::span<const Row> rows, Kind kind) {
    for (const Row& r : rows)
        if (r.kind == kind) return &r;
    return nullptr;
}

}  // namespace

template <class Kind> std::string BotCore<Kind>::clipOf(const Policy& policy, Kind kind, BotState s) {
    const Clips* c = rowOf(policy.clips, kind);
    if (!c) return "";
    switch (s) {
        case ARUN: return c->run;
        case AWALK: return c->walk;
        case AATTACK: return c->attack;
        default: return "";
    }
}

// --- creation and activation ---------------------------------------------------------------------

template <class Kind> void BotCore<Kind>::awake() {
    if (GameObject* holder = engine().find("GameManager")) {
        gm = holder->getComponent<GameManager>();
        plc = holder->getComponent<PlayerController>();
    }
    if (policy_.reference) {
        if (GameObject* r = engine().find(policy_.reference)) trPlayer = &r->transform();
    } else if (GameManager* m = gm.get()) {
        if (GameObject* pl = m->PL.get()) trPlayer = &pl->transform();
    }
    trThis = &transform();
    dedtimer = DEADTIMER;
    healthCurrent = healthMax;
    distToFollow = sqr(distToFollow);
    distToAttack = sqr(distToAttack);
    for (const KindName& k : policy_.kinds)
        if (namedAs(gameObject().name(), k.name)) {
            botType = k.kind;
            break;
        }
    anim = getComponent<Animation>();
    // Bites are measured from the head: it stays exact however far the animal is from a camera.
    if (Animation* a = anim.get(); a && head) a->keepExact(head->transform());
    animationsAnimator = getComponent<Animator>();
    startLook();
}

template <class Kind> void BotCore<Kind>::onEnable() {
    if (policy_.walksOnEnable) state = AWALK;
    startLook();
}

// The look a kind starts with may differ from its state's clip: the rabbit and the fox look as
// if running while they walk.
template <class Kind> void BotCore<Kind>::startLook() {
    if (botType == policy_.animatorKind) {
        setAnimatorSpeed(kAnimatorSpeed);
        return;
    }
    if (const Clips* c = rowOf(policy_.clips, botType); c && *c->look) playClip(c->look);
}

template <class Kind> void BotCore<Kind>::ChangeState(BotState a) {
    state = a;
    if (botType == policy_.animatorKind) {
        if (a == ARUN || a == AWALK || a == AATTACK) setAnimatorSpeed(kAnimatorSpeed);
        return;
    }
    std::string clip = clipOf(policy_, botType, a);
    if (!clip.empty()) playClip(clip);
}

// Playing the clip that already plays keeps it going rather than rewinding it: the chase asks
// for the attack clip on every frame.
template <class Kind> void BotCore<Kind>::playClip(const std::string& clip) {
    Animation* a = anim.get();
    if (!a || a->isPlaying(clip)) return;
    a->play(clip);
}

template <class Kind> void BotCore<Kind>::setAnimatorSpeed(float speed) {
    if (Animator* a = animationsAnimator.get()) a->speed = speed;
}

// --- each frame ----------------------------------------------------------------------------------

template <class Kind> void BotCore<Kind>::update() {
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

template <class Kind> void BotCore<Kind>::live(float dt) {
    if (healthCurrent < healthMax) agressive = true;
    move(dt);
    wanderRoll();
    Transform* self = trThis.get();
    Transform* reference = trPlayer.get();
    if (!self) return;
    if (gameObject().compareTag("Animal")) {
        if (!reference) return;
        Vec3 p = self->position();
        Vec3 r = reference->position();
        ddd = (p - r).sqrLength();
        dddxy = (flat(p) - flat(r)).sqrLength();
        if (dddxy > DISTTODESTROYSQR && !iNeed) engine().destroy(gameObject());
        if (ddd < distToFollow && std::fabs(p.y - r.y) < kChaseHeight) {
            if (agressive) {
                chase(dt);
                return;
            }
            if (botType == policy_.curiousKind && curious(dt)) {
                approach();
                return;
            }
        }
    } else if (gameObject().compareTag("food")) {
        if (!reference) return;
        ddd = (self->position() - reference->position()).sqrLength();
        if (ddd > kFoodRemoveSqr && !iNeed) engine().destroy(gameObject());
    } else {
        return;
    }
    runSpeed = speedAnimal;
}

template <class Kind> void BotCore<Kind>::move(float dt) {
    if (state != ARUN && state != AWALK) return;
    Transform& t = transform();
    setYaw(t.eulerAngles().y + turnSpeed * dt);
    float factor = state == ARUN ? 5.0f : 3.0f;
    Vec3 dir = moveback ? -t.forward() : t.forward();
    t.setPosition(t.position() + dir * (runSpeed * factor * dt));
}

template <class Kind> void BotCore<Kind>::wanderRoll() {
    if (engine().time().frameCount % kWanderEvery != 0) return;
    tmp_s = engine().random().rangeInclusive(1, kWanderRollMax);
    if (tmp_s == 2) ChangeState(AWALK);
    else if (tmp_s == 1) ChangeState(ARUN);
}

// The bot faces the bird's body, whatever its distances are measured to.
template <class Kind> void BotCore<Kind>::faceBird() {
    GameManager* m = gm.get();
    if (GameObject* bird = m ? m->PL.get() : nullptr) {
        Vec3 toBird = bird->transform().position() - transform().position();
        // Straight above or below there is no heading to take; keep the current one.
        if (flat(toBird).sqrLength() > 1e-10f) {
            tq = Quat::lookRotation(toBird, Vec3::up());
            setYaw(tq.eulerAngles().y + (moveback ? 180.0f : 0.0f));
        }
    }
}

// Counts the time spent following the bird: after a while the bot turns away and goes its own
// way, so that a bird not looking for a fight can eat in peace.
template <class Kind> bool BotCore<Kind>::curious(float dt) {
    if (bored_ > 0) {
        bored_ -= dt;
        if (bored_ <= 0) followed_ = 0;
        return false;
    }
    followed_ += dt;
    if (followed_ < kCuriousSeconds) return true;
    bored_ = kBoredSeconds;
    turnAround();
    ChangeState(AWALK);
    return false;
}

// A curious bot that noticed the bird comes up to it and waits a step away, where the bird's
// peck reaches it; it bites only once hurt.
template <class Kind> void BotCore<Kind>::approach() {
    faceBird();
    if (ddd < distToAttack) {
        runSpeed = 0;
        return;
    }
    ChangeState(AWALK);
    runSpeed = speedAnimal;
}

template <class Kind> void BotCore<Kind>::chase(float dt) {
    runSpeed = speedAnimal;
    faceBird();
    bool close = ddd < kCloseFactor * distToAttack;
    if (close) ChangeState(AATTACK);
    if (timeAttack <= 0) {
        tmp_s = 0;
        bool bit = false;
        if (GameObject* h = head.get())
            if ((h->transform().position() - trPlayer->position()).sqrLength() < distToAttack) {
                bite();
                bit = true;
            }
        if (!bit && ddd < policy_.missWalkFactor * distToAttack) ChangeState(AWALK);
        if (ddd > policy_.runAfterFactor * distToAttack) ChangeState(ARUN);
        timeAttack = kBiteEvery;
    } else {
        timeAttack -= dt;
    }
    runSpeed = close ? 0.25f * speedAnimal : speedAnimal;
}

template <class Kind> void BotCore<Kind>::bite() {
    if (PlayerController* p = plc.get()) {
        p->hurt(policy_.biteDamage, HurtCause::Bite);
        if (policy_.marksBird) p->isAttack = true;
    }
    if (const Bite* b = rowOf(policy_.bites, botType)) {
        if (*b->log) engine().log().info(b->log);
        if (*b->sound) sound(b->sound);
    }
    ChangeState(AATTACK);
}

// --- death and removal ---------------------------------------------------------------------------

template <class Kind> void BotCore<Kind>::die() {
    isded = true;
    // The body lies where it fell and is no longer in the bird's reach: its pecks go to the
    // living bots around it.
    for (Collider* c : gameObject().template getComponents<Collider>()) c->setEnabled(false);
    // One without a death clip of its own would walk on the spot.
    if (*policy_.lieDownClip) playClip(policy_.lieDownClip);
    if (const Death* d = rowOf(policy_.deaths, botType)) {
        PlayerController* p = plc.get();
        if (p && d->tally) ++(p->*d->tally);
        pay(d->xp, d->coins);
        if (*d->clip) playClip(d->clip);
        if (d->falls)
            if (auto* rb = getComponent<Rigidbody>()) rb->setUseGravity(true);
        if (*d->sound) sound(d->sound);
        if (d->removeAfter > 0) startRoutine(removeAfter(d->removeAfter));
    }
    died();
}

template <class Kind> void BotCore<Kind>::pay(int xp, int coins) {
    if (GameManager* m = gm.get()) {
        m->playerInfo.addXP(xp);
        m->playerInfo.addCoins(coins);
    }
}

template <class Kind> void BotCore<Kind>::sound(const std::string& name) {
    if (PlayerController* p = plc.get()) p->SoundPlay(name);
}

template <class Kind> Routine BotCore<Kind>::removeAfter(float seconds) {
    co_await WaitSeconds{seconds};
    engine().destroy(gameObject());
}

// --- contacts ------------------------------------------------------------------------------------

template <class Kind> void BotCore<Kind>::onTriggerEnter(Collider& other) { entered(other.gameObject()); }

template <class Kind> void BotCore<Kind>::entered(GameObject& other) {
    if (!gameObject().compareTag("food") && other.compareTag(kBorderTag)) {
        turnAround();
        agressive = false;
        healthMax = healthCurrent;
    }
    const DeadlyContact& deadly = policy_.deadlyContact;
    if (other.compareTag(deadly.tag)) {
        if (deadly.turnsAround) turnAround();
        isded = true;
        dedtimer = deadly.seconds;
    }
}

template <class Kind> void BotCore<Kind>::turnAround() { setYaw(transform().eulerAngles().y + 180.0f); }

template <class Kind> void BotCore<Kind>::setYaw(float yaw) { transform().setRotation(Quat::euler(0, yaw, 0)); }

template class BotCore<BotKind>;
template class BotCore<BossBotKind>;

}  // namespace bl
