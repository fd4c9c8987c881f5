/*
 * Keeps a single registered manager and answers the game id from its asset, loading that asset on
 * first need.
 */
#include "services/AdManager.h"

#include "platform/core/Engine.h"

namespace bl::Advertisements {

AdManager* AdManager::Instance() { return lazyInstance(_instance, "AdManager"); }

std::string AdManager::GetStoreId() {
    AdManager* m = Instance();
    if (!m) return "";
    AdInfo* info = m->adInfo.get();
    // The loaded asset is created under the manager's object and kept in adInfo, so later calls
    // skip the load. If loading fails, the id is empty and the next call tries again.
    if (!info) {
        if (GameObject* asset = m->engine().instantiate(kAdInfoPath, {}, {}, &m->gameObject()))
            m->adInfo = asset->getComponent<AdInfo>();
        info = m->adInfo.get();
    }
    return info ? info->GooglePlayID : "";
}

void AdManager::Construct() {
    LifetimeComponent::Construct();
    if (AdManager* other = _instance.get(); other && other != this) {
        engine().destroy(*this);
        return;
    }
    _instance = this;
}

void AdManager::Initialize() {
    LifetimeComponent::Initialize();
    engine().markSurvivesSceneChange(gameObject());
}

}  // namespace bl::Advertisements
