#pragma once
// The recruit sensor around the bird. A neutral animal that comes near shows the recruit button
// (and, with no herd point, a hint; a press then opens a panel saying how to get one); an ally
// that has not bred shows the child button once the breeding cooldown is over. Both buttons call
// GetOverHere, which recruits the animal or breeds a young ally beside the lover.

#include <string>

#include "flow/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace bl {

class FadeRed;
class PlayerController;

class neutralToAlly : public Component {
public:
    static constexpr float kTriggerOffSeconds = 0.3f;
    static constexpr float kFadeSeconds = 2;
    static constexpr const char* kHint = "Increase your herd points to recruit new bear";

    Ref<GameObject> btnGetAlly;
    Ref<GameObject> btnGetChild;
    Ref<GameObject> plGm;  // carries GameManager and PlayerController
    // Resource path of the young-animal template: a neutral herd animal.
    std::string hChild = "Herd/hChild";
    Ref<FadeRed> fadeToSex;
    Ref<GameObject> textLvl;  // its text receives the hint
    float times = 0;  // breeding cooldown; counts down once a recruit was met, never reset
    Ref<GameObject> allyConvas;  // copied when there is no herd point

    template <class T> static void describe(T& t) {
        using N = neutralToAlly;
        t.field("btnGetAlly", &N::btnGetAlly).field("btnGetChild", &N::btnGetChild).field("plGm", &N::plGm)
            .field("hChild", &N::hChild).namesTemplate().field("fadeToSex", &N::fadeToSex).field("textLvl", &N::textLvl)
            .field("times", &N::times).field("allyConvas", &N::allyConvas)
            .method("GetOverHere", &N::GetOverHere);
    }

    // Hint text is written at these levels of the player only.
    static bool hintAtLevel(int level);

    // The action of both buttons. A button with no action of its own is bound to it at start.
    void GetOverHere();

    GameObject* candidate() const { return ally.get(); }
    GameObject* lover() const { return allyLover.get(); }
    float triggerTimer() const { return timer; }

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    GameManager* manager() const;
    PlayerController* controller() const;
    void bind(GameObject* button);
    void showButtons(bool ally, bool child);
    void switchSensor(bool on);
    void showNoPointsPanel();
    void recruit(GameObject& animal);
    void breed(GameObject& mate);
    void saveHerd(const GameManager::PlayerData& p);
    Routine fade();

    Ref<GameObject> ally;
    Ref<GameObject> allyLover;
    float timer = 0;
    bool isActiveAlly = false;
};

}  // namespace bl
