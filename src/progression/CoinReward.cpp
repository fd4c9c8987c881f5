/*
 * Adds the coins first, so that the save and label refresh come after the payment.
 */
#include "progression/CoinReward.h"

#include "flow/GameManager.h"

namespace bl {

void CoinReward::Pay(int coins) {
    GameManager* gm = GameManager::Instance(engine());
    gm->GetMoneyReward(coins);
    gm->SavePlayerData();
    gm->OpenShop_UpdateTextCoins();
}

}  // namespace bl
