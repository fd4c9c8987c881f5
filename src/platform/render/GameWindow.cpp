#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "platform/app/RunOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DeviceAxes.h"
#include "platform/render/Hud.h"
#include "platform/render/HudDrawer.h"
#include "platform/render/HudGui.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SoundDevice.h"
#include "platform/render/VirtualPad.h"
#include "platform/render/Window.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/Widgets.h"
#include "platform/view/Screen.h"

namespace bl {

namespace {

// Escape pauses even when keys.json does not say so.
constexpr const char* kPauseButtons[] = {"btnChangeState_Pause", "btnIsPauseTrue"};
// What a pad pulled out taps: the game's and the driving levels' pause.
constexpr const char* kPadLostButtons[] = {"btnChangeState_Pause", "btnIsPauseTrue", "btnSetPause_true"};

// How far the stick leans before it moves the focus, and how soon it moves again while held.
constexpr float kStickStep = 0.6f;
constexpr auto kStickFirstRepeat = std::chrono::milliseconds(450);
constexpr auto kStickRepeat = std::chrono::milliseconds(200);

std::optional<FocusNavigator::Direction> directionOf(GamepadButton b) {
    switch (b) {
        case GamepadButton::DPadUp: return FocusNavigator::Direction::Up;
        case GamepadButton::DPadDown: return FocusNavigator::Direction::Down;
        case GamepadButton::DPadLeft: return FocusNavigator::Direction::Left;
        case GamepadButton::DPadRight: return FocusNavigator::Direction::Right;
        default: return std::nullopt;
    }
}

// The way a stick leans, as a focus move; -1 while it stands near the middle.
int stickDirection(Vec2 stick) {
    if (stick.length() < kStickStep) return -1;
    if (std::fabs(stick.x) > std::fabs(stick.y))
        return static_cast<int>(stick.x > 0 ? FocusNavigator::Direction::Right : FocusNavigator::Direction::Left);
    return static_cast<int>(stick.y > 0 ? FocusNavigator::Direction::Up : FocusNavigator::Direction::Down);
}

// The first button bound to `pad` that a pointer could press now.
const HudItem* padTarget(const KeyBindings& keys, GamepadButton pad, const std::vector<HudItem>& items) {
    for (const std::string& name : keys.buttonsFor(pad))
        for (const HudItem& item : items)
            if (FocusNavigator::canTakeFocus(item) && item.object->name() == name) return &item;
    return nullptr;
}

// A browser page always has its canvas.
bool hasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;
#endif
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    // The GL objects go before the context that owns them, the sound after the game stopped.
    scriptedPad_.reset();
    gui_.reset();
    hudDrawer_.reset();
    scene_.reset();
    hud_.reset();
    renderer_.reset();
    window_.reset();
    sound_.reset();
}

bool GameWindow::open(const RunOptions& options) {
    defaultKeys_ = KeyBindings::load(std::filesystem::path(options.assetsDir) / "keys.json");
    for (const char* name : kPauseButtons)
        if (!defaultKeys_.bound(name)) defaultKeys_.bind(name, Key::Escape);
    keys_ = defaultKeys_;
    preferredFocus_ = keys_.focusFirst();

    if (!hasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowConfig config;
    config.title = "Birdlands";
    config.width = options.width;
    config.height = options.height;
    config.resizable = true;
    std::string error;
    window_ = Window::create(config, error);
    if (!window_) {
        std::cerr << "birdlands: cannot open the window: " << error << "\n";
        return false;
    }
    renderer_ = Renderer::create(error);
    if (!renderer_) {
        std::cerr << "birdlands: cannot start drawing: " << error << "\n";
        return false;
    }
    hud_ = Hud::create(*window_, error);
    if (!hud_) {
        std::cerr << "birdlands: cannot start the HUD: " << error << "\n";
        return false;
    }
    scene_ = std::make_unique<SceneDrawer>(*renderer_);
    hudDrawer_ = std::make_unique<HudDrawer>(*hud_);
    hudDrawer_->pictureOf = [scene = scene_.get()](const RenderTexture& t) { return scene->pictureOf(t); };
    gui_ = std::make_unique<HudGui>(*hud_);
    sound_ = std::make_unique<SoundDevice>();
    return true;
}

void GameWindow::connectAudio(Engine& engine) {
    if (audioEngine_ == &engine) return;
    audioEngine_ = &engine;
    auto& audio = engine.system<AudioSystem>();
    SoundDevice* sound = sound_.get();
    audio.setDevice([sound](const std::string& name, float volume) { sound->play(name, volume); });
    audio.setListenerVolumeSink([this](float volume) {
        listenerVolume_ = volume;
        applyVolume();
    });
    listenerVolume_ = audio.listenerVolume();
    applyVolume();
}

void GameWindow::applyVolume() { sound_->setMasterVolume(listenerVolume_ * playerVolume_); }

void GameWindow::applySettings(Engine& engine) {
    Settings& settings = engine.system<Settings>();
    if (!settings.hasKeys()) settings.setDefaultKeys(defaultKeys_);
    if (settings.version() == settingsVersion_) return;
    settingsVersion_ = settings.version();
    const Settings::Values& v = settings.values();
    keys_ = settings.keys();
    playerVolume_ = v.muted ? 0 : v.volume;
    applyVolume();
    if (window_->fullscreen() != v.fullscreen) window_->setFullscreen(v.fullscreen);
    scene_->setQuality({v.renderScale, v.drawDistance, v.outskirts});
}

void GameWindow::takeNewKey(Settings& settings, const DeviceInput& input) {
    for (int k = 1; k < kKeyCount; ++k) {
        Key key = static_cast<Key>(k);
        // F11 stays the full-screen switch.
        if (!input.pressed(key) || key == Key::F11) continue;
        if (key != Key::Escape) settings.rebind(settings.capturing(), key);
        settings.cancelCapture();
        return;
    }
}

bool GameWindow::beginFrame(Engine& engine) {
    frameStart_ = Clock::now();
    if (!limiter_) limiter_.emplace(engine.time().targetFrameRate);
    engine_ = &engine;
    connectAudio(engine);
    applyScriptedPad(engine);
    const DeviceInput& input = window_->pollEvents();
    if (input.quitRequested) return false;
    Screen& display = engine.system<Screen>();
    display.width = window_->width();
    display.height = window_->height();
    float dpi = 0;
    display.dpi = SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 ? dpi : 0;
    display.pixelsPerPoint = window_->pixelsPerPoint().x;
    display.touch = input.touchScreen;
    applySettings(engine);
    if (input.pressed(Key::F11)) {
        window_->toggleFullscreen();
        Settings::Values v = engine.system<Settings>().values();
        v.fullscreen = window_->fullscreen();
        engine.system<Settings>().set(v);
    }
    if (input.focusLost) {
        joysticks_.releaseAll();
        pickers_.releaseAll();
    }
    applyAxes(engine, input);
    Vec2 screen{float(input.width), float(input.height)};
    std::vector<HudItem> items = WidgetList::collect(engine, screen);
    auto captured = [this](int id) { return hud_->pointerCaptured(id); };
    joysticks_.update(items, input.pointers, captured, float(input.width));
    pickers_.update(items, input.pointers, captured);
    // A key pressed for the settings taps nothing.
    if (Settings& settings = engine.system<Settings>(); !settings.capturing().empty()) takeNewKey(settings, input);
    else tapBoundButtons(engine, input, steerFocusByKeys(engine, input));
    useGamepad(engine, input);
    return true;
}

// Before the events are read, so that SDL reports the script's pad like any other.
void GameWindow::applyScriptedPad(Engine& engine) {
    for (const Input::PadCommand& c : engine.system<Input>().takePadCommands()) {
        if (!scriptedPad_) scriptedPad_ = std::make_unique<VirtualPad>();
        if (!scriptedPad_->set(c.control.c_str(), c.value))
            engine.log().warning("The script's pad: " + std::string(SDL_GetError()));
    }
}

void GameWindow::useGamepad(Engine& engine, const DeviceInput& input) {
    const GamepadState& pad = input.gamepad;
    // The player put the pad down or lost it: the game waits for them.
    if (pad.removed > 0 && !pad.connected)
        for (const char* name : kPadLostButtons)
            if (clickButton(engine, name)) break;
    if (!pad.connected || !input.focused) return;
    Vec2 screen{float(input.width), float(input.height)};
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (pad.pressed[b]) pressPad(engine, static_cast<GamepadButton>(b), screen);
    steerFocusByStick(engine, input, screen);
}

// Each press looks at the screen again: the press before it may have changed it.
void GameWindow::pressPad(Engine& engine, GamepadButton button, Vec2 screen) {
    // A pad has no keys to give the settings: B gives up the wait, as Escape does.
    if (Settings& settings = engine.system<Settings>(); button == GamepadButton::B && !settings.capturing().empty()) {
        settings.cancelCapture();
        return;
    }
    std::vector<HudItem> items = WidgetList::collect(engine, screen);
    if (FocusNavigator::choosing(items, engine.time().timeScale == 0)) {
        if (auto direction = directionOf(button)) {
            moveFocus(engine, *direction, screen);
            return;
        }
        if (button == GamepadButton::A) {
            if (int at = focus_.update(items, preferredFocus_); at >= 0) WidgetList::click(items[at]);
            return;
        }
    }
    if (const HudItem* target = padTarget(keys_, button, items)) WidgetList::click(*target);
}

void GameWindow::moveFocus(Engine& engine, FocusNavigator::Direction direction, Vec2 screen) {
    std::vector<HudItem> items = WidgetList::collect(engine, screen);
    // The first press shows where the focus is before it moves it.
    if (focus_.update(items, preferredFocus_) >= 0 && shownFocus_) focus_.move(direction, items);
}

void GameWindow::steerFocusByStick(Engine& engine, const DeviceInput& input, Vec2 screen) {
    int direction = stickDirection(input.gamepad.leftStick);
    auto now = Clock::now();
    bool fresh = direction != stickDirection_;
    stickDirection_ = direction;
    if (direction < 0 || (!fresh && now < stickRepeat_)) return;
    stickRepeat_ = now + (fresh ? kStickFirstRepeat : kStickRepeat);
    if (!FocusNavigator::choosing(WidgetList::collect(engine, screen), engine.time().timeScale == 0)) return;
    moveFocus(engine, static_cast<FocusNavigator::Direction>(direction), screen);
}

void GameWindow::applyAxes(Engine& engine, const DeviceInput& input) {
    Vec2 axes = input.focused ? DeviceAxes::read(input, &keys_) : Vec2{};
    auto& in = engine.system<Input>();
    in.setAxis(Input::Source::Device, "Horizontal", axes.x);
    in.setAxis(Input::Source::Device, "Vertical", axes.y);
    in.setLastDevice(input.lastDevice);
}

// Each press taps on its own, and a tap may show or hide buttons, so every press looks again for
// the first bound button that is shown: Enter, Enter in one frame goes two screens on.
void GameWindow::tapBoundButtons(Engine& engine, const DeviceInput& input, bool enterTaken) {
    for (int k = 1; k < kKeyCount; ++k) {
        Key key = static_cast<Key>(k);
        if (key == Key::Enter && enterTaken) continue;
        for (int press = 0; press < input.presses(key); ++press) keys_.tap(engine, key);
    }
}

bool GameWindow::steerFocusByKeys(Engine& engine, const DeviceInput& input) {
    constexpr std::pair<Key, FocusNavigator::Direction> kArrows[] = {
        {Key::Up, FocusNavigator::Direction::Up}, {Key::Down, FocusNavigator::Direction::Down},
        {Key::Left, FocusNavigator::Direction::Left}, {Key::Right, FocusNavigator::Direction::Right}};
    for (const Pointer& p : input.pointers)
        if (p.pressed) keyFocus_ = false;
    bool arrow = std::any_of(std::begin(kArrows), std::end(kArrows), [&](const auto& a) { return input.pressed(a.first); });
    if (!arrow && !keyFocus_) return false;
    Vec2 screen{float(input.width), float(input.height)};
    bool still = engine.time().timeScale == 0;
    if (!FocusNavigator::choosing(WidgetList::collect(engine, screen), still)) {
        keyFocus_ = false;
        return false;
    }
    // The first arrow shows where the focus is; the next ones move it.
    for (const auto& [key, direction] : kArrows)
        if (input.pressed(key)) {
            if (keyFocus_) moveFocus(engine, direction, screen);
            keyFocus_ = true;
        }
    if (!input.pressed(Key::Enter)) return false;
    std::vector<HudItem> items = WidgetList::collect(engine, screen);
    int at = focus_.update(items, preferredFocus_);
    if (at >= 0) WidgetList::click(items[at]);
    return at >= 0;
}

void GameWindow::drawFrame(Engine& engine, const DeviceInput& input, bool interactive) {
    int w = window_->width(), h = window_->height();
    scene_->draw(engine, w, h);
    std::vector<HudItem> items = WidgetList::collect(engine, {float(w), float(h)}, &keys_, input.lastDevice);
    // The focus shows while the pad is what the player holds, or once the arrow keys moved it.
    shownFocus_ = (input.lastDevice == InputDevice::Gamepad || keyFocus_) &&
                  FocusNavigator::choosing(items, engine.time().timeScale == 0) && focus_.update(items, preferredFocus_) >= 0;
    if (!shownFocus_)
        for (HudItem& item : items) item.focused = false;
    hud_->begin(input);
    std::vector<size_t> clicked = hudDrawer_->draw(items);
    gui_->draw(engine, interactive);
    hud_->end();
    // Taps run after the drawing: a click may show, hide or remove widgets.
    if (interactive)
        for (size_t i : clicked) WidgetList::click(items[i]);
}

float GameWindow::endFrame(Engine& engine) {
    engine_ = &engine;
    drawFrame(engine, window_->input(), true);
    window_->swap();
    // Taken before the wait, so it covers the game's update, the drawing and the swap but not the
    // sleep.
    double busy = std::chrono::duration<double>(Clock::now() - frameStart_).count();
    // The rate is set only when it differs, since setting it also moves the current deadline.
    if (limiter_->targetRate() != engine.time().targetFrameRate) limiter_->setTargetRate(engine.time().targetFrameRate);
    double frame = limiter_->wait();
    meter_.add(frame, busy, renderer_->stats());
    // Another window has the player's attention: the game stands still until it comes back.
    if (!window_->input().focused) return 0;
    // The cap keeps one long stall from becoming one huge game step; the meter above still gets
    // the real length.
    return std::min(static_cast<float>(frame), kMaxFrameTime);
}

bool GameWindow::saveScreenshot(const std::string& file) {
    if (!window_ || !engine_) return false;
    // The last frame was swapped away: draw it again, with no pointer so nothing is tapped.
    DeviceInput still;
    still.width = window_->width();
    still.height = window_->height();
    still.lastDevice = window_->input().lastDevice;
    drawFrame(*engine_, still, false);
    bool written = false;
    Screenshot::save(file, window_->width(), window_->height(), written);
    return written;
}

// Held joysticks and pickers belong to the old scene's widgets, so they are let go. The scene
// drawer may not exist yet if the window was never opened.
void GameWindow::sceneChanged(Engine&) {
    if (scene_) scene_->sceneChanged();
    joysticks_.releaseAll();
    pickers_.releaseAll();
}

nlohmann::json GameWindow::report() const {
    if (!window_) return nullptr;
    nlohmann::json r = meter_.report();
    r["width"] = window_->width();
    r["height"] = window_->height();
    r["videoDriver"] = window_->videoDriver();
    r["glRenderer"] = window_->glRenderer();
    // The player's settings as the window applied them.
    r["renderScale"] = scene_->quality().renderScale;
    r["drawDistance"] = scene_->quality().drawDistance;
    r["outskirts"] = scene_->quality().outskirts;
    r["volume"] = playerVolume_;
    r["fullscreen"] = window_->fullscreen();
    return r;
}

}  // namespace bl
