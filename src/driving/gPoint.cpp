#include "driving/gPoint.h"

#include "driving/CarController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bl {

namespace {

// The name of checkpoint `id`: "p" + id.
std::string pointName(int id) {
    std::string name = "p";
    name += std::to_string(id);
    return name;
}

}  // namespace

void gPoint::start() {
    if (GameObject* p = engine().find(pointName(id))) _pv = p->transform().position();
}

void gPoint::onTriggerEnter(Collider& other) {
    // A car's body carries its tag on the body's object; its parts may sit on children.
    GameObject& from = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (!other.gameObject().compareTag("Player") && !from.compareTag("Player")) return;
    if (!engine().find(pointName(id))) return;
    on = true;
    engine().log().info("направление на точку ");
    engine().log().info(std::to_string(id));
    GameObject* bot = engine().find("car1");
    CarController* cc = bot ? bot->getComponent<CarController>() : nullptr;
    if (cc && id == cc->botPoint + 1) {
        cc->botPoint = id;
        cc->botPT = _pv;
    }
}

}  // namespace bl
