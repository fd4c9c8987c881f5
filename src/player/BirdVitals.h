#pragma once
// The bird's vitals and experience: food running down and starving, the low-health flash, death
// and revival, the timers of being bitten and of a damage boost, the HUD bars, and the experience
// a walk earns. It works on the fields of the PlayerController that owns it, and is the one
// place that writes the bird's health: every hurt and heal comes through it.

#include "platform/core/Routine.h"
#include "platform/math/Vec.h"
#include "player/HurtCause.h"

namespace bl {

class PlayerController;

class BirdVitals {
public:
    explicit BirdVitals(PlayerController& bird) : bird_(bird) {}

    // Remembers the front sensor's scale, which the sensor pulse flattens and restores.
    void awake();
    // Each frame, before the flight's checks: the bite and advert timers run down.
    void countTimers();
    // Each frame, after the flight's checks: flash, death, damage boost, bars and limits.
    void update();
    // In play, each frame: the sensor pulse, the food tick and the level label.
    void updateStats();
    // The walk earns experience: `step` seconds moved, or none when the bird stood still.
    void ran(float step, bool moved);
    // The revival: the fade, full vitals, the game screen and play again.
    Routine revive();
    // The game state's loaded maxima fill the vitals; the damage multiplier comes with them.
    void fill(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier);
    // All three vitals at their maxima.
    void refill();
    // The continue label of the lose screen names its price.
    void offerContinue(int price);

    // Takes `amount` off the health, with the flash and sound of its cause, which is kept for
    // the lose screen's title.
    void hurt(float amount, HurtCause cause);
    // Gives back `amount` of health, never above the maximum.
    void heal(float amount);
    // The health at its maximum.
    void healFully();
    // What last hurt the bird since it was (re)filled.
    HurtCause lastHurt() const { return lastHurt_; }

    // The lose screen's title for what last hurt the bird.
    static const char* loseTitle(HurtCause cause);

    int hpCheck() const { return hpCheck_; }
    bool oneDeath() const { return oneDeath_; }
    float XPforRun() const { return XPforRun_; }

private:
    void countAttackTime();
    void countAdsTime();
    void flashLowHealth();
    void checkDeath();
    void countDamageBoost();
    void fillBars();
    void clampVitals();
    void pulseSensor();
    void countFood();
    void offTheRoad();

    PlayerController& bird_;
    int hpCheck_ = 0;
    bool oneDeath_ = false;
    float foodClock_ = 0;
    float pulseClock_ = 0;
    Vec3 sensorScale_;
    float attackTimer_ = 0;
    float XPforRun_ = 0;
    HurtCause lastHurt_ = HurtCause::None;
};

}  // namespace bl
