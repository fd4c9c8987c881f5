#include "platform/ui/Button.h"

#include <typeindex>

#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace bl {

bool clickButton(Engine& engine, const std::string& objectName) {
    for (GameObject* o : engine.allObjects()) {
        if (o->name() != objectName || !o->isLive() || o->isBeingRemoved() || !o->activeInHierarchy()) continue;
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

void runActions(std::vector<ButtonAction> actions, Component& source) {
    Engine& engine = source.engine();
    auto* content = dynamic_cast<JsonContent*>(engine.content());
    const std::string& who = source.gameObject().name();
    for (const ButtonAction& a : actions) {
        GameObject* target = a.target.get();
        if (!target) continue;
        if (a.show.is_boolean()) target->setActive(a.show.get<bool>());
        if (a.call.empty() || !content) continue;
        auto dot = a.call.find('.');
        std::string cls = a.call.substr(0, dot), method = dot == std::string::npos ? "" : a.call.substr(dot + 1);
        const ComponentClass* c = content->registry().find(cls);
        const MethodInfo* m = c ? c->method(method) : nullptr;
        if (!m) {
            engine.log().error("Button " + who + ": no method " + a.call);
            continue;
        }
        for (const auto& comp : target->components())
            if (const Component& each = *comp; std::type_index(typeid(each)) == c->type || content->registry().classOf(each) == c) {
                try {
                    m->call(*comp, a.arg);
                } catch (const FieldError& e) {
                    engine.log().error("Button " + who + ": " + e.problem);
                }
                break;
            }
    }
}

}  // namespace bl
