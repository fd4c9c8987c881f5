/*
 * Copies the template, then sets the ally flags, colliders and tag before the copy's own start-up
 * runs. A missing template or script is logged and gives null; a missing collider is just passed
 * over.
 */
#include "herd/YoungAlly.h"

#include "herd/allyScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace bl {

GameObject* YoungAlly::create(Engine& engine, const std::string& templatePath, Vec3 position, Quat rotation,
                              bool bred) {
    GameObject* young = engine.instantiate(templatePath, position, rotation);
    if (!young) {
        engine.log().error("No young-animal template \"" + templatePath + "\"");
        return nullptr;
    }
    auto* herd = young->getComponent<allyScript>();
    if (!herd) {
        engine.log().error("The young-animal template \"" + templatePath + "\" has no allyScript");
        // The copy already exists here, so it is removed before null is returned.
        engine.destroy(*young);
        return nullptr;
    }
    // The copy is live but has not started: its start-up sees it young.
    herd->iAmYourChild = true;
    herd->isAlly = true;
    // The start-up in allyScript sets this flag on every young animal, so bred decides its value
    // only until then.
    if (bred) herd->iFuckedWithYou = true;
    if (auto* sensor = young->getComponent<SphereCollider>()) sensor->setEnabled(true);
    if (auto* body = young->getComponent<CapsuleCollider>()) {
        body->radius = kNewbornRadius;
        body->center = kNewbornCenter;
    }
    young->setTag("ally");
    return young;
}

}  // namespace bl
