#include "herd/allyScript.h"

#include "creatures/BotController.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/MeshRenderer.h"

namespace bl {

namespace {

constexpr int kStandRollMax = 9;
constexpr int kRollMax = 200;  // the wander rolls draw 0 to 200: the ends switch, the rest keep
constexpr int kHitRollMax = 99;  // a hit lands on one draw in a hundred

float sqr(float v) { return v * v; }

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

void recolour(GameObject& o, Color from, Color to) {
    for (MeshRenderer* m : o.getComponents<MeshRenderer>())
        if (m->color == from) m->color = to;
    for (Transform* ch : o.transform().children()) recolour(ch->gameObject(), from, to);
}

}  // namespace

// --- start-up ------------------------------------------------------------------------------------

void allyScript::start() {
    if (!anim) anim = getComponent<Animation>();
    pl = engine().find("Player");
    startPos = transform().position();
    int roll = engine().random().rangeInclusive(0, kStandRollMax);
    if (roll == 1) changeStand = true;
    else if (roll == 0) changeStand = false;
    applySkin();
    if (iAmYourChild) {
        iFuckedWithYou = true;
        transform().setLocalScale({kChildScale, kChildScale, kChildScale});
    }
}

// A skin is a coat colour. The coat is every mesh of the animal in the colour of `mat`'s mesh
// (without `mat`, the animal's first mesh), as one material would be. No skins, no change.
void allyScript::applySkin() {
    if (horseTexture.empty()) return;
    int i = engine().random().range(0, static_cast<int>(horseTexture.size()));
    GameObject* coat = mat.get();
    auto* m = coat ? coat->getComponent<MeshRenderer>() : getComponentInChildren<MeshRenderer>(true);
    if (m) recolour(gameObject(), m->color, horseTexture[static_cast<size_t>(i)]);
}

// --- each frame ----------------------------------------------------------------------------------

void allyScript::update() {
    float dt = engine().time().deltaTime;
    keepUpright();
    if (isAlly) allyStep(dt);
    else neutralStep(dt);
}

void allyScript::keepUpright() { setYaw(transform().eulerAngles().y); }

void allyScript::allyStep(float dt) {
    GameObject* player = pl.get();
    if (!player) return;
    Vec3 toPlayer = player->transform().position() - transform().position();
    if (enemy.get() && toPlayer.sqrLength() < sqr(kLeashDistance)) {
        if (fight(dt)) return;
    } else {
        face(player->transform().position());
        if (toPlayer.sqrLength() > sqr(kFollowDistance)) {
            crossFade("WalkFoward");
            walk(kFollowSpeed * dt);
            return;
        }
    }
    idle();
}

// True when the frame's move is done; false to go on to the idle step.
bool allyScript::fight(float dt) {
    GameObject* e = enemy.get();
    GameObject* player = pl.get();
    auto* bot = e->getComponent<BotController>();
    if (bot && bot->agressive && bot->healthCurrent > 0) {
        Vec3 target = e->transform().position();
        face(target);
        if ((target - transform().position()).sqrLength() > sqr(kFightDistance)) {
            crossFade("WalkFoward");
            walk(kChaseSpeed * dt);
            return true;
        }
        crossFade("Hop");
        if (engine().random().rangeInclusive(0, kHitRollMax) == 0) bot->takeDamage(damage);
        return true;
    }
    // Allies never fight a calm or dead bot: back to the bird.
    enemy.reset();
    face(player->transform().position());
    if ((player->transform().position() - transform().position()).sqrLength() > sqr(kFollowDistance)) {
        walk(kChaseSpeed * dt);
        crossFade("WalkFoward");
        return true;
    }
    return false;
}

void allyScript::neutralStep(float dt) {
    int roll = engine().random().rangeInclusive(0, kRollMax);
    if (roll == kRollMax) changeStand = true;
    else if (roll == 0) changeStand = false;
    if (changeStand) wander(dt);
    else idle();
}

void allyScript::wander(float dt) {
    Random& rnd = engine().random();
    int rot = rnd.rangeInclusive(0, kRollMax);
    if (rot == kRollMax) changeRot = true;
    else if (rot == 0) changeRot = false;
    int walkRot = rnd.rangeInclusive(0, kRollMax);
    if (walkRot == kRollMax) changeWalkRot = true;
    else if (walkRot == 0) changeWalkRot = false;
    bool turn = walkRot == kRollMax || (walkRot != 0 && changeWalkRot);
    if (turn) {
        float yaw = transform().eulerAngles().y;
        setYaw(changeRot ? yaw + turnSpeed * dt : yaw - turnSpeed * dt);
    }
    if (Animation* a = anim.get(); a && !a->isPlaying("WalkFoward")) a->play("WalkFoward");
    walk(dt);
    if ((transform().position() - startPos).sqrLength() > sqr(kWanderRadius))
        setYaw(transform().eulerAngles().y - 2 * turnSpeed * dt);
}

// Idle clips are short and do not loop: a new one is picked when the last has played out, so
// the animal does not blend between idles on every frame.
void allyScript::idle() {
    Animation* a = anim.get();
    if (!a || a->isPlaying("WalkFoward") || stayAnims.empty()) return;
    for (const std::string& s : stayAnims)
        if (a->isPlaying(s)) return;
    int i = engine().random().range(0, static_cast<int>(stayAnims.size()));
    a->crossFade(stayAnims[static_cast<size_t>(i)]);
}

// Turns to the target about the vertical only: an ally under a flying bird stays on the ground.
void allyScript::face(Vec3 target) {
    Vec3 d = flat(target - transform().position());
    if (d.sqrLength() < 1e-10f) return;
    setYaw(Quat::lookRotation(d, Vec3::up()).eulerAngles().y);
}

void allyScript::walk(float distance) {
    transform().setPosition(transform().position() + transform().forward() * distance);
}

void allyScript::setYaw(float yaw) { transform().setRotation(Quat::euler(0, yaw, 0)); }

void allyScript::crossFade(const std::string& clip) {
    if (Animation* a = anim.get()) a->crossFade(clip);
}

// --- contacts ------------------------------------------------------------------------------------

void allyScript::onTriggerStay(Collider& other) {
    if (!isAlly || enemy.get() || !other.gameObject().compareTag("Animal")) return;
    enemy = &other.gameObject();
}

void allyScript::onTriggerExit(Collider& other) {
    if (!isAlly || !other.gameObject().compareTag("Animal")) return;
    enemy.reset();
}

// Allies that bump into each other are pushed apart by the impulse of the bump.
void allyScript::onCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("ally")) return;
    if (auto* rb = getComponent<Rigidbody>()) rb->addForce(c.normal * c.impulse, ForceMode::Force);
}

}  // namespace bl
