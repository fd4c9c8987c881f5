#pragma once
// Buttons as data: what a click does, the button the renderer draws and scripts, keys and the
// pointer click.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class ContentCheck;
class Engine;

// A method's argument as content gives it: none, a bool, a whole number, a number or a text.
using ButtonArg = std::variant<std::monostate, bool, int64_t, double, std::string>;

// One thing a click does: call a public method of a component on `target` ("Class.Method",
// with `arg` as its argument when it takes one), or show or hide `target`.
struct ButtonAction {
    Ref<GameObject> target;
    std::string call;
    ButtonArg arg;
    std::optional<bool> show;  // shown, hidden, or left as it is

    template <class T> static void describe(T& t) {
        t.field("target", &ButtonAction::target)
            .field("call", &ButtonAction::call)
            .field("arg", &ButtonAction::arg)
            .field("show", &ButtonAction::show);
    }
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonAction> onClick;
    std::string label;

    template <class T> static void describe(T& t) {
        t.field("interactable", &Button::interactable)
            .field("onClick", &Button::onClick)
            .field("label", &Button::label)
            .check(&Button::checkContent);
    }
    static void checkContent(const Button& b, ContentCheck& k);

    // A tap: runs the actions when the button is shown and interactable. Returns whether it ran.
    bool click();
};

// Taps the first active button on an object of that name, as scripts and bound keys do; false
// when there is none.
bool clickButton(Engine& engine, const std::string& objectName);

// Runs `actions` in order as a click of `source` would; a copy, since an action may remove the
// source or change its list.
void runActions(std::vector<ButtonAction> actions, Component& source);

// Refuses, at `field`, an action whose call a click could not make: an unknown class or method,
// an argument the method does not take, or a target without a component of that class.
void checkActions(const std::vector<ButtonAction>& actions, const std::string& field, ContentCheck& k);

}  // namespace bl
