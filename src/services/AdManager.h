#pragma once
// Holds the advert configuration asset. One manager stays in service across scene changes. A
// manager made on demand, without an asset, takes the one in content (Services/AdInfo).

#include <string>

#include "platform/core/Ref.h"
#include "services/AdInfo.h"
#include "services/LifetimeComponent.h"

namespace bl::Advertisements {

class AdManager : public LifetimeManagement::LifetimeComponent {
public:
    static constexpr const char* kAdInfoPath = "Services/AdInfo";

    Ref<AdInfo> adInfo;

    template <class T> static void describe(T& t) { t.field("adInfo", &AdManager::adInfo); }

    // The one manager; made on an object named "AdManager" when there is none.
    static AdManager* Instance();
    // GooglePlayID of the asset; empty without one.
    static std::string GetStoreId();

protected:
    void Construct() override;
    void Initialize() override;

private:
    static inline Ref<AdManager> _instance;
};

}  // namespace bl::Advertisements
