#pragma once
// The player's bird as the game state reaches it: loading progress sets its maxima from the
// saved upgrade levels, and losing shows the price of continuing. The player's controller
// implements it, so the game state includes nothing from the folders above it.

namespace bl {

class PlayerVitals {
public:
    virtual ~PlayerVitals() = default;
    // Sets the maxima, fills each vital to its maximum and sets the damage factor; called
    // whenever the game state loads the saved progress.
    virtual void fillVitals(float healthMax, float foodMax, float energyMax, float dmgMultiplier) = 0;
    // Shows the price of continuing after a loss on the lose screen's label.
    virtual void offerContinue(int price) = 0;
};

}  // namespace bl
