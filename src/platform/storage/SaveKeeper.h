#pragma once
// Holds the game's saved values and puts them on disk. A save that fails (the file locked by another
// program, removed, the disk full) does not end the run: the values stay in memory, the player is
// told once on screen and in the log, and the save is tried again every few seconds of real time
// and at every later save. Only the run's last save decides the exit.

#include <memory>
#include <string>
#include <utility>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/storage/SavedValues.h"

namespace bl {

class Engine;
class GameObject;

class SaveKeeper : public EngineSystem {
public:
    // Seconds of real time between tries while saving fails.
    static constexpr double kRetrySeconds = 3;
    // Real seconds the notice stays on screen.
    static constexpr double kNoticeSeconds = 8;

    explicit SaveKeeper(Engine& engine) : engine_(engine), values_(SavedValues::inMemory()) {}

    // The saved values: in memory until the app hands over the store of the save folder.
    SavedValues& values() { return *values_; }
    void setValues(std::unique_ptr<SavedValues> store) { values_ = std::move(store); }

    // Flushes the saved values now; false when that failed (it is then retried).
    bool save();
    // The last save of the run: tries a few times over about a second, then throws the
    // SavedValuesError of the last try.
    void finalSave();
    // True while the values in memory have changes that a save could not write.
    bool failing() const { return failing_; }

    // Retries when due and takes the notice down when its time is over.
    void afterUpdate(Engine& engine) override;

private:
    void failed(const std::string& cause);
    void showNotice(const std::string& text);

    Engine& engine_;
    std::unique_ptr<SavedValues> values_;
    bool failing_ = false;
    double nextTry_ = 0;
    double noticeUntil_ = 0;
    Ref<GameObject> notice_;
};

}  // namespace bl
