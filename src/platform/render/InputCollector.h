#pragma once
// Turns SDL events and game controller state into a DeviceInput. Pads are opened when SDL
// reports them (also the ones present at start) and closed when they are unplugged.

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/input/DeviceInput.h"

namespace bl {

class InputCollector {
public:
    InputCollector() = default;
    InputCollector(const InputCollector&) = delete;
    InputCollector& operator=(const InputCollector&) = delete;

    // `pixelsPerPoint` converts SDL's window coordinates into drawable pixels (HiDPI).
    void handle(const SDL_Event& event, DeviceInput& input, Vec2 pixelsPerPoint);
    // Reads the sticks and buttons of the open pads; call once per frame after the events.
    void pollGamepads(DeviceInput& input);
    int gamepadCount() const { return static_cast<int>(controllers_.size()); }

    static Key keyFromScancode(SDL_Scancode code);

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerCloser>;

    void handleFinger(const SDL_TouchFingerEvent& e, DeviceInput& input);

    std::map<SDL_JoystickID, ControllerPtr> controllers_;
    std::map<SDL_FingerID, int> fingerIds_;
};

}  // namespace bl
