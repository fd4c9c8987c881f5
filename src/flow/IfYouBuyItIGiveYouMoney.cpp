#include "flow/IfYouBuyItIGiveYouMoney.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"

namespace bl {

void IfYouBuyItIGiveYouMoney::getMoney() {
    GameObject* holder = engine().find("GameManager");
    GameManager* gm = holder ? holder->getComponent<GameManager>() : nullptr;
    if (!gm) return;
    gm->playerInfo.addCoins(kGift);
    // The coins go into the store with the mark of the gift, which SaveTutor flushes at once:
    // a mark without its coins would lose the gift for good to a player who leaves by the menu.
    engine().system<SaveKeeper>().values().setInt("xpCurrency", gm->playerInfo.xpCurrency);
    engine().system<SaveKeeper>().values().setInt("money", kGiven);
}

}  // namespace bl
