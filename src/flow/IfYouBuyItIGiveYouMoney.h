#pragma once
// The one-time coin gift for finishing the tutorial.

#include "platform/core/Component.h"

namespace bl {

class IfYouBuyItIGiveYouMoney : public Component {
public:
    template <class T> static void describe(T& t) { t.method("getMoney", &IfYouBuyItIGiveYouMoney::getMoney); }

    // Adds the gift to the manager's coins and marks it given under "money".
    void getMoney();

private:
    static constexpr int kGift = 100000;
    static constexpr int kGiven = 100;
};

}  // namespace bl
