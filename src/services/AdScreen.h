#pragma once
// The local stand-in's video: a screen over everything that pauses the game (global time scale
// 0) while it plays on real time, shows a moving picture, the seconds left and, once allowed, a
// skip button. At its end, or when skipped, it restores the time scale, removes itself and
// reports Finished or Skipped.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdvertisingService.h"

namespace bl {
class Image;
class Text;
}  // namespace bl

namespace bl::Advertisements {

class AdScreen : public Component {
public:
    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Text> gameIdText;
    Ref<Image> picture;       // the "video": its colour moves while it plays
    Ref<Image> progress;      // fills up to the end
    Ref<GameObject> skipButton;

    template <class T> static void describe(T& t) {
        t.field("title", &AdScreen::title)
            .field("countdown", &AdScreen::countdown)
            .field("gameIdText", &AdScreen::gameIdText)
            .field("picture", &AdScreen::picture)
            .field("progress", &AdScreen::progress)
            .field("skipButton", &AdScreen::skipButton)
            .template property<float>("elapsed", [](const AdScreen& s) { return s.elapsed; })
            .method("Skip", &AdScreen::Skip);
    }

    void Play(const std::string& label, const std::string& gameId, float length, float skipAfter,
              std::function<void(ShowResult)> done);
    // The skip button: ends the video as Skipped once skipping is allowed.
    void Skip();
    bool canSkip() const { return skipAfter >= 0 && elapsed >= skipAfter; }

    void update() override;

private:
    void show();
    void end(ShowResult result);

    float length = 0;
    float skipAfter = -1;
    float elapsed = 0;
    float pausedScale = 1;
    bool running = false;
    std::function<void(ShowResult)> done;
};

}  // namespace bl::Advertisements
