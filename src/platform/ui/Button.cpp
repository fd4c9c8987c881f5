/*
 * Runs the actions a button holds as data, and checks the same data ahead of time. A click goes
 * from clickButton or Button::click to runActions, which splits "Class.Method", looks both up in
 * the content's registry and calls the method on the matching component of the target.
 * checkActions follows the same lookups but reports what runActions would log or skip.
 */
#include "platform/ui/Button.h"

#include <typeindex>

#include "platform/content/ContentCheck.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace bl {

bool clickButton(Engine& engine, const std::string& objectName) {
    for (GameObject* o : engine.allObjects()) {
        if (o->name() != objectName || !o->isLive() || o->isBeingRemoved() || !o->activeInHierarchy()) continue;
        // The first enabled button ends the search, even when it is not interactable and click()
        // returns false.
        if (Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b->click();
    }
    return false;
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    engine().system<Input>().noteTap(gameObject().name());
    runActions(onClick, *this);
    return true;
}

namespace {

struct Call {
    std::string cls, method;
};

// "Door.open" gives "Door" and "open"; without a dot the whole text is the class and the method is
// empty.
Call split(const std::string& call) {
    auto dot = call.find('.');
    return {call.substr(0, dot), dot == std::string::npos ? "" : call.substr(dot + 1)};
}

// The component of class `c` on `target` that a call goes to.
Component* receiver(const GameObject& target, const ComponentClass& c, const ComponentRegistry& registry) {
    // The exact C++ type is compared, so a subclass does not match by type; a component also
    // matches when the registry assigns it to this class.
    for (const auto& comp : target.components())
        if (const Component& each = *comp; std::type_index(typeid(each)) == c.type || registry.classOf(each) == &c)
            return comp.get();
    return nullptr;
}

}  // namespace

void runActions(std::vector<ButtonAction> actions, Component& source) {
    Engine& engine = source.engine();
    auto* content = dynamic_cast<JsonContent*>(engine.content());
    const std::string& who = source.gameObject().name();
    for (const ButtonAction& a : actions) {
        GameObject* target = a.target.get();
        if (!target) continue;
        // Showing comes before the call, so one action can activate its target and then call a
        // method on it.
        if (a.show) target->setActive(*a.show);
        if (a.call.empty() || !content) continue;
        Call call = split(a.call);
        const ComponentClass* c = content->registry().find(call.cls);
        const MethodInfo* m = c ? c->method(call.method) : nullptr;
        if (!m) {
            engine.log().error("Button " + who + ": no method " + a.call);
            continue;
        }
        if (Component* comp = receiver(*target, *c, content->registry())) {
            try {
                // A refused argument is logged here, so the remaining actions still run.
                m->call(*comp, encodeScalar(a.arg));
            } catch (const FieldError& e) {
                engine.log().error("Button " + who + ": " + e.problem);
            }
        }
    }
}

void checkActions(const std::vector<ButtonAction>& actions, const std::string& field, ContentCheck& k) {
    for (size_t i = 0; i < actions.size(); ++i) {
        const ButtonAction& a = actions[i];
        std::string at = field + "/" + std::to_string(i);
        // An action with neither call nor show does nothing, so it may lack a target.
        if (a.call.empty() && !a.show) continue;
        const GameObject* target = a.target.get();
        if (!target) k.fail(at + "/target", "an action needs a target object");
        if (a.call.empty()) continue;
        Call call = split(a.call);
        const ComponentClass* c = k.registry().find(call.cls);
        // The next line uses c, so this relies on fail not returning; the target and method checks
        // do too.
        if (!c) k.fail(at + "/call", "no component class \"" + call.cls + "\" (\"" + a.call + "\")");
        const MethodInfo* m = c->method(call.method);
        if (!m) k.fail(at + "/call", "\"" + call.cls + "\" has no method \"" + call.method + "\" a button can call");
        try {
            m->checkArg(encodeScalar(a.arg));
        } catch (const FieldError& e) {
            k.fail(at + "/arg", e.problem);
        }
        if (!receiver(*target, *c, k.registry()))
            k.fail(at + "/target", "object \"" + target->name() + "\" has no component \"" + call.cls + "\" for " + a.call);
    }
}

void Button::checkContent(const Button& b, ContentCheck& k) { checkActions(b.onClick, "onClick", k); }

}  // namespace bl
