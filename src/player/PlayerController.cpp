/*
 * Wires the bird's parts to the controller's fields, runs them in a fixed order each frame and
 * physics step, and passes button and content calls on to them. awake() finds the body, the model
 * and the game manager, and start() then readies the saved values and the flight. Timers, flight
 * and vitals run in every frame, while stats, animation, feeding and steering wait for the game to
 * be in play. A revival runs as a routine spread over several seconds, which refills the vitals,
 * clears the road and returns the game to play.
 */
#include "player/PlayerController.h"

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/terrain/Terrain.h"
#include "platform/ui/Widgets.h"
#include "player/BirdAnimation.h"
#include "player/BirdBody.h"
#include "player/BirdCombat.h"
#include "player/BirdFeeding.h"
#include "player/BirdFlight.h"
#include "player/BirdSteering.h"
#include "player/BirdVitals.h"
#include "player/BirdWorld.h"
#include "player/FadeRed.h"
#include "player/Roadside.h"

namespace bl {

namespace {

// Seconds adsTimer runs before it starts over.
constexpr float kAdsSeconds = 180.0f;
// Added to the terrain's height when a revived bird is moved: ground at 12 puts it at 12.3.
constexpr float kReviveAboveGround = 0.3f;

}  // namespace

// The parts of the bird, each handed the fields it works on, by name, and the parts it asks.
// A part may be handed one declared after it: it only keeps the reference.
struct PlayerController::Parts {
    // Combat is handed feeding before feeding is built, so combat's constructor must not call into
    // it.
    explicit Parts(PlayerController& c)
        : world(c),
          body(c.player),
          animation(c.animstate, c.anim),
          vitals({.health = c.healthCurrent,
                  .healthMax = c.healthMax,
                  .energy = c.energyCurrent,
                  .energyMax = c.energyMax,
                  .food = c.foodCurrent,
                  .foodMax = c.foodMax,
                  .bitten = c.isAttack,
                  .healthBar = c.barHealth,
                  .energyBar = c.barEnergy,
                  .foodBar = c.barFood,
                  .healthFlash = c.inHp,
                  .foodFlash = c.inFd,
                  .loseTitle = c.textLoseTitle},
                 world, animation),
          flight({.mode = c.playerType,
                  .isGround = c.isGround,
                  .runSpeedMultiplier = c.runSpeed_multiplier,
                  .isTurbo = c.isTurbo,
                  .timeTurbo = c.timeTurbo,
                  .timeTurboMax = c.timeTurboMax,
                  .landingSpeed = c.landingSpeed,
                  .worldEdgeMargin = c.worldEdgeMargin,
                  .flightCeiling = c.flightCeiling,
                  .btnFly = c.btnFly,
                  .btnTurbo = c.btnTurbo,
                  .btnGRND = c.btnGRND,
                  .btnDown = c.btnDown,
                  .turboBottom = c.TurboBottom},
                 world, body, animation, vitals),
          combat({.damage = c.Damage,
                  .defaultDamage = c.defaultDamage,
                  .boostLeft = c.speedTimer,
                  .dmgMultiplier = c.dmg_multiplier,
                  .attackSpeed = c.attackSpeed,
                  .front = c.PTC,
                  .back = c.PTCBack},
                 world, {.body = body, .animation = animation, .vitals = vitals, .flight = flight, .feeding = feeding}),
          feeding({.btnFood = c.btnFood,
                   .front = c.PTC,
                   .eaten = c.currentEat,
                   .isDew = c.isDew,
                   .isNektar = c.isNektar,
                   .isNonFood = c.isNonFood},
                  world, {.animation = animation, .vitals = vitals, .flight = flight, .combat = combat}),
          steering({.runSpeed = c.runSpeed,
                    .energyForMove = c.energyForMove,
                    .runSpeedMultiplier = c.runSpeed_multiplier,
                    .turnSpeed = c.turnSpeed,
                    .speedFocus = c.speedFocus,
                    .front = c.PTC,
                    .btnFly = c.btnFly,
                    .btnGRND = c.btnGRND},
                   world,
                   {.body = body,
                    .animation = animation,
                    .vitals = vitals,
                    .flight = flight,
                    .combat = combat,
                    .feeding = feeding}) {}

    // Members are built in this order, whatever the order of the initializer list, and destroyed
    // in reverse. World, body and animation come first because the later parts are handed them.
    BirdWorld world;
    BirdBody body;
    BirdAnimation animation;
    BirdVitals vitals;
    BirdFlight flight;
    BirdCombat combat;
    BirdFeeding feeding;
    BirdSteering steering;
};

// parts_ is declared after the public fields, so those already hold their defaults when the parts
// are built on them.
PlayerController::PlayerController() : parts_(std::make_unique<Parts>(*this)) {}

// Defined here because the header only declares Parts, and the unique_ptr needs the complete type
// to delete it.
PlayerController::~PlayerController() = default;

PlayerController* PlayerController::Instance(Engine& engine) { return lazyInstance<PlayerController>(engine, "PlayerController"); }

// --- creation ------------------------------------------------------------------------------------

void PlayerController::awake() {
    Parts& p = *parts_;
    Transform* b = body();
    // Without a body or a start point the bird stays where the scene put it.
    if (b && stPos) {
        b->setPosition(stPos->position());
        b->setRotation(stPos->rotation());
    }
    jumptimer = 0.8f;
    p.steering.awake();
    // Kept as the resting scale, which pulseSensor() restores after each flattening.
    if (trForward) sensorScale_ = trForward->localScale();
    animals.clear();
    for (GameObject* a : engine().findAllWithTag("Animal")) animals.emplace_back(a);
    // Must come before the manager() calls below, which read it back from the world part.
    p.world.setManager(getComponent<GameManager>());
    GameObject* model = engine().find("PigeonVer1.1");
    // Replaces any animation the content had set, with null when the model is not found.
    anim = model ? model->getComponent<Animation>() : nullptr;
    p.body.findRigidbody();
    p.body.setGravity(true);
    p.animation.setPose(BirdPose::Idle);
    // Loaded before the refill, since the loaded maxima arrive through fillVitals() and the refill
    // goes by them.
    if (GameManager* m = manager()) m->LoadPlayerData();
    p.vitals.refill();
    // A level of 0 or less becomes 1; a level of 5 stays 5.
    if (GameManager* m = manager(); m && m->playerInfo.PLEVEL <= 1) m->playerInfo.PLEVEL = 1;
    p.flight.findFallAndTrail();
}

void PlayerController::start() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    // The saved value, or 100 without one, replaces whatever the content gave the field.
    energyForMove = saved.hasKey("energyForMove") ? saved.getFloat("energyForMove", 100) : 100;
    isStartAds = true;
    isGround = true;
    defaultDamage = Damage;
    timeLeftt = timeLeft;
    parts_->flight.start();
}

// --- each frame and each physics step ------------------------------------------------------------

void PlayerController::update() {
    Parts& p = *parts_;
    p.vitals.countBite();
    countAdsTime();
    p.flight.update();
    p.vitals.update();
    p.combat.countBoost(engine().time().deltaTime);
    // The steps above run in every game state, so a damage boost is still counted there; those
    // below wait for play.
    if (!p.world.inPlay()) return;
    updateStats();
    AnimUpdate();
    // Comes after AnimUpdate(), so the check sees eat and attack timers already lowered for this
    // frame.
    p.feeding.check();
}

void PlayerController::fixedUpdate() {
    if (parts_->world.inPlay()) parts_->steering.step();
    // Outside the play test, so the body is held within the world even when steering rests, and
    // after steering, so it acts on this step's movement.
    if (Transform* b = body()) parts_->flight.keepInWorld(*b);
}

void PlayerController::AnimUpdate() {
    Parts& p = *parts_;
    float dt = engine().time().deltaTime;
    p.feeding.countDown(dt);
    p.combat.countDown(dt);
    p.animation.play(p.vitals.healthGone());
}

void PlayerController::countAdsTime() {
    if (!isStartAds) return;
    adsTimer += engine().time().deltaTime;
    // A bite in progress holds the restart back: if it is still counting at 180 seconds and ends
    // at 183, the timer goes to 0 at 183.
    if (adsTimer >= kAdsSeconds && parts_->vitals.bittenFor() <= 0) adsTimer = 0;
}

void PlayerController::updateStats() {
    pulseSensor();
    parts_->vitals.countFood();
    if (Text* label = counterLEVEL.get(); label && manager()) label->text = std::to_string(manager()->playerInfo.PLEVEL);
}

void PlayerController::pulseSensor() {
    Transform* sensor = trForward.get();
    // Undoes the flattening of an earlier call, so the flat scale lasts only until the next one.
    if (sensor) sensor->setLocalScale(sensorScale_);
    pulseClock_ += engine().time().deltaTime;
    // With frames of 0.25 seconds the fourth call reaches exactly 1 and returns; the fifth reaches
    // 1.25 and flattens. The clock then restarts from 0, dropping the extra 0.25.
    if (pulseClock_ <= 1) return;
    pulseClock_ = 0;
    // Flattened for one frame so that the sensor hears its contacts anew.
    if (sensor) sensor->setLocalScale({sensorScale_.x, sensorScale_.y, 0.01f});
}

// --- death and revival ---------------------------------------------------------------------------

Routine PlayerController::revive() {
    Engine& e = engine();
    co_await WaitSeconds{0.001f};
    SoundPlay("soundRespawn");
    if (GameObject* overlay = FadeDeath.get()) {
        // Switched back on: the end of the last revival switched the image off.
        if (auto* image = overlay->getComponent<Image>()) image->setEnabled(true);
        // Started 0.1 seconds before the refill and the move, so the overlay is already showing
        // when the bird changes place.
        if (auto* fade = overlay->getComponent<FadeRed>()) fade->StartFade();
    }
    co_await WaitSeconds{0.1f};
    parts_->vitals.refill();
    // Done before the state returns to Play, so steering resumes from the cleared spot.
    offTheRoad();
    if (GameManager* shared = GameManager::Instance(e)) {
        BirdWorld::show(shared->screenGame, true);
        shared->gameState = GameManager::GameState::Play;
    }
    // The lose screen comes from the manager awake() found on this object, the game screen from
    // the shared instance; either is skipped when null.
    if (GameManager* m = manager()) BirdWorld::show(m->screenLose, false);
    e.setTimeScale(1);
    co_await WaitSeconds{3.5f};
    // Fetched again rather than kept across the wait, as the overlay may have been removed in
    // those 3.5 seconds.
    if (GameObject* overlay = FadeDeath.get())
        if (auto* image = overlay->getComponent<Image>()) image->setEnabled(false);
    // Reported last, about 3.6 seconds after the routine began and 3.5 after play resumed.
    parts_->vitals.revived();
}

// Back in the same traffic, a bird lost to a car would be run over again at once.
void PlayerController::offTheRoad() {
    Transform* b = body();
    if (!b) return;
    Vec3 at = b->position();
    Vec3 clear = Roadside::clearOf(roads.get(), at);
    // An unchanged point means there is nothing to clear, so the bird keeps its height and
    // velocity.
    if (clear == at) return;
    // Without a terrain the height that clearOf() returned is used as it is.
    if (const Terrain* ground = engine().findObjectOfType<Terrain>())
        clear.y = ground->heightAt(clear.x, clear.z) + kReviveAboveGround;
    b->setPosition(clear);
    // Otherwise the speed from before the loss would carry the bird on from its new place.
    parts_->body.setVelocity({});
}

// --- the buttons and content calls ---------------------------------------------------------------

void PlayerController::UpdateStatsNow() { updateStats(); }
// Only starts the routine: the vitals are refilled about 0.1 seconds after this returns.
void PlayerController::NewLife() { startRoutine(revive()); }
void PlayerController::AddGold() { parts_->feeding.payGold(); }
// This and the calls below go straight to their part; the in-play test that guards steering in
// fixedUpdate() is not applied here.
void PlayerController::Fly() { parts_->flight.fly(); }
void PlayerController::Ground() { parts_->flight.land(); }
void PlayerController::PlayerTurbo() { parts_->flight.turbo(); }
void PlayerController::RotatePlayer() { parts_->steering.rotate(); }
void PlayerController::MovePlayer() { parts_->steering.move(); }
void PlayerController::PlayerAttack() { parts_->combat.peck(); }
void PlayerController::SpellSwipe() { parts_->combat.swipe(); }
void PlayerController::SpellBeckAttack() { parts_->combat.backAttack(); }
void PlayerController::SpellHeal() { parts_->combat.heal(); }
// The same check that update() makes each frame in play.
void PlayerController::AnimalEvents() { parts_->feeding.check(); }

void PlayerController::PlayerFood() {
    // Raised only when eat() reports true, so a press that starts no meal adds nothing to a
    // mission.
    if (parts_->feeding.eat()) EatMission(engine()).raise(TaskType::Eat, 1);
}

void PlayerController::hurt(float amount, HurtCause cause) { parts_->vitals.hurt(amount, cause); }
void PlayerController::heal(float amount) { parts_->vitals.heal(amount); }
void PlayerController::healFully() { parts_->vitals.healFully(); }
void PlayerController::gainEnergy(float amount) { parts_->vitals.gainEnergy(amount); }
void PlayerController::fillEnergy() { parts_->vitals.fillEnergy(); }
void PlayerController::fillFood() { parts_->vitals.fillFood(); }
HurtCause PlayerController::lastHurt() const { return parts_->vitals.lastHurt(); }

float PlayerController::eatfValue() const { return parts_->feeding.eatf(); }
float PlayerController::attackfValue() const { return parts_->combat.attackf(); }
float PlayerController::attackfBackValue() const { return parts_->combat.attackfBack(); }
float PlayerController::tenergyValue() const { return parts_->steering.tenergy(); }
float PlayerController::XPforRunValue() const { return parts_->steering.XPforRun(); }
float PlayerController::maxspeedValue() const { return parts_->steering.maxspeed(); }
float PlayerController::rotzValue() const { return parts_->steering.rotz(); }
bool PlayerController::oneDeathValue() const { return parts_->vitals.oneDeath(); }
int PlayerController::hpCheckValue() const { return parts_->vitals.hpCheck(); }
bool PlayerController::landingValue() const { return parts_->flight.landing(); }

void PlayerController::fillVitals(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier) {
    parts_->vitals.fill(healthMaximum, foodMaximum, energyMaximum);
    // Written straight to the field, which the combat part was handed when the parts were built.
    dmg_multiplier = dmgMultiplier;
}

void PlayerController::offerContinue(int price) {
    // Kept even when there is no label to show it. A price of 50 reads "CONTINUE FOR 50 COINS"; 0
    // or less reads as free.
    scoresTotem = price;
    if (Text* label = textTotem.get())
        label->text = price > 0 ? "CONTINUE FOR " + std::to_string(price) + " COINS" : "CONTINUE FOR FREE";
}

const char* PlayerController::loseTitle(HurtCause cause) { return BirdVitals::loseTitle(cause); }

void PlayerController::WINWIN() {
    SoundPlay("soundWin");
    // Hidden even when there is no manager to win the level.
    if (GameObject* menu = engine().find("GameMenu")) menu->setActive(false);
    if (GameManager* m = manager()) m->Win();
}

int PlayerController::GetPLEVEL() const {
    GameManager* m = manager();
    return m ? m->playerInfo.PLEVEL : 0;
}

void PlayerController::SetPLEVEL(int x) {
    // Stored as given, without the floor of 1 that awake() applies, and dropped when there is no
    // manager.
    if (GameManager* m = manager()) m->playerInfo.PLEVEL = x;
}

void PlayerController::SoundPlay(std::string s) { parts_->world.playSound(s); }

// Set in awake() from this object's own components, so it can be null and need not be what
// GameManager::Instance() returns.
GameManager* PlayerController::manager() const { return parts_->world.manager(); }

// Can be null, so callers test it before moving the bird.
Transform* PlayerController::body() const { return parts_->body.transform(); }

}  // namespace bl
