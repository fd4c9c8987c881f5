#include "flow/IfYouBuyItIGiveYouMoney.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SavedValues.h"

namespace bl {

void IfYouBuyItIGiveYouMoney::getMoney() {
    GameObject* holder = engine().find("GameManager");
    GameManager* gm = holder ? holder->getComponent<GameManager>() : nullptr;
    if (!gm) return;
    gm->playerInfo.addCoins(kGift);
    engine().savedValues().setInt("money", kGiven);
}

}  // namespace bl
