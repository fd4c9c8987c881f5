#pragma once
// A health bar floating over a bot: the filled part shrinks from the right as health falls and
// the bar turns with the camera. It does no work while hidden or once the bot is dead.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/view/MeshRenderer.h"

namespace bl {

class BotController;
class Health;

class BotHealthBar : public Component {
public:
    Ref<Transform> barIndicatorTransform;  // the filled part
    Ref<Transform> barBackTransform;       // the empty part
    Ref<Transform> cameraTransform;        // else the main camera's
    Ref<MeshRenderer> barRenderer;         // else the first renderer on the object or below
    float percent = 0;                     // last health fraction shown

    template <class T> static void describe(T& t) {
        t.field("barIndicatorTransform", &BotHealthBar::barIndicatorTransform)
            .field("barBackTransform", &BotHealthBar::barBackTransform)
            .field("cameraTransform", &BotHealthBar::cameraTransform)
            .field("barRenderer", &BotHealthBar::barRenderer)
            .field("percent", &BotHealthBar::percent);
    }

    void start() override;
    void update() override;

private:
    Ref<BotController> bot;
    Health* other = nullptr;  // without a BotController: the boss or a boss-fight bot
    Ref<Component> otherRef;  // reads empty once `other` is removed
};

}  // namespace bl
