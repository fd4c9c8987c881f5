/*
 * Each update turns the dial to the bird's heading, hides the markers by giving them calpha, then
 * colours and places those whose animal is in range. Markers and animals are paired by index, and
 * the longer list's surplus is ignored. place relies on the heading that update has just stored in
 * `a`.
 */
#include "radar/Radar.h"

#include <cmath>

#include "creatures/BotController.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

}  // namespace

Color Radar::colourOf(const GameObject& animal) {
    auto* bot = animal.getComponent<BotController>();
    if (!bot) return kGreen;
    return bot->agressive ? kRed : kYellow;
}

void Radar::awake() {
    calpha = {1, 1, 1, 0};
    if (GameObject* bird = engine().find("Player")) pltr = &bird->transform();
    if (GameObject* holder = engine().find("GameManager")) plc = holder->getComponent<PlayerController>();
}

void Radar::update() {
    Transform* bird = pltr.get();
    if (!bird) return;
    a = bird->eulerAngles().y;
    transform().setLocalEulerAngles({0, 0, a});
    // Clearing first means a marker whose animal has gone or moved out of range needs no tracking.
    for (const Ref<GameObject>& m : gr)
        if (GameObject* marker = m.get())
            if (auto* image = marker->getComponent<Image>()) image->color = calpha;
    PlayerController* pc = plc.get();
    if (!pc) return;
    Vec3 at = bird->position();
    for (size_t i = 0; i < pc->animals.size() && i < gr.size(); ++i) {
        GameObject* animal = pc->animals[i].get();
        GameObject* marker = gr[i].get();
        if (!animal || !marker) continue;
        Vec3 offset = animal->transform().position() - at;
        // Squared distances avoid a root: 70 units away gives 4900 and shows, 71 gives 5041 and
        // does not. Height counts here, though place ignores it.
        if (offset.sqrLength() >= kRangeSqr) continue;
        if (auto* image = marker->getComponent<Image>()) image->color = colourOf(*animal);
        place(*marker, offset);
    }
}

// The HUD draws no turned widgets, so the marker is placed in the bird's own frame: ahead is up.
void Radar::place(GameObject& marker, Vec3 offset) const {
    auto* rect = marker.getComponent<UiRect>();
    if (!rect) return;
    float h = a * kRadiansPerDegree;
    // Heading 90 has sine 1 and cosine 0, so an animal at x + 10 is 10 ahead and 0 to the right.
    // With radius 80 the scale is about 1.14, which puts the marker about 11.4 above the centre.
    float ahead = offset.x * std::sin(h) + offset.z * std::cos(h);
    float right = offset.x * std::cos(h) - offset.z * std::sin(h);
    float scale = radius / std::sqrt(kRangeSqr);
    rect->offset = {right * scale, -ahead * scale};
}

}  // namespace bl
