/*
 * Builds a small scene by hand and gives tests the handles and clock to drive it. A test calls
 * `build` first, which creates the objects held back, wires the fields the components refer to,
 * lets the test adjust them and only then releases the roots. After that the test sets input or
 * state and moves time on with the frame helpers, since nothing advances between ticks. The engine
 * owns every object; the pointers are plain views into it.
 */
#pragma once
// A small game scene in code: the "GameManager" object with the manager and the player
// controller, the bird's body with its front and back sensors and its model, the HUD objects
// the controller drives, and the sound objects. Fields are set before creation by `build`.

#include <gtest/gtest.h>

#include <functional>

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/view/TrailRenderer.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"
#include "player/CheckNearEnemyCollider.h"
#include "player/FadeRed.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"
#include "player/fadeStats.h"

namespace bl::test {

class BirdFixture : public testing::Test {
protected:
    // A frame lasts 0.025 s, which is no whole multiple of `kStep`. Tests that count physics steps
    // should use `steps` instead.
    static constexpr double kFrame = 1.0 / 40;
    static constexpr double kStep = 0.02;  // one physics step per frame

    Engine engine;
    // These handles stay null until `build` assigns them. There is no SetUp that does it, so each
    // test has to call `build` itself.
    GameObject* holder = nullptr;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    GameObject* body = nullptr;
    PlayerTriggerCollider* front = nullptr;
    PlayerTriggerCollider* back = nullptr;
    CheckNearEnemyCollider* nearEnemy = nullptr;
    Animation* model = nullptr;
    GameObject* screenGame = nullptr;
    GameObject* screenLose = nullptr;
    GameObject* screenWin = nullptr;
    GameObject* btnFly = nullptr;
    GameObject* btnTurbo = nullptr;
    GameObject* btnDown = nullptr;
    GameObject* btnFood = nullptr;
    GameObject* turboBottom = nullptr;
    Text* textTotem = nullptr;
    Text* coins = nullptr;
    fadeStats* healthFlash = nullptr;
    fadeStats* foodFlash = nullptr;
    FadeRed* redFlash = nullptr;
    GameObject* fadeDeath = nullptr;
    Image* barHealth = nullptr;


    SavedValues& saved() { return engine.system<SaveKeeper>().values(); }
    AudioSystem& audio() { return engine.system<AudioSystem>(); }
    int played(const std::string& sound) { return audio().timesPlayed(sound); }

    // Builds the scene; `configure` runs before any component is created.
    void build(const std::function<void()>& configure = {}) {
        // Collects the parentless objects in creation order, which is also the order of release at
        // the end.
        std::vector<GameObject*> roots;
        body = &held("Player", roots);
        body->addComponent<TrailRenderer>();
        front = &child("trforward", *body).addComponent<PlayerTriggerCollider>();
        back = &child("trback", *body).addComponent<PlayerTriggerCollider>();
        nearEnemy = &child("nearEnemy", *body).addComponent<CheckNearEnemyCollider>();
        GameObject& pigeon = child("PigeonVer1.1", *body);
        model = &pigeon.addComponent<Animation>();
        for (const char* clip : {"Idle", "WalkFoward", "Eat", "Hop", "Flap1", "Flap2", "Soar", "Landing", "Down"})
            model->clips.push_back(AnimationClip{clip, 1, true, {}});

        GameObject& canvas = held("Canvas", roots);
        screenGame = &child("screenGame", canvas);
        screenLose = &child("screenLose", canvas);
        screenWin = &child("screenWin", canvas);
        // Only `screenGame` starts active. `textTotem` sits under `screenLose`, so it is inactive
        // in the hierarchy until that screen is shown.
        screenLose->setActive(false);
        screenWin->setActive(false);
        btnFly = &child("btnFly", *screenGame);
        btnTurbo = &child("btnTurbo", *screenGame);
        btnDown = &child("btnDown", *screenGame);
        btnFood = &child("btnFood", *screenGame);
        turboBottom = &child("TurboBottom", *screenGame);
        // `btnFly` and `btnDown` are left active, so a test can tell when the other controls are
        // switched on.
        btnTurbo->setActive(false);
        btnFood->setActive(false);
        turboBottom->setActive(false);
        textTotem = &child("textTotem", *screenLose).addComponent<Text>();
        coins = &child("coins", *screenGame).addComponent<Text>();
        barHealth = &child("barHealth", *screenGame).addComponent<Image>();
        healthFlash = &flashOn(child("hpFlash", *screenGame));
        foodFlash = &flashOn(child("foodFlash", *screenGame));
        GameObject& red = child("FadeRed", canvas);
        red.addComponent<Image>().color = {1, 0, 0, 0};
        // Kept for tests to read; unlike `fadeDeath`, it is handed to no component below.
        redFlash = &red.addComponent<FadeRed>();
        redFlash->intensity = 0.5f;
        redFlash->speed = 1;
        fadeDeath = &child("FadeDeath", canvas);
        fadeDeath->addComponent<Image>().color = {0, 0, 0, 0};
        auto& deathFade = fadeDeath->addComponent<FadeRed>();
        deathFade.intensity = 1;
        deathFade.speed = 0.5f;
        // Each sound is a root of its own with no handle kept, so tests ask about it by name
        // through `played`.
        for (const char* s : {"soundEat", "soundWin", "soundLvl", "soundRespawn", "soundPlayerAttack", "soundPunch"})
            held(s, roots).addComponent<AudioSource>();

        // Added to the roots last, so the player, the HUD and the sounds are released before the
        // manager and the controller that refer to them.
        holder = &held("GameManager", roots);
        gm = &holder->addComponent<GameManager>();
        pc = &holder->addComponent<PlayerController>();
        gm->screenGame = screenGame;
        gm->screenLose = screenLose;
        gm->screenWin = screenWin;
        gm->PL = body;
        gm->CurrencyText = coins;
        pc->player = body;
        pc->anim = model;
        pc->PTC = front;
        pc->PTCBack = back;
        // The forward point is the front sensor's own transform, so moving that sensor moves both.
        pc->trForward = &front->transform();
        pc->btnFly = btnFly;
        pc->btnTurbo = btnTurbo;
        pc->btnDown = btnDown;
        pc->btnFood = btnFood;
        pc->TurboBottom = turboBottom;
        pc->textTotem = textTotem;
        pc->inHp = healthFlash;
        pc->inFd = foodFlash;
        pc->FadeDeath = fadeDeath;
        pc->barHealth = barHealth;
        pc->runSpeed = 6;
        pc->speedFocus = 0.4f;
        pc->turnSpeed = 0.75f;
        pc->attackSpeed = 8;
        pc->timeTurboMax = 3;
        pc->Damage = 10;
        // Runs after the defaults above, so it can replace any of them: setting `runSpeed` to 0
        // here wins over the 6. The handles are already valid at this point.
        if (configure) configure();
        // Children are not in the list; they come in with their root.
        for (GameObject* r : roots) engine.release(*r);
    }

    // Removes the whole scene, for tables that build one per case.
    void clear() {
        // Picks only parentless objects, as children go with their parent. The handles are not
        // reset, so call `build` again before using them.
        for (GameObject* o : engine.allObjects())
            if (!o->transform().parent()) engine.destroy(*o);
        // One tick lets the destruction take effect before the next scene is built.
        frames(1);
    }
    // Leaves Play without stopping time, so that calls made by hand see a frame time.
    void holdOutsidePlay() {
        // Writes the field directly instead of going through `ChangeState`.
        gm->gameState = GameManager::GameState::Pause;
        frames(1);
    }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // 0.07 s at 0.025 is 2.8, which gives 3 frames.
    void seconds(double s, double dt = kFrame) { frames(static_cast<int>(s / dt + 0.5), dt); }
    // Physics steps of exactly 0.02 s, one a frame.
    void steps(int n) { frames(n, kStep); }

    // Sets the manager's stick value directly, past the input system; it ticks nothing, so follow
    // it with `frames`.
    void stick(float x, float y) { gm->JoyPos = {x, y}; }
    // Holds the stick through GameManager's own input reading.
    void holdAxes(float x, float y) {
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", x);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", y);
    }

    // Created at once rather than held, so it suits objects added after `build`; fields set on its
    // components come after creation.
    GameObject& object(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& o = engine.createObject(name);
        o.setTag(tag);
        return o;
    }

private:
    GameObject& held(const std::string& name, std::vector<GameObject*>& roots) {
        GameObject& o = engine.createHeldObject(name);
        roots.push_back(&o);
        return o;
    }
    GameObject& child(const std::string& name, GameObject& parent) { return engine.createHeldObject(name, &parent); }
    fadeStats& flashOn(GameObject& o) {
        // Starts with zero alpha, so the flash is invisible until something raises it.
        o.addComponent<Image>().color = {1, 1, 1, 0};
        return o.addComponent<fadeStats>();
    }
};

}  // namespace bl::test
