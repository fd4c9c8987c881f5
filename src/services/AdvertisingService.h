#pragma once
// What the adverts need of an advertising service: start it with a game id, ask whether a
// placement has a video ready, get the placement's content and show it. The result of a shown
// video arrives later, on the main thread, through the finish callback.

#include <functional>
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"

namespace bl::Advertisements {

enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// What a placement offers; only a showable one can be shown.
struct PlacementContent {
    std::string placementId;
    bool showable = true;
};

class AdvertisingService : public Component {
public:
    using Finished = std::function<void(ShowResult)>;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Null for a placement the service does not know.
    virtual PlacementContent* GetPlacementContent(const std::string& placementId) = 0;
    // `finished` may be empty: the result then goes nowhere.
    virtual void Show(PlacementContent& content, Finished finished) = 0;
};

}  // namespace bl::Advertisements

namespace bl {
template <> struct EnumNames<Advertisements::ShowResult> {
    static constexpr std::pair<Advertisements::ShowResult, const char*> values[] = {
        {Advertisements::ShowResult::Failed, "Failed"},
        {Advertisements::ShowResult::Skipped, "Skipped"},
        {Advertisements::ShowResult::Finished, "Finished"}};
};
}  // namespace bl
