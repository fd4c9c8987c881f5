#pragma once
// The advert configuration asset: the game ids registered with the advertising service. It is
// content (Services/AdInfo), never code.

#include <string>

#include "platform/core/Component.h"

namespace bl::Advertisements {

class AdInfo : public Component {
public:
    std::string GooglePlayID;  // the one the game uses
    std::string AppStoreID;    // kept for the other store; nothing reads it

    template <class T> static void describe(T& t) {
        t.field("GooglePlayID", &AdInfo::GooglePlayID).field("AppStoreID", &AdInfo::AppStoreID);
    }
};

}  // namespace bl::Advertisements
