#pragma once
// Health that a floating bar can show: the boss-fight bots and the boss have it besides the
// animal bots.

namespace bl {

class Health {
public:
    virtual ~Health() = default;
    // Current over maximum health; the bar keeps it within 0..1.
    virtual float healthFraction() const = 0;
    // Dead: the bar stops following it.
    virtual bool healthGone() const = 0;
};

}  // namespace bl
