#pragma once
// The advertising service of this build, since no real one can be reached: each placement has
// a video ready a set time after the service starts and after each showing; a shown video is an
// on-screen advert (the Services/AdScreen template) that covers and pauses the game, counts down
// and, where the placement allows, can be skipped. Results: Finished when it ran to its end,
// Skipped when the player skipped it, Failed when the placement is set to fail or the screen
// cannot be made.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "services/AdvertisingService.h"

namespace bl::Advertisements {

class AdScreen;

struct LocalPlacement {
    std::string placementId;
    float readyDelay = 3;  // real seconds until a video is ready, after start and after each showing
    float length = 5;      // real seconds the video plays
    float skipAfter = 2;   // real seconds before it can be skipped; negative: never
    bool fails = false;    // every showing fails

    template <class T> static void describe(T& t) {
        t.field("placementId", &LocalPlacement::placementId)
            .field("readyDelay", &LocalPlacement::readyDelay)
            .field("length", &LocalPlacement::length)
            .field("skipAfter", &LocalPlacement::skipAfter)
            .field("fails", &LocalPlacement::fails);
    }
};

class LocalAdService : public AdvertisingService {
public:
    std::vector<LocalPlacement> placements{{"video", 3, 5, 2, false}, {"rewardedVideo", 3, 5, 1, false}};
    std::string screenTemplate = "Services/AdScreen";

    template <class T> static void describe(T& t) {
        t.field("placements", &LocalAdService::placements)
            .field("screenTemplate", &LocalAdService::screenTemplate).namesTemplate("", true)
            .template property<std::string>("gameId", [](const LocalAdService& s) { return s.gameId; })
            .template property<bool>("playing", [](const LocalAdService& s) { return s.playing.get() != nullptr; });
    }

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    PlacementContent* GetPlacementContent(const std::string& placementId) override;
    void Show(PlacementContent& content, Finished finished) override;

    // The screen of the video playing now, or null.
    AdScreen* screen() const { return playing.get(); }

private:
    const LocalPlacement* placement(const std::string& id) const;
    double now() const;

    bool initialized = false;
    std::string gameId;
    std::map<std::string, double> readyAt;
    std::map<std::string, std::unique_ptr<PlacementContent>> contents;
    Ref<AdScreen> playing;
};

}  // namespace bl::Advertisements
