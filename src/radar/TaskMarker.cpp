/*
 * Points a dial marker at the goal of the active task or, with no task, at the boss fight. Each
 * late update picks the goal afresh, so nothing stored goes stale when tasks change or targets
 * die. The searches return null when nothing qualifies, and lateUpdate then makes the image
 * transparent.
 */
#include "radar/TaskMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "creatures/BotController.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "radar/Radar.h"

namespace bl {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

}  // namespace

void TaskMarker::start() {
    radar = getComponentInParent<Radar>();
    if (GameObject* b = engine().find("Player")) bird = &b->transform();
    // Saved before lateUpdate can set the alpha to 0, so the marker can reappear in its own
    // colour.
    if (auto* image = getComponent<Image>()) shown = image->color;
}

GameObject* TaskMarker::target() const {
    MissionManager* missions = MissionManager::Instance(engine());
    Task* task = missions ? missions->activeTask() : nullptr;
    // The boss is considered only without an active task; an unlisted task type gives null and
    // hides the marker.
    if (!task) return boss();
    switch (task->type) {
        case TaskType::FindObjects: return nearestTagged("FindObject");
        case TaskType::GoToTarget: return nearestTagged("Target");
        case TaskType::FindObjectForTime: return nearestTagged("GetBoss");
        case TaskType::Kill_Dog: return nearestDog();
        case TaskType::Eat: return nearestFood();
        default: return nullptr;
    }
}

GameObject* TaskMarker::nearestFood() const {
    GameObject* food = nearestTagged("food");
    GameObject* nectar = nearestTagged("Nektar");
    // If one kind is missing, the other is taken unmeasured; without a bird both are already null.
    // Food wins a tie.
    if (!food || !nectar || !bird) return food ? food : nectar;
    Vec3 at = bird->position();
    return (food->transform().position() - at).sqrLength() <= (nectar->transform().position() - at).sqrLength() ? food
                                                                                                                 : nectar;
}

GameObject* TaskMarker::nearestTagged(const std::string& tag) const {
    Transform* b = bird.get();
    if (!b) return nullptr;
    GameObject* best = nullptr;
    // Squared distances sort like real ones, and the strict comparison keeps the first of equally
    // near objects.
    float nearest = std::numeric_limits<float>::max();
    for (GameObject* o : engine().findAllWithTag(tag)) {
        float d = (o->transform().position() - b->position()).sqrLength();
        if (d < nearest) {
            nearest = d;
            best = o;
        }
    }
    return best;
}

GameObject* TaskMarker::nearestDog() const {
    Transform* b = bird.get();
    if (!b) return nullptr;
    GameObject* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (BotController* bot : engine().findObjectsOfType<BotController>()) {
        if (bot->botType != BotController::DOG || bot->isded) continue;
        float d = (bot->transform().position() - b->position()).sqrLength();
        if (d < nearest) {
            nearest = d;
            best = &bot->gameObject();
        }
    }
    return best;
}

// The boss while its fight is on and it still stands, then the queen bee, whose death the win
// still waits for.
GameObject* TaskMarker::boss() const {
    BossFight* fight = engine().findObjectOfType<BossFight>();
    if (!fight) return nullptr;
    if (!fight->healthGone()) return &fight->gameObject();
    BotForBossController* queen = fight->markedBee.get();
    return queen && !queen->dead() ? &queen->gameObject() : nullptr;
}

// After the radar has turned, in its frame: ahead is up.
void TaskMarker::lateUpdate() {
    auto* image = getComponent<Image>();
    auto* rect = getComponent<UiRect>();
    Radar* dial = radar.get();
    Transform* b = bird.get();
    GameObject* goal = target();
    if (!image || !rect || !dial || !b || !goal) {
        if (image) image->color = {shown.r, shown.g, shown.b, 0};
        return;
    }
    image->color = shown;
    Vec3 offset = goal->transform().position() - b->position();
    float h = dial->a * kRadiansPerDegree;
    // Projects the offset onto the heading's forward and right axes, ignoring height. With a = 90,
    // a target 10 units along +x gives ahead 10 and right 0, so it shows straight up.
    float ahead = offset.x * std::sin(h) + offset.z * std::cos(h);
    float right = offset.x * std::cos(h) - offset.z * std::sin(h);
    // A target exactly at the radar's range lands on the rim; y is negated below because up is
    // negative.
    float scale = dial->radius / std::sqrt(Radar::kRangeSqr);
    float x = right * scale, y = -ahead * scale;
    float length = std::sqrt(x * x + y * y);
    // Scaling both axes alike keeps the direction: with radius 50, (60, 80) has length 100 and
    // becomes (30, 40).
    if (length > dial->radius) {
        x *= dial->radius / length;
        y *= dial->radius / length;
    }
    rect->offset = {x, y};
}

}  // namespace bl
