/*
 * Hurts, meals and timed ticks change the controller's health, energy and food at once, and the
 * per-frame update then reacts to the result. It flashes when low health falls further, declares
 * death once, sets the bars and last cuts each value down to its maximum. The cause stored by the
 * latest hurt links a blow to the title that the death check picks later.
 */
#include "player/BirdVitals.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/ui/Widgets.h"
#include "player/BirdAnimation.h"
#include "player/BirdWorld.h"
#include "player/FadeRed.h"
#include "player/fadeStats.h"

namespace bl {

namespace {

constexpr float kLowHealthPercent = 25.0f;
constexpr int kFlashes = 3;
constexpr float kFoodPerTick = 0.5f;
constexpr float kStarveDamage = 0.8f;
constexpr float kUnderAttackSeconds = 10.0f;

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

// A cause without a row of its own gets the first row's look.
const HurtLook& lookOf(HurtCause cause) {
    for (const HurtLook& l : kHurtLooks)
        if (l.cause == cause) return l;
    return kHurtLooks[0];
}

}  // namespace

// The time runs from when the flag was first seen set: setting it again during a bite does not
// restart the count.
void BirdVitals::countBite() {
    if (!f_.bitten) return;
    attackTimer_ += world_.deltaTime();
    if (attackTimer_ >= kUnderAttackSeconds) {
        attackTimer_ = 0;
        f_.bitten = false;
    }
}

void BirdVitals::update() {
    flashLowHealth();
    checkDeath();
    fillBars();
    clampVitals();
}

void BirdVitals::flashLowHealth() {
    float health = f_.health;
    // Above a quarter of the maximum, the mark just follows the health. Below, a flash needs a
    // drop under the last whole number: with a maximum of 100 and a mark of 25, 24.6 flashes and
    // sets 24, 24.2 does not, 23.9 does.
    if (health * 100 / f_.healthMax > kLowHealthPercent) {
        hpCheck_ = truncated(health);
    } else if (health < static_cast<float>(hpCheck_)) {
        if (fadeStats* flash = f_.healthFlash.get()) flash->sas = kFlashes;
        hpCheck_ = truncated(health);
    }
}

void BirdVitals::checkDeath() {
    // Health stays at or below zero after death, so the latch keeps later frames from calling
    // Lose() again until revived() clears it.
    if (f_.health > 0 || oneDeath_) return;
    oneDeath_ = true;
    animation_.setPose(BirdPose::Down);
    if (Text* title = f_.loseTitle.get()) title->text = loseTitle(lastHurt_);
    if (GameManager* m = world_.manager()) m->Lose();
}

const char* BirdVitals::loseTitle(HurtCause cause) { return lookOf(cause).title; }

void BirdVitals::hurt(float amount, HurtCause cause) {
    // Health may go below zero here; the death check accepts that as well as exactly zero.
    f_.health -= amount;
    lastHurt_ = cause;
    const HurtLook& look = lookOf(cause);
    if (look.foodBarFlash)
        if (fadeStats* flash = f_.foodFlash.get()) flash->sas = kFlashes;
    FadeRed::flashScreen(world_.engine());
    if (*look.sound) world_.playSound(look.sound);
}

void BirdVitals::heal(float amount) { f_.health = std::min(f_.health + amount, f_.healthMax); }

void BirdVitals::healFully() { f_.health = f_.healthMax; }

void BirdVitals::spendEnergy(float cost) { f_.energy = std::max(0.0f, f_.energy - cost); }

void BirdVitals::restoreEnergy(float amount) { f_.energy = std::min(f_.energy + amount, f_.energyMax); }

void BirdVitals::gainEnergy(float amount) { f_.energy += amount; }

void BirdVitals::fillEnergy() { f_.energy = f_.energyMax; }

void BirdVitals::fillFood() { f_.food = f_.foodMax; }

void BirdVitals::eat(float food, float health, float energy) {
    f_.food += food;
    heal(health);
    gainEnergy(energy);
}

void BirdVitals::fillBars() {
    if (Image* bar = f_.healthBar.get()) bar->fillAmount = f_.health / f_.healthMax;
    if (Image* bar = f_.energyBar.get()) bar->fillAmount = f_.energy / f_.energyMax;
    if (Image* bar = f_.foodBar.get()) bar->fillAmount = f_.food / f_.foodMax;
}

void BirdVitals::clampVitals() {
    f_.health = std::min(f_.health, f_.healthMax);
    f_.energy = std::min(f_.energy, f_.energyMax);
    f_.food = std::min(f_.food, f_.foodMax);
}

void BirdVitals::countFood() {
    foodClock_ += world_.deltaTime();
    if (foodClock_ <= 1) return;
    foodClock_ = 0;
    f_.food -= kFoodPerTick;
    // Food that lands on zero starves the bird in the same tick: 0.5 becomes 0 and costs 0.8
    // health. At zero, each later tick dips to -0.5, hurts again and is set back to 0.
    if (f_.food > 0) return;
    hurt(kStarveDamage, HurtCause::Starving);
    f_.food = 0;
}

void BirdVitals::refill() {
    healFully();
    // A refilled bird starts without an old cause.
    lastHurt_ = HurtCause::None;
    fillEnergy();
    fillFood();
}

void BirdVitals::fill(float healthMaximum, float foodMaximum, float energyMaximum) {
    // The maxima go in first because refill() copies them into the current values.
    f_.healthMax = healthMaximum;
    f_.foodMax = foodMaximum;
    f_.energyMax = energyMaximum;
    refill();
}

}  // namespace bl
