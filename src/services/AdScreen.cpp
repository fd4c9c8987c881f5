/*
 * Play stores the video's terms, pauses the game and draws the first state; update then advances
 * the clock and redraws. Reaching the length and a permitted Skip both leave through end, which
 * reports the result once.
 */
#include "services/AdScreen.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bl::Advertisements {

void AdScreen::Play(const std::string& label, const std::string& gameId, float length_, float skipAfter_,
                    std::function<void(ShowResult)> done_) {
    length = length_;
    skipAfter = skipAfter_;
    done = std::move(done_);
    elapsed = 0;
    running = true;
    // Must be read before the scale is set to 0, or end would have nothing to restore.
    pausedScale = engine().time().timeScale;
    engine().setTimeScale(0);
    if (Text* t = title.get()) t->text = label;
    if (Text* t = gameIdText.get()) t->text = "test advert of game " + gameId;
    show();
}

void AdScreen::update() {
    if (!running) return;
    elapsed += engine().time().unscaledDeltaTime;
    if (elapsed >= length) return end(ShowResult::Finished);
    show();
}

void AdScreen::show() {
    // Rounded up, so the count shows 1 until the end: with length 15 and 14.2 elapsed, 0.8 becomes
    // 1.
    int left = static_cast<int>(std::ceil(length - elapsed));
    if (Text* t = countdown.get()) {
        // A negative skipAfter means the video can never be skipped, so no skip time is announced.
        if (canSkip() || skipAfter < 0)
            t->text = "Ends in " + std::to_string(left) + " s";
        else
            t->text = "Ends in " + std::to_string(left) + " s - skip in " +
                      std::to_string(static_cast<int>(std::ceil(skipAfter - elapsed))) + " s";
    }
    if (Image* p = progress.get()) p->fillAmount = length > 0 ? elapsed / length : 1;
    if (Image* pic = picture.get()) {
        // A slow sweep through the hues: plainly a moving picture, and never the game's.
        float h = std::fmod(elapsed * 0.15f, 1.0f) * 6.2831853f;
        // Offsets of a third of a turn keep the channels out of step, each between 0.10 and 0.80.
        // A full round takes about 6.7 seconds.
        pic->color = {0.45f + 0.35f * std::sin(h), 0.45f + 0.35f * std::sin(h + 2.094f),
                      0.45f + 0.35f * std::sin(h + 4.189f), 1};
    }
    if (GameObject* b = skipButton.get())
        if (b->activeSelf() != canSkip()) b->setActive(canSkip());
}

void AdScreen::Skip() {
    if (running && canSkip()) end(ShowResult::Skipped);
}

void AdScreen::end(ShowResult result) {
    // Cleared first, so a further update or Skip on this screen cannot end it a second time.
    running = false;
    // Something else may have paused the game meanwhile; only the advert's own pause is lifted.
    if (engine().time().timeScale == 0) engine().setTimeScale(pausedScale);
    engine().destroy(gameObject());
    auto callback = std::move(done);
    done = nullptr;
    if (callback) callback(result);
}

}  // namespace bl::Advertisements
