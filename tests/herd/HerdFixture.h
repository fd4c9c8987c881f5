#pragma once
// The bots' scene plus the herd: the recruit sensor on the bird with its buttons, hint label,
// birth fade and hint canvas, AllayManager beside the GameManager, a start point for the herd,
// and herd animals made in code. The game's own templates are the content, so a birth copies
// the real young-animal template.

#include <string>

#include "app/GameSetup.h"
#include "creatures/BotFixture.h"
#include "herd/AllayManager.h"
#include "herd/allyScript.h"
#include "herd/neutralToAlly.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"

namespace bl::test {

class HerdFixture : public BotFixture {
protected:
    Runner runner;
    neutralToAlly* sensor = nullptr;
    AllayManager* herdManager = nullptr;
    GameObject* btnGetAlly = nullptr;
    GameObject* btnGetChild = nullptr;
    Text* hint = nullptr;
    FadeRed* birthFade = nullptr;
    GameObject* canvasTemplate = nullptr;
    GameObject* herdStart = nullptr;

    HerdFixture() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
    }

    // The scene with the herd's parts; `configure` runs before any component is created. Herd
    // animals made afterwards are live at once.
    void buildHerd(const std::function<void()>& configure = {}) {
        buildWorld();
        herdStart = &object("HerdStart");
        herdStart->transform().setPosition({30, 0, -30});
        btnGetAlly = &object("btnGetAlly");
        btnGetAlly->addComponent<Button>();
        btnGetAlly->setActive(false);
        btnGetChild = &object("btnGetChild");
        btnGetChild->addComponent<Button>();
        btnGetChild->setActive(false);
        hint = &object("herdHint").addComponent<Text>();
        GameObject& fade = object("FadeSex");
        fade.addComponent<Image>().setEnabled(false);
        birthFade = &fade.addComponent<FadeRed>();
        canvasTemplate = &object("allyConvas");
        canvasTemplate->addComponent<Image>();
        canvasTemplate->setActive(false);

        GameObject& s = engine.createHeldObject("HerdSensor", body);
        auto& sphere = s.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 4.5f;
        sensor = &s.addComponent<neutralToAlly>();
        sensor->btnGetAlly = btnGetAlly;
        sensor->btnGetChild = btnGetChild;
        sensor->plGm = holder;
        sensor->fadeToSex = birthFade;
        sensor->textLvl = &hint->gameObject();
        sensor->allyConvas = canvasTemplate;
        sensor->times = 5;
        herdManager = &holder->addComponent<AllayManager>();
        herdManager->StartPos = &herdStart->transform();
        if (configure) configure();
        engine.release(s);
    }

    // A herd animal: tag "neutral" (or "ally" for an ally), a body capsule and an inactive
    // trigger, clips and two idle clips; `configure` runs before it is created.
    allyScript& animal(const std::string& name, Vec3 at, bool ally = false,
                       const std::function<void(allyScript&)>& configure = {}) {
        GameObject& o = engine.createHeldObject(name);
        o.setTag(ally ? "ally" : "neutral");
        o.transform().setPosition(at);
        auto& clips = o.addComponent<Animation>();
        for (const char* c : {"WalkFoward", "Hop", "Idle", "Graze"}) clips.clips.push_back(AnimationClip{c, 1, false, {}});
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.radius = 0.8f;
        auto& trigger = o.addComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 6;
        trigger.setEnabled(ally);
        auto& a = o.addComponent<allyScript>();
        a.isAlly = ally;
        a.turnSpeed = 30;
        a.damage = 10;
        a.stayAnims = {"Idle", "Graze"};
        if (configure) configure(a);
        engine.release(o);
        return a;
    }

    // The sensor hears the animal's body come in or go.
    void meet(allyScript& a) { sensor->onTriggerEnter(*a.getComponent<CapsuleCollider>()); }
    void leave(allyScript& a) { sensor->onTriggerExit(*a.getComponent<CapsuleCollider>()); }

    GameManager::PlayerData& progress() { return gm->playerInfo; }
    int logged(const std::string& text) { return engine.log().countText(text); }
    static Vec3 at(const allyScript& a) { return a.transform().position(); }
    static bool triggerOn(const Component& c) { return c.getComponent<SphereCollider>()->enabled(); }
};

}  // namespace bl::test
