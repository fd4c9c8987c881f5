#include "player/BirdVitals.h"

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "player/FadeRed.h"
#include "player/PlayerController.h"
#include "player/Roadside.h"
#include "platform/terrain/Terrain.h"
#include "player/fadeStats.h"

namespace bl {

namespace {

constexpr float kLowHealthPercent = 25.0f;
constexpr int kFlashes = 3;
constexpr float kFoodPerTick = 0.5f;
constexpr float kStarveDamage = 0.8f;
constexpr float kUnderAttackSeconds = 10.0f;
constexpr float kAdsSeconds = 180.0f;
constexpr int kRunXP = 5;
constexpr float kReviveAboveGround = 0.3f;

int truncated(float v) { return static_cast<int>(v); }

// How each kind of hurt shows, and the lose screen's title when it was the last.
struct HurtLook {
    HurtCause cause;
    const char* sound;  // "" for none: a biting animal plays its own
    bool foodBarFlash;
    const char* title;
};
constexpr HurtLook kHurtLooks[] = {
    {HurtCause::None, "", false, "YOU CRASHED"},
    {HurtCause::Bite, "", false, "YOU WERE KILLED"},
    {HurtCause::Strike, "soundPunch", false, "YOU WERE KILLED"},
    {HurtCause::Starving, "", true, "YOU STARVED"},
    {HurtCause::Crash, "", false, "YOU CRASHED"},
    {HurtCause::Car, "soundPunch", false, "HIT BY A CAR"},
};

const HurtLook& lookOf(HurtCause cause) {
    for (const HurtLook& l : kHurtLooks)
        if (l.cause == cause) return l;
    return kHurtLooks[0];
}

}  // namespace

void BirdVitals::awake() {
    if (bird_.trForward) sensorScale_ = bird_.trForward->localScale();
}

void BirdVitals::countTimers() {
    countAttackTime();
    countAdsTime();
}

void BirdVitals::update() {
    flashLowHealth();
    checkDeath();
    countDamageBoost();
    fillBars();
    clampVitals();
}

void BirdVitals::countAttackTime() {
    if (!bird_.isAttack) return;
    attackTimer_ += bird_.engine().time().deltaTime;
    if (attackTimer_ >= kUnderAttackSeconds) {
        attackTimer_ = 0;
        bird_.isAttack = false;
    }
}

void BirdVitals::countAdsTime() {
    if (!bird_.isStartAds) return;
    bird_.adsTimer += bird_.engine().time().deltaTime;
    if (bird_.adsTimer >= kAdsSeconds && attackTimer_ <= 0) {
        bird_.adsTimer = 0;
        attackTimer_ = 0;
    }
}

void BirdVitals::flashLowHealth() {
    float health = bird_.healthCurrent;
    if (health * 100 / bird_.healthMax > kLowHealthPercent) {
        hpCheck_ = truncated(health);
    } else if (health < static_cast<float>(hpCheck_)) {
        if (fadeStats* flash = bird_.inHp.get()) flash->sas = kFlashes;
        hpCheck_ = truncated(health);
    }
}

void BirdVitals::checkDeath() {
    if (bird_.healthCurrent > 0 || oneDeath_) return;
    oneDeath_ = true;
    bird_.setPose(BirdPose::Down);
    if (Text* title = bird_.textLoseTitle.get()) title->text = loseTitle(lastHurt_);
    if (GameManager* m = bird_.manager()) m->Lose();
}

const char* BirdVitals::loseTitle(HurtCause cause) { return lookOf(cause).title; }

void BirdVitals::hurt(float amount, HurtCause cause) {
    bird_.healthCurrent -= amount;
    lastHurt_ = cause;
    const HurtLook& look = lookOf(cause);
    if (look.foodBarFlash)
        if (fadeStats* flash = bird_.inFd.get()) flash->sas = kFlashes;
    FadeRed::flashScreen(bird_.engine());
    if (*look.sound) bird_.SoundPlay(look.sound);
}

void BirdVitals::heal(float amount) { bird_.healthCurrent = std::min(bird_.healthCurrent + amount, bird_.healthMax); }

void BirdVitals::healFully() { bird_.healthCurrent = bird_.healthMax; }

void BirdVitals::countDamageBoost() {
    if (bird_.speedTimer > 0) {
        bird_.speedTimer -= bird_.engine().time().deltaTime;
    } else {
        bird_.speedTimer = 0;
        bird_.Damage = bird_.defaultDamage;
    }
}

void BirdVitals::fillBars() {
    if (Image* bar = bird_.barHealth.get()) bar->fillAmount = bird_.healthCurrent / bird_.healthMax;
    if (Image* bar = bird_.barEnergy.get()) bar->fillAmount = bird_.energyCurrent / bird_.energyMax;
    if (Image* bar = bird_.barFood.get()) bar->fillAmount = bird_.foodCurrent / bird_.foodMax;
}

void BirdVitals::clampVitals() {
    bird_.healthCurrent = std::min(bird_.healthCurrent, bird_.healthMax);
    bird_.energyCurrent = std::min(bird_.energyCurrent, bird_.energyMax);
    bird_.foodCurrent = std::min(bird_.foodCurrent, bird_.foodMax);
}

void BirdVitals::updateStats() {
    pulseSensor();
    countFood();
    if (Text* label = bird_.counterLEVEL.get(); label && bird_.manager())
        label->text = std::to_string(bird_.manager()->playerInfo.PLEVEL);
}

void BirdVitals::pulseSensor() {
    Transform* sensor = bird_.trForward.get();
    if (sensor) sensor->setLocalScale(sensorScale_);
    pulseClock_ += bird_.engine().time().deltaTime;
    if (pulseClock_ <= 1) return;
    pulseClock_ = 0;
    // Flattened for one frame so that the sensor hears its contacts anew.
    if (sensor) sensor->setLocalScale({sensorScale_.x, sensorScale_.y, 0.01f});
}

void BirdVitals::countFood() {
    foodClock_ += bird_.engine().time().deltaTime;
    if (foodClock_ <= 1) return;
    foodClock_ = 0;
    bird_.foodCurrent -= kFoodPerTick;
    if (bird_.foodCurrent > 0) return;
    hurt(kStarveDamage, HurtCause::Starving);
    bird_.foodCurrent = 0;
}

void BirdVitals::ran(float step, bool moved) {
    if (moved) XPforRun_ += step;
    if (XPforRun_ <= 1) return;
    XPforRun_ = 0;
    if (GameManager* m = bird_.manager()) m->playerInfo.addXP(kRunXP);
}

Routine BirdVitals::revive() {
    Engine& engine = bird_.engine();
    co_await WaitSeconds{0.001f};
    bird_.SoundPlay("soundRespawn");
    if (GameObject* overlay = bird_.FadeDeath.get()) {
        // Switched back on: the end of the last revival switched the image off.
        if (auto* image = overlay->getComponent<Image>()) image->setEnabled(true);
        if (auto* fade = overlay->getComponent<FadeRed>()) fade->StartFade();
    }
    co_await WaitSeconds{0.1f};
    refill();
    offTheRoad();
    if (GameManager* shared = GameManager::Instance(engine)) {
        PlayerController::show(shared->screenGame, true);
        shared->gameState = GameManager::GameState::Play;
    }
    if (GameManager* m = bird_.manager()) PlayerController::show(m->screenLose, false);
    engine.setTimeScale(1);
    co_await WaitSeconds{3.5f};
    if (GameObject* overlay = bird_.FadeDeath.get())
        if (auto* image = overlay->getComponent<Image>()) image->setEnabled(false);
    oneDeath_ = false;
}

// Back in the same traffic, a bird lost to a car would be run over again at once.
void BirdVitals::offTheRoad() {
    Transform* b = bird_.body();
    if (!b) return;
    Vec3 at = b->position();
    Vec3 clear = Roadside::clearOf(bird_.roads.get(), at);
    if (clear == at) return;
    if (const Terrain* ground = bird_.engine().findObjectOfType<Terrain>())
        clear.y = ground->heightAt(clear.x, clear.z) + kReviveAboveGround;
    b->setPosition(clear);
    bird_.flight_.setBodyVelocity({});
}

void BirdVitals::refill() {
    healFully();
    lastHurt_ = HurtCause::None;
    bird_.energyCurrent = bird_.energyMax;
    bird_.foodCurrent = bird_.foodMax;
}

void BirdVitals::fill(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier) {
    bird_.healthMax = healthMaximum;
    bird_.foodMax = foodMaximum;
    bird_.energyMax = energyMaximum;
    refill();
    bird_.dmg_multiplier = dmgMultiplier;
}

void BirdVitals::offerContinue(int price) {
    bird_.scoresTotem = price;
    if (Text* label = bird_.textTotem.get())
        label->text = price > 0 ? "CONTINUE FOR " + std::to_string(price) + " COINS" : "CONTINUE FOR FREE";
}

}  // namespace bl
