/*
 * Turns button presses into changes of the Settings system and writes its values back to labels
 * found by object name. A press copies the whole set of values, alters one member and hands the
 * copy back; it draws nothing itself. While the screen is active, update() compares the Settings
 * version with the one last drawn and calls refresh() when they differ. The two tables tie each
 * name used by the buttons and labels to a member of Settings::Values.
 */
#include "flow/SettingsScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

// The steps of each stepper: its size, in the Settings value's own units.
struct Stepper {
    const char* name;
    float Settings::Values::*value;
    float step;
};
// Each name is both the argument of Lower and Raise and the end of a label's object name, as in
// "value_volume". Quality is not here because step() handles it apart.
constexpr Stepper kSteppers[] = {
    {"volume", &Settings::Values::volume, 0.1f},
    {"camera", &Settings::Values::cameraDistance, 0.1f},
    {"renderScale", &Settings::Values::renderScale, 0.25f},
    {"drawDistance", &Settings::Values::drawDistance, 0.1f},
};

struct Switch {
    const char* name;
    bool Settings::Values::*value;
    bool shownOnWhen;  // the button says ON when the value is this (SOUND ON is "not muted")
};
constexpr Switch kSwitches[] = {
    {"sound", &Settings::Values::muted, false},
    {"invertFlight", &Settings::Values::invertFlight, true},
    {"outskirts", &Settings::Values::outskirts, true},
    {"fullscreen", &Settings::Values::fullscreen, true},
};

// Indexed by Settings::Quality cast to int, so the order must follow that enum.
constexpr const char* kQualityNames[] = {"LOW", "MEDIUM", "HIGH", "CUSTOM"};
constexpr const char* kWaiting = "PRESS A KEY";
constexpr Color kTabShown{0.23f, 0.35f, 0.54f, 1}, kTab{0.17f, 0.23f, 0.33f, 1};

}  // namespace

// Rounds instead of cutting, so 0.7999 reads "80%" and not "79%".
std::string SettingsScreen::percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

std::string SettingsScreen::qualityName(int quality) {
    return quality >= 0 && quality < 4 ? kQualityNames[quality] : "";
}

Settings& SettingsScreen::settings() { return engine().system<Settings>(); }

GameObject* SettingsScreen::screen() {
    Transform* t = transform().find("screenSettings");
    return t ? &t->gameObject() : nullptr;
}

// The first object of that name below this one; the same name elsewhere in the scene is passed
// over.
GameObject* SettingsScreen::child(const std::string& name) {
    for (GameObject* o : engine().allObjects())
        if (o->name() == name && o->transform().isChildOf(transform())) return o;
    return nullptr;
}

void SettingsScreen::ShowSettings() {
    if (GameObject* s = screen()) s->setActive(true);
    CancelResetAll();
    ShowPage("game");
}

void SettingsScreen::HideSettings() {
    settings().cancelCapture();
    if (GameObject* s = screen()) s->setActive(false);
    // Written now, not at the next level's end: a crash or a kill later in the run keeps them.
    engine().system<SaveKeeper>().save();
}

// Any name but "keys" shows the game page.
void SettingsScreen::ShowPage(std::string page) {
    GameObject* game = child("pageGame");
    GameObject* keys = child("pageKeys");
    if (game) game->setActive(page != "keys");
    if (keys) keys->setActive(page == "keys");
    // The tab of the page shown is the lit one.
    for (const char* tab : {"game", "keys"})
        if (GameObject* o = child(std::string("btnShowPage_") + tab))
            if (Image* image = o->getComponent<Image>()) image->color = (page == "keys") == (tab == std::string("keys")) ? kTabShown : kTab;
    settings().cancelCapture();
    // The hint text depends on the page shown, so a page switch asks for a redraw even when no
    // setting has changed.
    shownVersion_ = 0;
}

void SettingsScreen::step(const std::string& what, int by) {
    Settings& s = settings();
    if (what == "quality") {
        int q = static_cast<int>(s.quality());
        // A mix of its own counts as MEDIUM: down goes to LOW, up to HIGH.
        if (q == static_cast<int>(Settings::Quality::Custom)) q = 1;
        // Stops at LOW and HIGH, so steps never land on CUSTOM: HIGH raised stays 2.
        q = std::clamp(q + by, 0, 2);
        s.setQuality(static_cast<Settings::Quality>(q));
        return;
    }
    for (const Stepper& st : kSteppers)
        if (what == st.name) {
            // A value between steps snaps to the grid: renderScale 0.6 raised gives 0.85 / 0.25 =
            // 3.4, rounded to 3 steps, so 0.75.
            Settings::Values v = s.values();
            // Whole steps, so that repeated presses land on round values.
            v.*st.value = std::round((v.*st.value + float(by) * st.step) / st.step) * st.step;
            s.set(v);
            return;
        }
    engine().log().warning("SettingsScreen: no setting \"" + what + "\" to change");
}

void SettingsScreen::Lower(std::string what) { step(what, -1); }
void SettingsScreen::Raise(std::string what) { step(what, 1); }

void SettingsScreen::Toggle(std::string what) {
    for (const Switch& sw : kSwitches)
        if (what == sw.name) {
            Settings::Values v = settings().values();
            // Flips the stored flag, not the word on the button: for "sound" that is muted, so
            // true here means OFF.
            v.*sw.value = !(v.*sw.value);
            settings().set(v);
            return;
        }
    engine().log().warning("SettingsScreen: no setting \"" + what + "\" to switch");
}

void SettingsScreen::Rebind(std::string button) {
    Settings& s = settings();
    if (s.capturing() == button) s.cancelCapture();
    else s.startCapture(std::move(button));
}

void SettingsScreen::AskResetAll() {
    // Stops the wait first, so a key pressed while the question is up is not taken as a binding.
    settings().cancelCapture();
    GameObject* question = child("screenResetAll");
    if (!question) {
        ResetAll();
        return;
    }
    question->setActive(true);
}

void SettingsScreen::ResetAll() {
    settings().resetAll();
    CancelResetAll();
}

void SettingsScreen::CancelResetAll() {
    if (GameObject* question = child("screenResetAll")) question->setActive(false);
}

void SettingsScreen::update() {
    GameObject* s = screen();
    // While hidden, shownVersion_ stays as it was, so changes made meanwhile are drawn once the
    // screen is active again.
    if (!s || !s->activeSelf()) return;
    if (settings().version() == shownVersion_) return;
    shownVersion_ = settings().version();
    refresh();
}

// A missing object or Text is skipped silently, so a template may leave a label out.
void SettingsScreen::setText(const std::string& object, const std::string& text) {
    if (GameObject* o = child(object))
        if (Text* t = o->getComponent<Text>()) t->text = text;
}

void SettingsScreen::setLabel(const std::string& object, const std::string& label) {
    if (GameObject* o = child(object))
        if (Button* b = o->getComponent<Button>()) b->label = label;
}

void SettingsScreen::refresh() {
    Settings& s = settings();
    Settings::Values v = s.values();
    for (const Stepper& st : kSteppers) setText(std::string("value_") + st.name, percent(v.*st.value));
    setText("value_quality", qualityName(static_cast<int>(s.quality())));
    // With muted false and shownOnWhen false the two are equal, and the sound button reads ON.
    for (const Switch& sw : kSwitches) setLabel(std::string("btnToggle_") + sw.name, v.*sw.value == sw.shownOnWhen ? "ON" : "OFF");
    const KeyBindings& keys = s.keys();
    // Rebind buttons are found by their prefix, so another one in the template needs no change
    // here.
    for (GameObject* o : engine().allObjects()) {
        const std::string& name = o->name();
        if (!name.starts_with("btnRebind_") || !o->transform().isChildOf(transform())) continue;
        // 10 is the length of "btnRebind_": "btnRebind_btnFly" leaves "btnFly".
        std::string button = name.substr(10);
        std::string key = KeyBindings::hintText(keys.keyOf(button));
        setLabel(name, s.capturing() == button ? kWaiting : key.empty() ? "-" : key);
    }
    // The prompt for a key wins over the note about windows, which shows only on the keys page;
    // otherwise the hint is emptied.
    setText("settingsHint", !s.capturing().empty() ? "Press the new key. A key already in use swaps with it. Esc cancels."
                            : !s.hasKeys() && child("pageKeys") && child("pageKeys")->activeSelf()
                                ? "Keys are set in a window."
                                : "");
}

}  // namespace bl
