/*
 * Builds a small mission scene in an engine of the test's own and drives it frame by frame.
 * Objects are created held and their roots collected, so a test can set fields and saved values
 * first; `run` then releases the roots together and ticks once. After that a test raises events or
 * calls the manager, and reads the outcome through the label, the coins, the saved values and the
 * active task.
 */
#pragma once
// A game manager, a mission manager with its label, and missions built in code. Missions and
// tasks are made with `mission` and `task` before `run` releases everything.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/BotController.h"
#include "flow/GameManager.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

namespace bl::test {

class MissionFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 40;

    Engine engine;
    GameManager* gm = nullptr;
    MissionManager* manager = nullptr;
    GameObject* managerObject = nullptr;
    Text* label = nullptr;
    std::vector<GameObject*> roots;

    // The label is handed to the manager while both are still held, so it is in place by the time
    // the manager starts.
    MissionFixture() {
        GameObject& g = held("GameManager");
        gm = &g.addComponent<GameManager>();
        GameObject& l = held("missionLabel");
        label = &l.addComponent<Text>();
        managerObject = &held("Missions");
        manager = &managerObject->addComponent<MissionManager>();
        manager->currentMissionName = label;
    }

    SavedValues& saved() { return engine.system<SaveKeeper>().values(); }

    // Only parentless objects join `roots`, since a child is released along with its parent.
    GameObject& held(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = engine.createHeldObject(name, parent);
        if (!parent) roots.push_back(&o);
        return o;
    }
    Mission& mission(const std::string& name, bool launchNext = false) {
        Mission& m = held(name, managerObject).addComponent<Mission>();
        m.launchNext = launchNext;
        return m;
    }
    // Tasks run in the order they are made here. The fields are set while the object is held, so
    // the task starts with its final kind, need and reward.
    template <class T = Task>
    T& task(Mission& m, TaskType type, int need = 1, int reward = 0) {
        T& t = held(m.gameObject().name() + "_task", &m.gameObject()).template addComponent<T>();
        t.type = type;
        t.neededProgress = need;
        t.reward = reward;
        return t;
    }

    // Releases the scene and runs its first frame; tutorial pauses are lifted.
    void run() {
        engine.release(roots);
        frames(1);
        resume();
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    void resume() { gm->ChangeState("Play"); }
    bool paused() const { return gm->gameState == GameManager::GameState::Pause; }
    Task* active() const { return manager->activeTask(); }
    int coins() const { return gm->playerInfo.xpCurrency; }
};

}  // namespace bl::test
