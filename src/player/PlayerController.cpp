/*
 * Runs the bird the player steers: vitals, walking and flying, attacks, feeding, animation, death
 * and revival. update handles timers, bars and the death check, then in play hunger, clips and
 * feeding; fixedUpdate moves the body by the joystick and lets BodyGuard correct the result. Fly
 * and Ground switch the mode, held in both playerType and isGround. The parts meet in shared
 * state: eatf and attackf hold off new actions until they run down, and animstate carries the clip
 * for playAnimation. awake must find the body before start binds the guard to it.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"
#include "platform/view/TrailRenderer.h"
#include "player/AttackTarget.h"
#include "player/FadeRed.h"
#include "player/PlayerTriggerCollider.h"
#include "player/fadeStats.h"

namespace bl {

namespace {

constexpr float kTurboMultiplier = 1.3f;
// At this vertical speed or faster downwards a grounded bird takes off; comeDown takes a quarter
// of it, -1, as the limit for no longer falling.
constexpr float kFallSpeed = -4.0f;
constexpr float kDownButtonHeight = -16.0f;
constexpr float kLowHealthPercent = 25.0f;
constexpr int kFlashes = 3;
constexpr float kFoodPerTick = 0.5f;
constexpr float kStarveDamage = 0.8f;
constexpr float kUnderAttackSeconds = 10.0f;
constexpr float kAdsSeconds = 180.0f;
// eatf and XPf lose this much a second, so their starting value of 2 lasts an eighth of a second.
constexpr float kEatDecay = 16.0f;
constexpr float kBiteApplies = 0.2f;
constexpr int kRunXP = 5;
// How fast and how far round the world's edge turns a bird back in.
constexpr float kEdgeTurn = 45;
// A cosine, about 46 degrees: a bird heading closer than that to the way back is left to steer
// itself.
constexpr float kHeadingIn = 0.7f;
// Food this close to the front sensor stays in reach while the sensor blinks.
constexpr float kEatReach = 1.3f;
// Feet this close above something solid stand on it.
constexpr float kStandingReach = 0.15f;

void showObject(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

bool shown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

int truncated(float v) { return static_cast<int>(v); }

float dot4(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace

PlayerController* PlayerController::Instance(Engine& engine) { return lazyInstance<PlayerController>(engine, "PlayerController"); }

// --- creation ------------------------------------------------------------------------------------

void PlayerController::awake() {
    Transform* b = body();
    if (b && stPos) {
        b->setPosition(stPos->position());
        b->setRotation(stPos->rotation());
    }
    jumptimer = 0.8f;
    // maxspeed keeps the starting runSpeed, because UpdateMovement overwrites runSpeed at every
    // step with a value built on it.
    maxspeed = runSpeed;
    if (trForward) trforlocalscale = trForward->localScale();
    animals.clear();
    for (GameObject* a : engine().findAllWithTag("Animal")) animals.emplace_back(a);
    gm = getComponent<GameManager>();
    GameObject* model = engine().find("PigeonVer1.1");
    anim = model ? model->getComponent<Animation>() : nullptr;
    // Has to come before setGravity, which does nothing until rbpl is found.
    findBodies();
    setGravity(true);
    animstate = 0;
    eattimer = 2;
    XPtimer = 2;
    attacktimer = 0.8f;
    if (GameManager* m = manager()) m->LoadPlayerData();
    // Filled after LoadPlayerData, so that any maxima the load sets are the ones used.
    healthCurrent = healthMax;
    energyCurrent = energyMax;
    foodCurrent = foodMax;
    if (GameManager* m = manager(); m && m->playerInfo.PLEVEL <= 1) m->playerInfo.PLEVEL = 1;
    trialRender = player ? player->getComponent<TrailRenderer>() : nullptr;
    GameObject* pl = manager() ? manager()->PL.get() : nullptr;
    rigidbody_GM_PL = pl ? pl->getComponent<Rigidbody>() : nullptr;
}

void PlayerController::start() {
    SavedValues& saved = engine().savedValues();
    energyForMove = saved.hasKey("energyForMove") ? saved.getFloat("energyForMove", 100) : 100;
    isStartAds = true;
    isGround = true;
    // countDamageBoost returns Damage to this value when speedTimer runs out.
    defaultDamage = Damage;
    timeLeftt = timeLeft;
    runSpeed_multiplier = baseRunMultiplier();
    // BodyGuard casts its rays from this far above the feet; half the capsule's height puts them
    // at the body's middle, and 0.45 serves a bird without a capsule.
    float halfHeight = 0.45f;
    if (auto* capsule = player ? player->getComponent<CapsuleCollider>() : nullptr) halfHeight = capsule->height / 2;
    guard_.bind(engine(), rbpl.get(), halfHeight);
    guard_.edgeMargin = worldEdgeMargin;
    guard_.ceiling = flightCeiling;
}

// --- each frame ----------------------------------------------------------------------------------

void PlayerController::update() {
    countAttackTime();
    countAdsTime();
    checkFalling();
    countTurbo();
    showDownButton();
    flashLowHealth();
    checkDeath();
    countDamageBoost();
    fillBars();
    clampVitals();
    // The steps above run even outside play. Below, AnimUpdate has to come before AnimalEvents,
    // which reads the eatf and XPf it has just lowered.
    if (!inPlay()) return;
    UpdateStats();
    AnimUpdate();
    AnimalEvents();
}

void PlayerController::countAttackTime() {
    // isAttack lasts until attackTimer has counted ten seconds of game time; a death within them
    // is titled as a killing unless the food ran out.
    if (!isAttack) return;
    attackTimer += engine().time().deltaTime;
    if (attackTimer >= kUnderAttackSeconds) {
        attackTimer = 0;
        isAttack = false;
    }
}

void PlayerController::countAdsTime() {
    if (!isStartAds) return;
    adsTimer += engine().time().deltaTime;
    if (adsTimer >= kAdsSeconds && attackTimer <= 0) {
        adsTimer = 0;
        attackTimer = 0;
    }
}

void PlayerController::checkFalling() {
    // A bird that chose to land keeps coming down instead of taking off again.
    if (playerType != PlayerType::Ground || landing_ || !fallingFast()) return;
    Fly();
    // The level motion carries on, while the vertical speed becomes a gentle sink of 0.5 so that
    // the take-off catches the bird.
    Vec3 v = bodyVelocity();
    setBodyVelocity({v.x, -0.5f, v.z});
}

void PlayerController::countTurbo() {
    if (!isTurbo) return;
    // Real time: a turbo keeps counting down through a pause.
    timeTurbo -= engine().time().unscaledDeltaTime;
    // The pass that finds the time used up still has to run through: it stops the trail, hides
    // TurboBottom and gives back the skill's multiplier.
    bool running = timeTurbo > 0;
    if (TrailRenderer* trail = trialRender.get()) trail->emitting = running;
    showObject(TurboBottom, running);
    if (running) {
        runSpeed_multiplier = kTurboMultiplier;
    } else {
        runSpeed_multiplier = baseRunMultiplier();
        isTurbo = false;
    }
}

void PlayerController::showDownButton() {
    Transform* b = body();
    if (!b) return;
    // At or below -16 the button appears for a flying bird only; for a walking one it stays as it
    // was.
    if (b->position().y > kDownButtonHeight) showObject(btnDown, false);
    else if (playerType == PlayerType::Bird) showObject(btnDown, true);
}

void PlayerController::flashLowHealth() {
    // At 25 percent or less, each drop below the last whole number seen flashes the bar. With
    // healthMax 100 and hpCheck 25, health 24.8 flashes and sets hpCheck to 24; 24.5 does nothing;
    // 23.9 flashes again. A drop of several points at once gives one flash sequence.
    float p = healthCurrent * 100 / healthMax;
    if (p > kLowHealthPercent) {
        hpCheck = truncated(healthCurrent);
    } else if (healthCurrent < static_cast<float>(hpCheck)) {
        if (fadeStats* flash = inHp.get()) flash->sas = kFlashes;
        hpCheck = truncated(healthCurrent);
    }
}

void PlayerController::checkDeath() {
    // oneDeath makes Lose run once for each death; death() clears it when the revival ends.
    if (healthCurrent > 0 || oneDeath) return;
    oneDeath = true;
    // The one state that playAnimation still acts on at zero health.
    animstate = 12;
    if (Text* title = textLoseTitle.get()) title->text = loseTitle(foodCurrent <= 0, isAttack);
    if (GameManager* m = manager()) m->Lose();
}

const char* PlayerController::loseTitle(bool starved, bool bitten) {
    // Starving outranks a bite: a bird without food reads as starved even while isAttack is set.
    if (starved) return "YOU STARVED";
    if (bitten) return "YOU WERE KILLED";
    return "YOU CRASHED";
}

void PlayerController::countDamageBoost() {
    if (speedTimer > 0) {
        speedTimer -= engine().time().deltaTime;
    } else {
        speedTimer = 0;
        // Without a running boost this happens every frame, so a lasting change of damage has to
        // go into defaultDamage as well.
        Damage = defaultDamage;
    }
}

void PlayerController::fillBars() {
    // The bars take shares from 0 to 1, so the three maxima must not be zero.
    if (Image* bar = barHealth.get()) bar->fillAmount = healthCurrent / healthMax;
    if (Image* bar = barEnergy.get()) bar->fillAmount = energyCurrent / energyMax;
    if (Image* bar = barFood.get()) bar->fillAmount = foodCurrent / foodMax;
}

void PlayerController::clampVitals() {
    // Only the upper ends are cut here, since bites add without a limit; countFood and loseEnergy
    // keep food and energy from staying below zero.
    healthCurrent = std::min(healthCurrent, healthMax);
    energyCurrent = std::min(energyCurrent, energyMax);
    foodCurrent = std::min(foodCurrent, foodMax);
}

void PlayerController::UpdateStatsNow() { UpdateStats(); }

void PlayerController::UpdateStats() {
    pulseSensor();
    countFood();
    if (Text* label = counterLEVEL.get(); label && manager())
        label->text = std::to_string(manager()->playerInfo.PLEVEL);
}

void PlayerController::pulseSensor() {
    Transform* sensor = trForward.get();
    // Restoring the scale first on each call ends the flattening made by the call before.
    if (sensor) sensor->setLocalScale(trforlocalscale);
    trft += engine().time().deltaTime;
    if (trft <= 1) return;
    trft = 0;
    // Flattened for one frame so that the sensor hears its contacts anew.
    if (sensor) sensor->setLocalScale({trforlocalscale.x, trforlocalscale.y, 0.01f});
}

void PlayerController::countFood() {
    t += engine().time().deltaTime;
    // Ticks about once a second and takes half a point, so 100 food lasts some 200 seconds. From
    // the tick that empties it on, each tick costs 0.8 health and food is held at zero.
    if (t <= 1) return;
    t = 0;
    foodCurrent -= kFoodPerTick;
    if (foodCurrent > 0) return;
    healthCurrent -= kStarveDamage;
    if (fadeStats* flash = inFd.get()) flash->sas = kFlashes;
    if (GameObject* red = engine().find("FadeRed"))
        if (auto* fade = red->getComponent<FadeRed>()) fade->StartFade();
    foodCurrent = 0;
}

// --- death, revival, winning ---------------------------------------------------------------------

void PlayerController::NewLife() { startRoutine(death()); }

Routine PlayerController::death() {
    co_await WaitSeconds{0.001f};
    SoundPlay("soundRespawn");
    if (GameObject* overlay = FadeDeath.get()) {
        // Switched back on: the end of the last revival switched the image off.
        if (auto* image = overlay->getComponent<Image>()) image->setEnabled(true);
        if (auto* fade = overlay->getComponent<FadeRed>()) fade->StartFade();
    }
    co_await WaitSeconds{0.1f};
    // Health has to be full before oneDeath is cleared below, or checkDeath would end the game
    // again at once.
    healthCurrent = healthMax;
    energyCurrent = energyMax;
    foodCurrent = foodMax;
    if (GameManager* shared = GameManager::Instance(engine())) {
        showObject(shared->screenGame, true);
        shared->gameState = GameManager::GameState::Play;
    }
    if (GameManager* m = manager()) showObject(m->screenLose, false);
    engine().setTimeScale(1);
    co_await WaitSeconds{3.5f};
    if (GameObject* overlay = FadeDeath.get())
        if (auto* image = overlay->getComponent<Image>()) image->setEnabled(false);
    // Until this point checkDeath ignores zero health, so a bird that runs out again during the
    // 3.5 seconds loses only when they are over.
    oneDeath = false;
}

void PlayerController::WINWIN() {
    SoundPlay("soundWin");
    if (GameObject* menu = engine().find("GameMenu")) menu->setActive(false);
    if (GameManager* m = manager()) m->Win();
}

void PlayerController::AddGold() {
    isNonFood = true;
    GameManager* m = manager();
    // Pays for the kind of food swallowed last, as noted by swallow in isDew or isNektar. Clearing
    // the flag with the payment makes a second call pay nothing.
    auto pay = [&](bool& flag, int coins) {
        if (!flag) return;
        if (m) m->playerInfo.addCoins(coins);
        flag = false;
        SoundPlay("soundLvl");
        if (m) showObject(m->bntGold, false);
    };
    pay(isDew, 50);
    pay(isNektar, 75);
}

int PlayerController::GetPLEVEL() const {
    GameManager* m = manager();
    return m ? m->playerInfo.PLEVEL : 0;
}

void PlayerController::SetPLEVEL(int x) {
    if (GameManager* m = manager()) m->playerInfo.PLEVEL = x;
}

void PlayerController::Loading() {
    if (Image* fader = FaderImage.get()) fader->raycastTarget = true;
    times += 0.001f;
}

void PlayerController::SoundPlay(std::string s) {
    // Sounds are scene objects found by name; an unknown name or an object without an AudioSource
    // stays silent.
    if (GameObject* o = engine().find(s))
        if (auto* source = o->getComponent<AudioSource>()) source->play();
}

// --- modes ---------------------------------------------------------------------------------------

float PlayerController::baseRunMultiplier() const {
    // Skill level 0 gives 0.7, level 9 gives 1.0 and level 18 gives 1.3, which equals the turbo.
    return static_cast<float>(engine().savedValues().getInt("Skill_1_lvl", 0)) / 30 + 0.7f;
}

bool PlayerController::inPlay() const {
    GameManager* m = manager();
    return m && m->gameState == GameManager::GameState::Play;
}

// Null without a player, so callers check it before moving anything.
Transform* PlayerController::body() const { return player ? &player->transform() : nullptr; }

void PlayerController::Fly() {
    // playerType and isGround have to change together: this class goes by the first, while
    // FlyTrigger and DamageCol read the second.
    playerType = PlayerType::Bird;
    // Should a turbo be running, countTurbo puts its multiplier back on the next frame.
    runSpeed_multiplier = baseRunMultiplier();
    animstate = 9;
    showObject(btnTurbo, true);
    showObject(btnFly, false);
    isGround = false;
}

void PlayerController::Ground() {
    playerType = PlayerType::Ground;
    animstate = 13;
    runSpeed_multiplier = baseRunMultiplier();
    isGround = true;
    showObject(btnTurbo, false);
    if (Transform* b = body()) {
        // Pitch and roll are levelled and only the heading stays. A bird still above the ground
        // then counts as landing until comeDown finds it standing.
        b->setEulerAngles({0, b->eulerAngles().y, 0});
        landing_ = !guard_.grounded(b->position(), kStandingReach);
    }
}

void PlayerController::PlayerTurbo() {
    // Needs 15 energy but spends 10, so a turbo leaves at least 5.
    if (playerType != PlayerType::Bird || isTurbo || energyCurrent < 15) return;
    energyCurrent -= 10;
    timeTurbo = timeTurboMax;
    isTurbo = true;
}

// --- movement, each physics step -----------------------------------------------------------------

void PlayerController::fixedUpdate() {
    // The guard follows the movement, and runs outside play too, because the physics can still
    // move the body then.
    if (inPlay()) UpdateMovement();
    if (Transform* b = body()) keepInWorld(*b);
}

// Guards whatever moved the body since the last step: this step's flight or walk, and the
// physics' own fall in the last simulation.
void PlayerController::keepInWorld(Transform& b) {
    // The first step has no earlier safe place, so it guards from where the body is now.
    Vec3 from = guarded_ ? lastSafe_ : b.position();
    // Measured before guard moves the body, since a slide or a lift onto the terrain would hide
    // the descent.
    bool descending = b.position().y < from.y - 1e-4f;
    BodyGuard::Contact contact = guard_.guard(b, from);
    if (contact.met) {
        // The body stops against what it met instead of pressing on into it.
        Vec3 v = bodyVelocity();
        // Only the part of the velocity that runs into the surface is removed: with normal (0, 1,
        // 0), a velocity of (3, -4, 0) gives -4 here and leaves (3, 0, 0).
        float into = dot(v, contact.normal);
        if (into < 0) setBodyVelocity(v - contact.normal * into);
    }
    // A flying bird that comes down onto the ground lands on it; flying level or climbing
    // along a slope it skims over it.
    if (playerType == PlayerType::Bird && contact.ground && descending && inPlay()) Ground();
    // Comes after Ground, which may just have started a landing, and before limitFall, which works
    // on the velocity left here.
    comeDown(b, contact);
    if (Rigidbody* rb = rbpl.get()) guard_.limitFall(b, *rb, engine().time().deltaTime);
    // The next guard starts from the corrected place and so covers everything that moves the body
    // in between.
    lastSafe_ = b.position();
    guarded_ = true;
}

void PlayerController::comeDown(Transform& b, const BodyGuard::Contact& contact) {
    if (!landing_) return;
    // Taking off again calls the landing off.
    if (playerType != PlayerType::Ground) {
        landing_ = false;
        return;
    }
    Vec3 v = bodyVelocity();
    if (v.y < -landingSpeed) setBodyVelocity({v.x, -landingSpeed, v.z});
    // Down means standing: on the ground and no longer falling.
    if ((contact.ground || guard_.grounded(b.position(), kStandingReach)) && bodyVelocity().y > kFallSpeed / 4)
        landing_ = false;
}

void PlayerController::UpdateMovement() {
    GameManager* m = manager();
    if (!m) return;
    float step = engine().time().deltaTime;
    // With energyForMove 100, a multiplier of 0.7 adds 3.5 to maxspeed and the turbo's 1.3 adds
    // 6.5.
    runSpeed = maxspeed + energyForMove * runSpeed_multiplier / 20;
    RotatePlayer();
    RotatePlayer();
    MovePlayer();
    Vec2 joy = m->JoyPos;
    bool bird = playerType == PlayerType::Bird;
    // Has to follow RotatePlayer, which sets the walking state 5 for a level stick on the ground;
    // with the stick untouched that becomes the idle state 0.
    if (joy.x == 0 && joy.y == 0 && eatf == 0) animstate = bird ? 8 : 0;
    tenergy += step;
    refillOrDrainEnergy();
    showObject(btnFly, !bird);
}

void PlayerController::refillOrDrainEnergy() {
    Vec2 joy = manager()->JoyPos;
    bool bird = playerType == PlayerType::Bird;
    if (joy.x == 0 && joy.y == 0) {
        // Energy refills only while the stick is left alone.
        if (tenergy <= 0.15f) return;
        tenergy = 0;
        // Rest on the ground refills six times as fast as gliding.
        energyCurrent += bird ? 0.05f : 0.3f;
        if (energyCurrent >= energyMax) energyCurrent = energyMax;
        return;
    }
    if (joy.y == 0.5f || tenergy <= 1) return;
    tenergy = 0;
    // Only flight costs energy; on the ground the timer just starts over.
    if (bird) energyCurrent -= 0.5f;
    if (energyCurrent <= 0) energyCurrent = 0;
}

void PlayerController::RotatePlayer() {
    GameManager* m = manager();
    Transform* b = body();
    if (!m || !b) return;
    float step = engine().time().deltaTime;
    Vec2 joy = m->JoyPos;
    bool bird = playerType == PlayerType::Bird;
    // A bite or an attack keeps its own clip.
    if (eatf == 0 && attackf == 0 && std::abs(joy.y) < 0.1f) animstate = bird ? 8 : 5;
    if (bird) {
        turnInFlight(*b, step, joy);
    } else {
        b->rotate({0, step * joy.x * turnSpeed * 60, 0}, Space::Self);
    }
}

// Degrees a second that turn a bird flying out near the world's edge back in.
float PlayerController::turnBack(const Transform& b) const {
    Vec3 back = guard_.wayBack(b.position());
    // wayBack gives zero well inside the world, where the edge adds no turn.
    if (back == Vec3{}) return 0;
    float h = heading_ * kDegToRad;
    Vec3 f{std::sin(h), 0, std::cos(h)};
    if (dot(f, back) > kHeadingIn) return 0;
    // The sign picks the shorter way round. Heading 0 faces +z, so with the way back along +x this
    // is 1 and the heading grows towards 90. Facing straight out gives about 0 and still turns, so
    // the bird cannot hang there.
    float side = f.z * back.x - f.x * back.z;
    return side >= 0 ? kEdgeTurn : -kEdgeTurn;
}

void PlayerController::turnInFlight(Transform& b, float step, Vec2 joy) {
    // Angles read back from a rotation keep the pitch within a quarter turn; the bird keeps its
    // own, unless something else turned the body since this last did.
    if (!ownAngles_ || std::abs(dot4(b.rotation(), written_)) < 0.99999f) {
        Vec3 e = b.eulerAngles();
        pitch_ = e.x;
        heading_ = e.y;
        ownAngles_ = true;
    }
    // The roll eases 6 percent of the way to its target on each call: with joy.x at 1 the target
    // is -55, and from level the first call gives -3.3.
    rotz = rotz + (joy.x * -55 - rotz) * 0.06f;
    heading_ += step * turnBack(b);
    pitch_ = std::fmod(pitch_ + step * joy.y * 0.5f * -20, 360.0f);
    heading_ = std::fmod(heading_ + step * joy.x * turnSpeed * 60, 360.0f);
    b.setEulerAngles({pitch_, heading_, rotz});
    // Kept for comparison on the next call: if something such as Ground has turned the body by
    // then, the angles are read from it again.
    written_ = b.rotation();
}

void PlayerController::MovePlayer() {
    GameManager* m = manager();
    if (!m || !body()) return;
    float step = engine().time().deltaTime;
    // Taken from this component's own transform but applied in the body's space, so it means the
    // bird's forward as long as this object itself is not turned.
    Vec3 forward = transform().forward();
    if (playerType == PlayerType::Bird) moveFlying(step, forward);
    else if (eatf == 0 && attackf == 0) moveWalking(step, forward);
}

void PlayerController::moveFlying(float step, Vec3 forward) {
    Transform& b = *body();
    float y = manager()->JoyPos.y;
    setGravity(false);
    if (GameObject* front = engine().find("trforward")) PTC = front->getComponent<PlayerTriggerCollider>();
    // The bird always flies forward.
    b.translate(forward * runSpeed * step, Space::Self);
    // The glide above goes on through a bite or an attack; climbing, diving and their clips wait.
    if (eatf != 0 || attackf != 0) return;
    if (y > 0.8f) animstate = 6;
    if (y > 0) {
        // Full stick climbs at 0.8 of runSpeed and, with the next line, flies a fifth faster
        // forward.
        b.translate(Vec3::up() * runSpeed * 0.8f * step * y, Space::Self);
        b.translate(forward * runSpeed * step * y * 0.2f, Space::Self);
    } else if (y < -0.2f) {
        animstate = 10;
        // Starting at -0.2 leaves a dead zone for a slightly lowered stick. At runSpeed 10 a full
        // dive sinks 9 a second here, and the velocity set below adds 1.7.
        b.translate(-Vec3::up() * runSpeed * 0.9f * step * -y, Space::Self);
        Vec3 v = bodyVelocity();
        setBodyVelocity({v.x, runSpeed * -0.17f, v.z});
        b.translate(forward * runSpeed * step * -y * 0.2f, Space::Self);
    }
}

void PlayerController::moveWalking(float step, Vec3 forward) {
    GameManager* m = manager();
    float y = m->JoyPos.y;
    // vel is this step's displacement, already multiplied by the step time, not a speed.
    vel = Vec3::zero();
    setGravity(true);
    if (y > 0.8f) {
        animstate = 1;
        vel += forward * runSpeed * step * y * speedFocus;
    } else if (y > 0 && y < 0.8f) {
        animstate = 2;
        // A gentle push is slowed twice, by y and by 1.5: at 0.6 the bird walks at 0.4 of full
        // speed.
        vel += forward * runSpeed * step * y * speedFocus / 1.5f;
    } else if (y < 0) {
        animstate = 5;
        // Backwards at a third of the speed.
        vel += forward * runSpeed * step * y / 3 * speedFocus;
    }
    // Walking earns five XP for about every second; standing still keeps the part counted so far.
    if (vel != Vec3::zero()) XPforRun += step;
    if (XPforRun > 1) {
        XPforRun = 0;
        m->playerInfo.XP += kRunXP;
    }
    body()->translate(vel, Space::Self);
}

// --- animation -----------------------------------------------------------------------------------

void PlayerController::AnimUpdate() {
    float dt = engine().time().deltaTime;
    // The timers stop at exactly zero because the actions and the movement compare eatf and
    // attackf with 0.
    eatf = std::max(0.0f, eatf - dt * kEatDecay);
    XPf = std::max(0.0f, XPf - dt * kEatDecay);
    attackf -= dt;
    // While its timer runs, an attack's clip replaces whatever the movement chose; attackfBack is
    // checked later and so wins over attackf.
    if (attackf < 0) attackf = 0;
    else animstate = 4;
    attackfBack -= dt;
    if (attackfBack < 0) attackfBack = 0;
    else animstate = 6;
    // Reset first, so that a clip played faster does not pass its speed on to the next one.
    if (Animation* a = anim.get()) a->setAllSpeeds(1);
    playAnimation();
}

void PlayerController::playAnimation() {
    Animation* a = anim.get();
    if (!a) return;
    // A clip already playing carries on instead of restarting every frame.
    auto play = [a](const char* clip) {
        if (!(a->isPlaying(clip) && a->current() == clip)) a->play(clip);
    };
    auto fade = [a](const char* clip) { a->crossFade(clip); };
    // A dead bird plays its fall and nothing else, whatever state a later step writes.
    if (healthCurrent <= 0) {
        if (animstate == 12) {
            play("Down");
            a->setAllSpeeds(2);
        }
        return;
    }
    // A number without a case leaves the running clip alone; 12 is one, as it counts only in the
    // dead branch above.
    switch (animstate) {
        case 0: fade("Idle"); break;
        case 1: fade("WalkFoward"); a->setAllSpeeds(2); break;
        case 2: fade("WalkFoward"); break;
        case 3: play("Eat"); break;
        case 4: fade("Hop"); break;
        case 5: play("WalkFoward"); break;
        case 6: fade("Flap2"); a->setAllSpeeds(3); break;
        case 8: play("Flap2"); a->setAllSpeeds(1.5f); break;
        case 9: play("Soar"); break;
        case 10: fade("Flap1"); break;
        case 13: play("Landing"); a->setAllSpeeds(1.5f); break;
        default: break;
    }
}

// --- attacks and feeding -------------------------------------------------------------------------

void PlayerController::fillVitals(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier) {
    // Sets the sizes and fills them, so a call in the middle of a game also heals and feeds the
    // bird fully.
    healthMax = healthMaximum;
    healthCurrent = healthMax;
    foodMax = foodMaximum;
    foodCurrent = foodMax;
    energyMax = energyMaximum;
    energyCurrent = energyMax;
    dmg_multiplier = dmgMultiplier;
}

void PlayerController::offerContinue(int price) {
    scoresTotem = price;
    if (Text* label = textTotem.get()) label->text = "CONTINUE FOR " + std::to_string(price) + " COINS";
}

void PlayerController::loseEnergy(float cost) { energyCurrent = std::max(0.0f, energyCurrent - cost); }

void PlayerController::hitBot(PlayerTriggerCollider* sensor, float damage) {
    // With no Animal at the sensor the attack hurts nothing and makes no punch sound, though the
    // caller has already paid its energy.
    if (!sensor || sensor->coltag != "Animal") return;
    if (GameObject* o = sensor->colobj.get())
        if (auto* target = o->getComponent<AttackTarget>()) target->takeDamage(damage);
    SoundPlay("soundPunch");
}

void PlayerController::PlayerAttack() {
    // There is no minimum of energy: loseEnergy stops at zero, so a tired bird can still peck.
    if (playerType != PlayerType::Ground || eatf != 0 || attackf != 0) return;
    SoundPlay("soundPlayerAttack");
    attackf = attacktimer;
    loseEnergy(5);
    hitBot(PTC.get(), dmg_multiplier * static_cast<float>(Damage));
    animstate = 4;
}

void PlayerController::SpellSwipe() {
    if (energyCurrent < 45 || eatf != 0 || attackf != 0) return;
    SoundPlay("soundPlayerAttack");
    attackf = attacktimer;
    loseEnergy(45);
    // Twice the damage of a peck: with Damage 10 and dmg_multiplier 1.5 it deals 30 against 15.
    hitBot(PTC.get(), dmg_multiplier * 2 * static_cast<float>(Damage));
    animstate = 4;
    // The lunge replaces the whole velocity, any fall included.
    if (Transform* b = body()) setBodyVelocity(b->forward() * attackSpeed);
}

void PlayerController::SpellBeckAttack() {
    if (eatf != 0 || attackf != 0 || energyCurrent < 25) return;
    SoundPlay("soundPlayerAttack");
    // A timer of its own, which AnimUpdate turns into state 6.
    attackfBack = attacktimer;
    loseEnergy(25);
    hitBot(PTCBack.get(), dmg_multiplier * 2 * static_cast<float>(Damage));
    animstate = 6;
}

void PlayerController::SpellHeal() {
    if (energyCurrent < 80) return;
    // Gives half of healthMax but no more than fits: with healthMax 200, health 150 ends at 200,
    // not 250.
    healthCurrent = std::min(healthCurrent + healthMax * 0.5f, healthMax);
    loseEnergy(80);
}

void PlayerController::PlayerFood() {
    // AnimalEvents shows the button only when a grounded bird has food in front, so its visibility
    // serves as the test for food.
    if (!shown(btnFood) || eatf != 0 || attackf != 0) return;
    animstate = 3;
    eatf = eattimer;
    EatMission(engine()).raise(TaskType::Eat, 1);
}

// The sensor forgets food for a frame whenever its pulse or a step breaks the contact; food that
// is still right in front of the bird stays remembered, so the eat button does not flicker.
void PlayerController::keepFoodInReach(PlayerTriggerCollider& front) {
    bool remembered = (front.coltag == "food" || front.coltag == "Nektar") && front.colobj;
    if (remembered) {
        foodInReach_ = front.colobj.get();
        return;
    }
    GameObject* food = foodInReach_.get();
    if (food && food->activeInHierarchy() && distance(food->transform().position(), front.transform().position()) <= kEatReach) {
        front.colobj = food;
        front.coltag = food->tag();
        return;
    }
    foodInReach_ = nullptr;
}

void PlayerController::AnimalEvents() {
    PlayerTriggerCollider* front = PTC.get();
    // Comes first, so that food from an earlier bite is gone before the sensor is asked for more.
    swallow(front);
    if (front) keepFoodInReach(*front);
    bool food = front && (front->coltag == "food" || front->coltag == "Nektar") && front->colobj;
    if (!food) {
        if (front) enableSensorBox(*front);
        showObject(btnFood, false);
        return;
    }
    if (playerType != PlayerType::Ground) return;
    showObject(btnFood, true);
    ColliderCheck = true;
    // PlayerFood sets eatf to 2, and the bite applies while it is still above 0.2. applyBite then
    // zeroes it, so one press gives one bite.
    if (eatf <= kBiteApplies) return;
    EatfCheck = true;
    if (front->coltag == "food") applyBite(2, 3, 3, 10);
    // After a food bite coltag has been cleared, so this second test fails and no two bites apply
    // at once.
    if (front->coltag == "Nektar") applyBite(15, 15, 6, 0);
}

void PlayerController::applyBite(float food, float health, float energy, int coins) {
    // The sums may pass the maxima until clampVitals cuts them on the next frame.
    foodCurrent += food;
    healthCurrent += health;
    energyCurrent += energy;
    if (GameManager* m = manager()) m->playerInfo.addCoins(coins);
    currentEat += 1;
    DestroyCheck = true;
    SoundPlay("soundEat");
    eatf = 0;
    if (PlayerTriggerCollider* front = PTC.get()) {
        // eaten_ holds the food for swallow, while clearing the sensor and foodInReach_ keeps it
        // from being offered again.
        eaten_ = front->colobj;
        front->colobj = nullptr;
        front->coltag.clear();
    }
    foodInReach_ = nullptr;
    // The food is swallowed by the check of a later frame: a patch gives one bite.
    XPf = XPtimer;
}

void PlayerController::swallow(PlayerTriggerCollider* front) {
    // XPf marks a bite waiting to be swallowed: applyBite sets it to 2, AnimUpdate takes about
    // 0.27 off at 60 frames a second, and the remaining 1.73 passes here on the next frame.
    if (XPf <= kBiteApplies) return;
    XPf = 0;
    GameObject* food = eaten_.get();
    eaten_ = nullptr;
    if (!food) return;
    // The kind is noted before the object is destroyed, for AddGold to pay by later.
    isDew = food->compareTag("food");
    isNektar = food->compareTag("Nektar");
    engine().destroy(*food);
    isNonFood = false;
    SoundPlay("soundEat");
    showObject(btnFood, false);
    if (front) enableSensorBox(*front);
}

// --- the body ------------------------------------------------------------------------------------

void PlayerController::findBodies() { rbpl = player ? player->getComponent<Rigidbody>() : nullptr; }

bool PlayerController::fallingFast() const {
    // Tests rigidbody_GM_PL, while the helpers below work on rbpl; without that body the bird
    // never counts as falling.
    Rigidbody* rb = rigidbody_GM_PL.get();
    return rb && rb->velocity().y <= kFallSpeed;
}

Vec3 PlayerController::bodyVelocity() const {
    Rigidbody* rb = rbpl.get();
    // Zero stands in for a missing body, so callers can calculate without a check; setBodyVelocity
    // then does nothing.
    return rb ? rb->velocity() : Vec3{};
}

void PlayerController::setBodyVelocity(Vec3 v) {
    if (Rigidbody* rb = rbpl.get()) rb->setVelocity(v);
}

void PlayerController::setGravity(bool on) {
    if (Rigidbody* rb = rbpl.get()) rb->useGravity = on;
}

void PlayerController::enableSensorBox(PlayerTriggerCollider& sensor) {
    if (auto* box = sensor.getComponent<BoxCollider>()) box->setEnabled(true);
}

}  // namespace bl
