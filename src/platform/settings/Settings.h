#pragma once
// The player's settings: sound, flight, camera, picture and keys. They live in the saved values
// under keys of their own that begin with kPrefix (they are not progress: START OVER keeps
// them), are written at every change and take effect at once: the window and the game read them
// every frame. A value that a hand-edited file puts out of range reads as the nearest allowed.

#include <cstdint>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/ui/KeyBindings.h"

namespace bl {

class Engine;

class Settings : public EngineSystem {
public:
    static constexpr const char* kPrefix = "Settings.";

    struct Values {
        float volume = 1;          // 0 to 1
        bool muted = false;
        bool invertFlight = false;  // in flight, the stick pulled back climbs
        float cameraDistance = 1;  // times the camera's own distance, 0.6 to 1.6
        float renderScale = 1;     // of the window's pixels the world is drawn at, 0.5 to 1
        float drawDistance = 1;    // times the scene's fog distance, 0.4 to 1
        bool outskirts = true;     // the drawn-only ground beyond the terrain
        bool fullscreen = false;

        bool operator==(const Values&) const = default;
    };

    // Presets of the three picture values; Custom is any other mix.
    enum class Quality { Low, Medium, High, Custom };

    explicit Settings(Engine& engine) : engine_(engine) {}

    const Values& values();
    // Stores `v` (each value brought into its range) and counts a change.
    void set(Values v);
    Quality quality();
    void setQuality(Quality q);
    static Values withQuality(Values v, Quality q);

    // The keys the content folder binds, given by the window; the player's changes go over them.
    void setDefaultKeys(KeyBindings defaults);
    const KeyBindings& keys();
    bool hasKeys() const { return !defaultKeys_.bindings().empty(); }
    // Moves `button`'s first key (and every button that shares it) onto `key`; the buttons that
    // had `key` take the old one.
    void rebind(const std::string& button, Key key);

    // The button waiting for its new key ("" when none): the window gives it the next key
    // pressed, and Escape cancels.
    const std::string& capturing() const { return capturing_; }
    void startCapture(std::string button);
    void cancelCapture();

    // RESET: every setting and key back to the defaults.
    void resetAll();
    // Writes every setting into the saved values.
    void store();
    // Counts the changes, so that readers apply them once.
    uint64_t version() const { return version_; }

    // The saved values' keys.
    static constexpr const char* kVolume = "Settings.Volume";
    static constexpr const char* kMuted = "Settings.Mute";
    static constexpr const char* kInvertFlight = "Settings.InvertFlight";
    static constexpr const char* kCameraDistance = "Settings.CameraDistance";
    static constexpr const char* kRenderScale = "Settings.RenderScale";
    static constexpr const char* kDrawDistance = "Settings.DrawDistance";
    static constexpr const char* kOutskirts = "Settings.Outskirts";
    static constexpr const char* kFullscreen = "Settings.Fullscreen";
    static constexpr const char* kKeys = "Settings.Keys";

private:
    void load();
    static Values clamped(Values v);

    Engine& engine_;
    bool loaded_ = false;
    Values values_;
    KeyBindings defaultKeys_, keys_;
    std::string savedKeys_;  // the store's changes of the keys, kept while no defaults are known
    std::string capturing_;
    uint64_t version_ = 1;
};

}  // namespace bl
