#pragma once
// The SETTINGS screen (template Flow/Settings), opened from the menu and the pause screen: two
// pages, GAME (sound, flight, camera, picture) and KEYS (a button per action that waits for the
// new key), RESET (asks YES / NO first, on the panel screenResetAll) and BACK. Every change goes to the Settings system at once; this component
// only turns the buttons into changes and shows the values.

#include <string>

#include "platform/core/Component.h"

namespace bl {

class Settings;

class SettingsScreen : public Component {
public:
    template <class T> static void describe(T& t) {
        t.method("ShowSettings", &SettingsScreen::ShowSettings)
            .method("HideSettings", &SettingsScreen::HideSettings)
            .method("ShowPage", &SettingsScreen::ShowPage)
            .method("Lower", &SettingsScreen::Lower)
            .method("Raise", &SettingsScreen::Raise)
            .method("Toggle", &SettingsScreen::Toggle)
            .method("Rebind", &SettingsScreen::Rebind)
            .method("AskResetAll", &SettingsScreen::AskResetAll)
            .method("ResetAll", &SettingsScreen::ResetAll)
            .method("CancelResetAll", &SettingsScreen::CancelResetAll);
    }

    void ShowSettings();
    // Also gives up a key that was waited for, and saves: the settings are on disk once the
    // player leaves the screen.
    void HideSettings();
    // "game" or "keys".
    void ShowPage(std::string page);
    // One step down or up of "volume", "camera", "quality", "renderScale" or "drawDistance".
    void Lower(std::string what);
    void Raise(std::string what);
    // "sound", "invertFlight", "outskirts" or "fullscreen".
    void Toggle(std::string what);
    // Waits for the next key for the action of that button ("btnFly"); again, stops waiting.
    void Rebind(std::string button);
    // RESET shows the question; YES (ResetAll) puts every setting and key back to the defaults,
    // NO (CancelResetAll) keeps them. Without the panel, RESET resets at once.
    void AskResetAll();
    void ResetAll();
    void CancelResetAll();

    // The value texts as the screen shows them: "80%", "LOW", "ON".
    static std::string percent(float v);
    static std::string qualityName(int quality);

    void update() override;

private:
    void step(const std::string& what, int by);
    void refresh();
    void setText(const std::string& object, const std::string& text);
    void setLabel(const std::string& object, const std::string& label);
    Settings& settings();
    GameObject* screen();
    GameObject* child(const std::string& name);

    uint64_t shownVersion_ = 0;
};

}  // namespace bl
