/*
 * Drives Settings through a whole Engine and compares it with the SavedValues that the engine's
 * SaveKeeper holds, in both directions: changes made on Settings must turn up in the store, and
 * stored entries must come back limited or passed over where they are bad. Tests that start from
 * stored data put it in place before they first ask the engine for Settings, then give the default
 * keys, then look at the bindings. A second Engine plays the next run of the game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"

using namespace bl;

namespace {

// The defaults overlap on purpose-relevant keys: Space serves two attack buttons, and Escape is
// both the second key of btnStatePlay and the only key of btnChangeState_Pause. The swap test
// depends on these overlaps.
KeyBindings defaultKeys() {
    return KeyBindings::parse(R"({"btnFly": "F", "btnPlayerAttack": "Space", "btnAttack": "Space",
                                  "btnStatePlay": ["P", "Escape"], "btnChangeState_Pause": "Escape"})",
                              "keys.json");
}

}  // namespace

TEST(Settings, AFirstRunHasTheDefaultsAndEveryChangeIsStoredUnderKeysOfItsOwn) {
    Engine engine;
    Settings& s = engine.system<Settings>();
    EXPECT_EQ(s.values(), Settings::Values{});
    EXPECT_EQ(s.quality(), Settings::Quality::High);
    uint64_t before = s.version();
    Settings::Values v = s.values();
    v.volume = 0;
    v.invertFlight = true;
    s.set(v);
    EXPECT_GT(s.version(), before) << "readers see the change";
    SavedValues& saved = engine.system<SaveKeeper>().values();
    // The fallback of 1 differs from the expected 0, so an entry that was never written fails
    // here.
    EXPECT_EQ(saved.getFloat("Settings.Volume", 1), 0);
    EXPECT_EQ(saved.getInt("Settings.InvertFlight"), 1);
    // Outskirts was left at its default, yet it has to be in the store as well.
    EXPECT_EQ(saved.getInt("Settings.Outskirts"), 1);
    s.setQuality(Settings::Quality::Low);
    EXPECT_EQ(saved.getFloat("Settings.RenderScale"), 0.5f);
    EXPECT_EQ(saved.getFloat("Settings.DrawDistance"), 0.4f);
    EXPECT_EQ(saved.getInt("Settings.Outskirts", 1), 0);
    EXPECT_EQ(s.quality(), Settings::Quality::Low);
    v = s.values();
    // The quality follows from the values. Low is render scale 0.5, draw distance 0.4 and no
    // outskirts; raising the scale alone to 1 leaves a mix that matches no preset.
    v.renderScale = 1;
    s.set(v);
    EXPECT_EQ(s.quality(), Settings::Quality::Custom) << "a mix no preset has";
}

TEST(Settings, HandEditedValuesReadAsTheNearestAllowed) {
    struct Case {
        const char* key;
        float stored;
        // A pointer to member lets each row name the field it checks, so one loop serves them all.
        float Settings::Values::*value;
        float read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows give the limits: volume 0 to 1, camera distance 0.6 to 1.6, render scale 0.5 to 1,
    // draw distance from 0.4. NaN has no nearest limit, and for the volume it reads as 1.
    const Case cases[] = {
        {"Settings.Volume", 7, &Settings::Values::volume, 1},
        {"Settings.Volume", -1, &Settings::Values::volume, 0},
        {"Settings.Volume", nan, &Settings::Values::volume, 1},
        {"Settings.CameraDistance", 0.1f, &Settings::Values::cameraDistance, 0.6f},
        {"Settings.CameraDistance", 9, &Settings::Values::cameraDistance, 1.6f},
        {"Settings.RenderScale", 0, &Settings::Values::renderScale, 0.5f},
        {"Settings.RenderScale", 3, &Settings::Values::renderScale, 1},
        {"Settings.DrawDistance", 0.01f, &Settings::Values::drawDistance, 0.4f},
    };
    for (const Case& c : cases) {
        // Each row gets its own engine, so no Settings from an earlier row can answer, and the
        // stored value is in place before Settings is first asked for.
        Engine engine;
        engine.system<SaveKeeper>().values().setFloat(c.key, c.stored);
        EXPECT_FLOAT_EQ(engine.system<Settings>().values().*c.value, c.read) << c.key << " " << c.stored;
    }
}

TEST(Settings, AKeyMovedOntoOneInUseSwapsThemAndTheChangeOutlivesTheRun) {
    auto store = SavedValues::inMemory();
    {
        Engine engine;
        engine.system<SaveKeeper>().setValues(std::move(store));
        Settings& s = engine.system<Settings>();
        s.setDefaultKeys(defaultKeys());
        // Space belongs to two buttons, so both of them must receive F, the key btnFly gives up.
        s.rebind("btnFly", Key::Space);
        EXPECT_EQ(s.keys().keyOf("btnFly"), Key::Space);
        EXPECT_EQ(s.keys().keyOf("btnPlayerAttack"), Key::F) << "PECK takes FLY's old key";
        EXPECT_EQ(s.keys().keyOf("btnAttack"), Key::F);
        // Pause gives up Escape for P, and btnStatePlay holds both. Its P becomes Escape and its
        // Escape becomes P, so the list "P,Escape" turns into "Escape,P" and keyOf() reports the
        // first.
        s.rebind("btnChangeState_Pause", Key::P);
        EXPECT_EQ(s.keys().keyOf("btnStatePlay"), Key::Escape) << "resume swaps its keys round";
        EXPECT_EQ(engine.system<SaveKeeper>().values().getString("Settings.Keys"),
                  "btnFly=Space;btnPlayerAttack=F;btnAttack=F;btnStatePlay=Escape,P;btnChangeState_Pause=P");
        // The old pointer was moved into the keeper, so a new store is made. It receives only the
        // key string, which must be copied before this engine goes out of scope.
        store = SavedValues::inMemory();
        store->setString("Settings.Keys", engine.system<SaveKeeper>().values().getString("Settings.Keys"));
    }
    Engine next;
    next.system<SaveKeeper>().setValues(std::move(store));
    Settings& s = next.system<Settings>();
    s.setDefaultKeys(defaultKeys());
    EXPECT_EQ(s.keys().keyOf("btnFly"), Key::Space) << "read back at the next start";
    EXPECT_EQ(s.keys().buttonsFor(Key::P), (std::vector<std::string>{"btnStatePlay", "btnChangeState_Pause"}));
    s.resetAll();
    EXPECT_EQ(s.keys().keyOf("btnFly"), Key::F) << "RESET";
    EXPECT_EQ(next.system<SaveKeeper>().values().getString("Settings.Keys", "x"), "");
    EXPECT_EQ(s.values(), Settings::Values{});
}

TEST(Settings, WaitingForAKeyCanBeGivenUpAndABrokenStoredKeyListIsPassedOver) {
    Engine engine;
    // Each entry is broken in its own way: an unknown key name, an empty entry, an unknown button,
    // no button name, and a good key followed by a bad one. Only the bad piece is dropped, so
    // btnAttack still gets G and btnFly stays on its default F.
    engine.system<SaveKeeper>().values().setString("Settings.Keys", "btnFly=Nope;;btnGone=K;=J;btnAttack=G,Wat");
    Settings& s = engine.system<Settings>();
    s.setDefaultKeys(defaultKeys());
    EXPECT_EQ(s.keys().keyOf("btnFly"), Key::F);
    EXPECT_EQ(s.keys().keyOf("btnAttack"), Key::G);
    EXPECT_FALSE(s.keys().bound("btnGone"));
    s.startCapture("btnFly");
    EXPECT_EQ(s.capturing(), "btnFly");
    s.cancelCapture();
    EXPECT_EQ(s.capturing(), "");
}

TEST(Settings, EveryKeyOfTheSettingsStartsWithThePrefixThatStartingOverKeeps) {
    Engine engine;
    engine.system<SaveKeeper>().values().setInt("xpCurrency", 5);
    // No default keys are given in this test, so set() further down must leave this string as it
    // is.
    engine.system<SaveKeeper>().values().setString(Settings::kKeys, "btnFly=K");
    Settings& s = engine.system<Settings>();
    Settings::Values v;
    v.volume = 0.3f;
    s.set(v);
    engine.system<SaveKeeper>().values().deleteAllExcept(Settings::kPrefix);
    EXPECT_FALSE(engine.system<SaveKeeper>().values().hasKey("xpCurrency"));
    // Only the volume was changed, so finding the other value keys shows that set() stores every
    // value, not just the changed one.
    for (const char* key : {Settings::kVolume, Settings::kMuted, Settings::kInvertFlight, Settings::kCameraDistance,
                            Settings::kRenderScale, Settings::kDrawDistance, Settings::kOutskirts, Settings::kFullscreen,
                            Settings::kKeys})
        EXPECT_TRUE(engine.system<SaveKeeper>().values().hasKey(key)) << key;
    EXPECT_FLOAT_EQ(engine.system<SaveKeeper>().values().getFloat(Settings::kVolume), 0.3f);
    EXPECT_EQ(engine.system<SaveKeeper>().values().getString(Settings::kKeys), "btnFly=K") << "kept by a run that knows no keys";
}
