#pragma once
// What a rewarded video pays on a button of a template, which cannot name the scene's
// "GameManager": the coins go to the game's balance, into the store at once (so no later scene
// change loses them), and onto the coin labels.

#include "platform/core/Component.h"

namespace bl {

class CoinReward : public Component {
public:
    template <class T> static void describe(T& t) { t.method("Pay", &CoinReward::Pay); }

    void Pay(int coins);
};

}  // namespace bl
