/*
 * Keeps the settings in memory, read from SaveKeeper's values on first use and written back there
 * at each change; putting them on disk is left to SaveKeeper. Changes raise version_, which
 * readers compare to notice them. Keys take a second path: the saved differences wait as text
 * until setDefaultKeys supplies the bindings they apply to.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"

namespace bl {

namespace {

// The finite test comes first because std::clamp would let a NaN through. With a range of 0 to 1,
// 1.5 becomes 1, but an infinity becomes the fallback, not the nearest end.
float within(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

struct Preset {
    Settings::Quality quality;
    float renderScale, drawDistance;
    bool outskirts;
};
constexpr Preset kPresets[] = {
    {Settings::Quality::Low, 0.5f, 0.4f, false},
    {Settings::Quality::Medium, 0.75f, 0.7f, true},
    {Settings::Quality::High, 1.0f, 1.0f, true},
};

// A small tolerance instead of equality: 0.7004 still counts as 0.7, 0.702 does not.
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

Settings::Values Settings::clamped(Values v) {
    Values d;
    v.volume = within(v.volume, 0, 1, d.volume);
    v.cameraDistance = within(v.cameraDistance, 0.6f, 1.6f, d.cameraDistance);
    v.renderScale = within(v.renderScale, 0.5f, 1, d.renderScale);
    v.drawDistance = within(v.drawDistance, 0.4f, 1, d.drawDistance);
    return v;
}

void Settings::load() {
    if (loaded_) return;
    // Read only once: a store handed to SaveKeeper after this point is not looked at again.
    loaded_ = true;
    const SavedValues& s = engine_.system<SaveKeeper>().values();
    Values d;
    values_.volume = s.getFloat(kVolume, d.volume);
    values_.muted = s.getInt(kMuted, d.muted) != 0;
    values_.invertFlight = s.getInt(kInvertFlight, d.invertFlight) != 0;
    values_.cameraDistance = s.getFloat(kCameraDistance, d.cameraDistance);
    values_.renderScale = s.getFloat(kRenderScale, d.renderScale);
    values_.drawDistance = s.getFloat(kDrawDistance, d.drawDistance);
    values_.outskirts = s.getInt(kOutskirts, d.outskirts) != 0;
    values_.fullscreen = s.getInt(kFullscreen, d.fullscreen) != 0;
    values_ = clamped(values_);
    savedKeys_ = s.getString(kKeys);
}

const Settings::Values& Settings::values() {
    load();
    return values_;
}

void Settings::set(Values v) {
    load();
    v = clamped(v);
    // Compared after clamping, so asking for volume 1.5 when it is already 1 writes nothing and
    // leaves the version alone.
    if (v == values_) return;
    values_ = v;
    store();
    ++version_;
}

// The preset is worked out from the three picture values, not stored, so changing one of them by
// hand can turn High into Custom.
Settings::Quality Settings::quality() {
    const Values& v = values();
    for (const Preset& p : kPresets)
        if (near(v.renderScale, p.renderScale) && near(v.drawDistance, p.drawDistance) && v.outskirts == p.outskirts)
            return p.quality;
    return Quality::Custom;
}

// Custom has no row in the table, so it returns `v` unchanged.
Settings::Values Settings::withQuality(Values v, Quality q) {
    for (const Preset& p : kPresets)
        if (p.quality == q) {
            v.renderScale = p.renderScale;
            v.drawDistance = p.drawDistance;
            v.outskirts = p.outskirts;
        }
    return v;
}

void Settings::setQuality(Quality q) { set(withQuality(values(), q)); }

void Settings::setDefaultKeys(KeyBindings defaults) {
    load();
    defaultKeys_ = std::move(defaults);
    // Starts from a fresh copy of the defaults, so a second call does not pile the saved
    // differences onto earlier ones.
    keys_ = defaultKeys_;
    keys_.applyDifferences(savedKeys_);
    ++version_;
}

const KeyBindings& Settings::keys() { return keys_; }

void Settings::rebind(const std::string& button, Key key) {
    Key old = keys_.keyOf(button);
    if (old == Key::Unknown || key == Key::Unknown || old == key) return;
    keys_.swapKeys(old, key);
    savedKeys_ = keys_.differencesFrom(defaultKeys_);
    engine_.system<SaveKeeper>().values().setString(kKeys, savedKeys_);
    ++version_;
}

void Settings::startCapture(std::string button) {
    capturing_ = std::move(button);
    ++version_;
}

void Settings::cancelCapture() {
    if (capturing_.empty()) return;
    capturing_.clear();
    ++version_;
}

void Settings::resetAll() {
    // Must come before the reset: otherwise the load inside store() could put the old saved values
    // back over the defaults.
    load();
    values_ = Values{};
    keys_ = defaultKeys_;
    savedKeys_.clear();
    capturing_.clear();
    store();
    ++version_;
}

void Settings::store() {
    // Without this, a store() before the first read would write the built-in defaults over the
    // player's saved values.
    load();
    SavedValues& s = engine_.system<SaveKeeper>().values();
    s.setFloat(kVolume, values_.volume);
    s.setInt(kMuted, values_.muted);
    s.setInt(kInvertFlight, values_.invertFlight);
    s.setFloat(kCameraDistance, values_.cameraDistance);
    s.setFloat(kRenderScale, values_.renderScale);
    s.setFloat(kDrawDistance, values_.drawDistance);
    s.setInt(kOutskirts, values_.outskirts);
    s.setInt(kFullscreen, values_.fullscreen);
    // Without the defaults (a run with no window) the saved changes of the keys stay as they are.
    s.setString(kKeys, hasKeys() ? keys_.differencesFrom(defaultKeys_) : savedKeys_);
}

}  // namespace bl
