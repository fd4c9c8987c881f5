#pragma once
// The pause screen's key help: the keys as the player has bound them now, or the gamepad's
// buttons while the pad is what the player used last. Rebuilt whenever either changes.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/DeviceInput.h"

namespace bl {

class KeyBindings;

class PauseKeyHelp : public Component {
public:
    template <class T> static void describe(T&) {}

    // The help for these bindings on that device, one line per row of the screen.
    static std::string text(const KeyBindings& keys, InputDevice device);

    void update() override;

private:
    uint64_t shownVersion_ = 0;
    InputDevice shownDevice_ = InputDevice::Keyboard;
    bool shown_ = false;
};

}  // namespace bl
