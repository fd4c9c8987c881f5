#pragma once
// Find one object against the countdown; found in time, it releases the boss.

#include "missions/Task.h"

namespace bl {

class Timer;

class TaskFindObjectForTime : public Task {
public:
    static constexpr int kCountdownSeconds = 120;

    Ref<GameObject> obgect;
    Ref<Timer> time;
    Ref<GameObject> PigeonZilla;
    Ref<GameObject> tutorBoss, tutorGetBoss, notGetBoss;

    TaskFindObjectForTime() { type = TaskType::FindObjectForTime; }
    TaskFindObjectForTime(TaskType _type, int _neededProgress) : Task(_type, _neededProgress) {}

    template <class T> static void describe(T& t) {
        Task::describe(t);
        t.field("obgect", &TaskFindObjectForTime::obgect)
            .field("time", &TaskFindObjectForTime::time)
            .field("PigeonZilla", &TaskFindObjectForTime::PigeonZilla)
            .field("tutorBoss", &TaskFindObjectForTime::tutorBoss)
            .field("tutorGetBoss", &TaskFindObjectForTime::tutorGetBoss)
            .field("notGetBoss", &TaskFindObjectForTime::notGetBoss)
            .method("TryAgain", &TaskFindObjectForTime::TryAgain);
    }

    void Activate() override;
    void DisableTask() override;
    // The timed object was found: logs "GET BOSSS" and, in time, releases the boss fight;
    // too late, shows that the boss was missed.
    void FindedObject();
    // The button of the missed boss: the scene loads again at once with the timed find as its
    // mission's task and what the bird earned kept, so a player who was too late can try again.
    void TryAgain();

private:
    void showCountdown(bool on);
};

}  // namespace bl
