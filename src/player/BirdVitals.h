#pragma once
// The bird's vitals: health, energy and food with their maxima, food running down and starving,
// the low-health flash, the bars, death, and the time a bite lasts. The values are the
// controller's content fields, handed in; this is the one part of the bird that writes them,
// and every hurt and heal comes through it.

#include "platform/core/Ref.h"
#include "player/HurtCause.h"

namespace bl {

class BirdAnimation;
class BirdWorld;
class Image;
class Text;
class fadeStats;

class BirdVitals {
public:
    // The controller's fields it keeps and shows.
    struct Fields {
        float& health;
        float& healthMax;
        float& energy;
        float& energyMax;
        float& food;
        float& foodMax;
        bool& bitten;  // set by a biting animal, cleared here once the bite has lasted
        const Ref<Image>& healthBar;
        const Ref<Image>& energyBar;
        const Ref<Image>& foodBar;
        const Ref<fadeStats>& healthFlash;
        const Ref<fadeStats>& foodFlash;
        const Ref<Text>& loseTitle;
    };

    BirdVitals(const Fields& fields, const BirdWorld& world, BirdAnimation& animation)
        : f_(fields), world_(world), animation_(animation) {}

    // Each frame, before the flight's checks: a bite runs down.
    void countBite();
    // Each frame, after the flight's checks: flash, death, bars and limits.
    void update();
    // In play, each frame: the food tick, and hunger once the food is gone.
    void countFood();
    // The game state's loaded maxima fill the vitals.
    void fill(float healthMaximum, float foodMaximum, float energyMaximum);
    // All three vitals at their maxima.
    void refill();
    // A revived bird can die again.
    void revived() { oneDeath_ = false; }

    // Takes `amount` off the health, with the flash and sound of its cause, which is kept for
    // the lose screen's title.
    void hurt(float amount, HurtCause cause);
    // Gives back `amount` of health, never above the maximum.
    void heal(float amount);
    // The health at its maximum.
    void healFully();
    // What last hurt the bird since it was (re)filled.
    HurtCause lastHurt() const { return lastHurt_; }
    float healthMax() const { return f_.healthMax; }
    bool healthGone() const { return f_.health <= 0; }

    float energy() const { return f_.energy; }
    // Takes `cost` off the energy, never below zero.
    void spendEnergy(float cost);
    // Gives back `amount` of energy, never above the maximum.
    void restoreEnergy(float amount);
    // Adds `amount` of energy (a pickup's); it may pass the maximum until the frame's limits.
    void gainEnergy(float amount);
    // The energy, or the food, at its maximum.
    void fillEnergy();
    void fillFood();
    // A bite's food, health and energy. Food and energy may pass their maxima until the next
    // frame's limits.
    void eat(float food, float health, float energy);

    // Seconds the current bite has lasted; 0 with none.
    float bittenFor() const { return attackTimer_; }

    // The lose screen's title for what last hurt the bird.
    static const char* loseTitle(HurtCause cause);

    int hpCheck() const { return hpCheck_; }
    bool oneDeath() const { return oneDeath_; }

private:
    void flashLowHealth();
    void checkDeath();
    void fillBars();
    void clampVitals();

    Fields f_;
    const BirdWorld& world_;
    BirdAnimation& animation_;
    int hpCheck_ = 0;
    bool oneDeath_ = false;
    float foodClock_ = 0;
    float attackTimer_ = 0;
    HurtCause lastHurt_ = HurtCause::None;
};

}  // namespace bl
