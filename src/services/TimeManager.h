#pragma once
// The update dispatcher: objects that register receive OnUpdate once per frame, OnLateUpdate
// once per frame after all ordinary frame work, and OnFixedUpdate once per physics step, in the
// order their hash codes were first registered, then in registration order within a bucket. An
// object whose call throws is logged, dropped, and ends that pass for the frame. The dispatcher
// keeps its own time scale, runs two chains of plain callbacks after its frame passes, and can
// step the physics world itself once per frame.
//
// Passes walk by index and read every length afresh, so registrations and removals made during
// a pass are safe: a new key is reached in the same pass, a bucket grown ahead of the walk too,
// and removing at or before the walk's position skips the object that moves up. Keys are never
// removed. Registered objects must unregister before they go away; a callback of a chain whose
// target is a scene object or component is dropped once that is removed.

#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/CallbackList.h"
#include "services/IFixedUpdatable.h"
#include "services/ILateUpdatable.h"
#include "services/IUpdatable.h"

namespace bl::TimeManagement {

class TimeManager : public Component {
public:
    using Callback = CallbackList<>;

    bool updatePhysics = false;  // advance the physics world once per frame, in the late pass

    template <class T> static void describe(T& t) {
        t.field("updatePhysics", &TimeManager::updatePhysics)
            .template property<float>("timeScale", [](const TimeManager& m) { return m.timeScale; })
            .template property<float>("deltaTime", [](const TimeManager& m) { return m.deltaTime; });
    }

    // The one dispatcher; made on an object named "TimeManager" when there is none.
    static TimeManager* Instance();

    // Removals never make a dispatcher: there is nothing to remove from one that does not exist,
    // and objects leave during shutdown too.
    static void AddUpdatable(IUpdatable* o);
    static void RemoveUpdatable(IUpdatable* o);
    static void AddLateUpdatable(ILateUpdatable* o);
    static void RemoveLateUpdatable(ILateUpdatable* o);
    static void AddFixedUpdatable(IFixedUpdatable* o);
    static void RemoveFixedUpdatable(IFixedUpdatable* o);
    // Without `allowDoubling`, a callback of the same method on the same target is not added twice.
    static void AddUpdateCallback(Callback::Entry callback, bool allowDoubling);
    static void RemoveUpdateCallback(const Callback::Entry& callback);
    // Run after each late pass; subscribe and unsubscribe to it directly.
    static Callback& LateUpdateCallback();

    // The engine's scaled time since start, times TimeScale.
    static float Time();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // The engine's step length at the last pass, times TimeScale.
    static float DeltaTime();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;

    // Counts for tests and the benchmark.
    size_t updatableKeys() const { return updatablesHashes.size(); }
    size_t lateUpdatableKeys() const { return lateUpdatablesHashes.size(); }
    size_t fixedUpdatableKeys() const { return fixedUpdatablesHashes.size(); }
    size_t updatableCount() const;

private:
    template <class I> using Buckets = std::unordered_map<int, std::vector<I*>>;

    template <class I> static void add(Buckets<I>& map, std::vector<int>& keys, I* o);
    template <class I> static void remove(Buckets<I>& map, I* o);
    template <class I> void dispatch(Buckets<I>& map, const std::vector<int>& keys, void (I::*call)());
    void UpdatePhysics();

    static inline Ref<TimeManager> _instance;
    Callback UpdateCallback;
    Callback LateUpdateCallback_;
    float timeScale = 0;
    float deltaTime = 0;
    Buckets<IUpdatable> updatables;
    std::vector<int> updatablesHashes;
    Buckets<IFixedUpdatable> fixedUpdatables;
    std::vector<int> fixedUpdatablesHashes;
    Buckets<ILateUpdatable> lateUpdatables;
    std::vector<int> lateUpdatablesHashes;
};

}  // namespace bl::TimeManagement
