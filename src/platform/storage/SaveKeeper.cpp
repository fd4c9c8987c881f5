#include "platform/storage/SaveKeeper.h"

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/storage/SavedValues.h"
#include "platform/storage/SavedValuesError.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

constexpr int kFinalTries = 4;
constexpr auto kFinalPause = std::chrono::milliseconds(250);

}  // namespace

bool SaveKeeper::save() {
    try {
        // While a save is failing, the next tries do not wait for a lock: the retry every few
        // seconds would stall the game each time.
        values_->flush(failing_ ? SavedValues::LockWait::No : SavedValues::LockWait::Briefly);
    } catch (const SavedValuesError& e) {
        failed(e.what());
        return false;
    }
    if (failing_) {
        failing_ = false;
        engine_.log().info("Saving works again: " + values_->file().string());
    }
    return true;
}

void SaveKeeper::failed(const std::string& cause) {
    nextTry_ = engine_.time().realtimeSinceStartup + kRetrySeconds;
    if (failing_) return;
    failing_ = true;
    engine_.log().error("Saving failed: " + cause + "; the game goes on and tries again");
    showNotice("Your progress could not be saved. The game goes on and tries again.");
}

void SaveKeeper::finalSave() {
    for (int tries = 1;; ++tries) {
        try {
            values_->flush();
            if (failing_) engine_.log().info("Saving works again: " + values_->file().string());
            failing_ = false;
            return;
        } catch (const SavedValuesError&) {
            if (tries == kFinalTries) throw;
            std::this_thread::sleep_for(kFinalPause);
        }
    }
}

void SaveKeeper::afterUpdate(Engine& engine) {
    double now = engine.time().realtimeSinceStartup;
    if (failing_ && now >= nextTry_) save();
    if (GameObject* shown = notice_.get(); shown && now >= noticeUntil_) {
        engine.destroy(*shown);
        notice_.reset();
    }
}

// A strip across the top of the screen, above everything the scene draws, kept across scene
// changes until its time is over.
void SaveKeeper::showNotice(const std::string& text) {
    noticeUntil_ = engine_.time().realtimeSinceStartup + kNoticeSeconds;
    if (notice_.get()) return;
    GameObject& strip = engine_.createObject("SaveNotice");
    auto& rect = strip.addComponent<UiRect>();
    rect.anchor = Anchor::Top;
    rect.offset = {0, 130};
    rect.size = {900, 56};
    rect.order = 1000;
    auto& back = strip.addComponent<Image>();
    back.color = {0.45f, 0.05f, 0.05f, 0.9f};
    back.cornerRadius = 10;
    auto& label = strip.addComponent<Text>();
    label.text = text;
    label.fontSize = 26;
    engine_.markSurvivesSceneChange(strip);
    notice_ = &strip;
}

}  // namespace bl
