#pragma once
// The gamepad's focus on the HUD's buttons: the D-pad or the stick moves it to the nearest button
// that way, A clicks it. Only buttons a pointer could press take it (shown, interactable, not
// under a screen that catches the pointer), so it stays on the screen on top.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/view/HudItem.h"

namespace bl {

class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    // True when the HUD is a screen to choose on rather than the game being steered: the world
    // stands still (`still`: the time scale is 0), or no on-screen joystick is shown clear of a
    // screen over it.
    static bool choosing(const std::vector<HudItem>& items, bool still);
    static bool canTakeFocus(const HudItem& item);

    // Keeps the focus where it was while that button can take it; else puts it on the first
    // button named in `preferred` that can, else on the first one of the screen on top. Marks
    // that item `focused` and gives its index, or -1 when no button can take the focus.
    int update(std::vector<HudItem>& items, const std::vector<std::string>& preferred);
    // Moves to the nearest button whose centre lies that way; false when there is none.
    bool move(Direction direction, const std::vector<HudItem>& items);
    void clear() { focus_ = {}; }

private:
    int indexOf(const std::vector<HudItem>& items) const;

    Ref<Button> focus_;
};

}  // namespace bl
