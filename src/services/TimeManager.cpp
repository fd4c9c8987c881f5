/*
 * Calls registered objects from the engine's update, late and fixed passes, with a map of hash
 * buckets and a key list for each pass. Walking the key list instead of the map keeps the order
 * independent of the map's layout. The static calls work on one shared instance, which adding an
 * object or reading the time creates on demand. Each pass stores deltaTime before dispatching, so
 * registered objects read the value of the pass they are in.
 */
#include "services/TimeManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace bl::TimeManagement {

TimeManager* TimeManager::Instance() { return lazyInstance(_instance, "TimeManager"); }

void TimeManager::awake() {
    // A second dispatcher removes its whole game object, not just itself, and leaves before it can
    // replace the first.
    if (TimeManager* other = _instance.get(); other && other != this) {
        engine().destroy(gameObject());
        return;
    }
    _instance = this;
    engine().markSurvivesSceneChange(gameObject());
}

void TimeManager::start() {
    // With manual physics, one step is already taken here, ahead of the first late pass.
    if (updatePhysics) UpdatePhysics();
}

// --- registries ---------------------------------------------------------------------------------

template <class I> void TimeManager::add(Buckets<I>& map, std::vector<int>& keys, I* o) {
    // Objects with hashes 7, 3, 7 give the keys 7, 3 and run in the order first, third, second.
    // The hash must not change while an object is registered, or remove would look in the wrong
    // bucket.
    int key = o->GetHashCode();
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(key, std::vector<I*>{o});
        keys.push_back(key);
        return;
    }
    // Duplicates are judged by Equals, not by address, so a different object that compares equal
    // is ignored too.
    for (I* entry : it->second)
        if (entry->Equals(*o)) return;
    it->second.push_back(o);
}

template <class I> void TimeManager::remove(Buckets<I>& map, I* o) {
    auto it = map.find(o->GetHashCode());
    if (it == map.end()) return;
    auto& bucket = it->second;
    for (size_t i = 0; i < bucket.size(); ++i)
        if (bucket[i]->Equals(*o)) {
            // One match is enough, since add lets no equal objects into a bucket. An emptied
            // bucket keeps its key, so a later object with that hash takes the old place in the
            // order.
            bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

template <class I>
void TimeManager::dispatch(Buckets<I>& map, const std::vector<int>& keys, void (I::*call)()) {
    for (size_t k = 0; k < keys.size(); ++k) {
        // Buckets are never erased, so this reference outlives any registration made below.
        std::vector<I*>& bucket = map.find(keys[k])->second;
        for (size_t i = 0; i < bucket.size(); ++i) {
            try {
                (bucket[i]->*call)();
            } catch (const std::exception& e) {
                engine().log().error(std::string("Exception: ") + e.what());
                // The failing call may have shrunk the bucket itself, hence the bounds check.
                // Returning skips the remaining buckets for this pass, but update and lateUpdate
                // still raise their callback chains afterwards.
                if (i < bucket.size()) bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            } catch (...) {
                engine().log().error("Exception: unknown error");
                if (i < bucket.size()) bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
}

void TimeManager::AddUpdatable(IUpdatable* o) {
    if (TimeManager* m = Instance()) add(m->updatables, m->updatablesHashes, o);
}
void TimeManager::RemoveUpdatable(IUpdatable* o) {
    if (TimeManager* m = _instance.get()) remove(m->updatables, o);
}
void TimeManager::AddLateUpdatable(ILateUpdatable* o) {
    if (TimeManager* m = Instance()) add(m->lateUpdatables, m->lateUpdatablesHashes, o);
}
void TimeManager::RemoveLateUpdatable(ILateUpdatable* o) {
    if (TimeManager* m = _instance.get()) remove(m->lateUpdatables, o);
}
void TimeManager::AddFixedUpdatable(IFixedUpdatable* o) {
    if (TimeManager* m = Instance()) add(m->fixedUpdatables, m->fixedUpdatablesHashes, o);
}
void TimeManager::RemoveFixedUpdatable(IFixedUpdatable* o) {
    if (TimeManager* m = _instance.get()) remove(m->fixedUpdatables, o);
}

void TimeManager::AddUpdateCallback(Callback::Entry callback, bool allowDoubling) {
    TimeManager* m = Instance();
    if (!m) return;
    if (!allowDoubling && m->UpdateCallback.contains(callback.key)) return;
    m->UpdateCallback.add(std::move(callback));
}

void TimeManager::RemoveUpdateCallback(const Callback::Entry& callback) {
    if (TimeManager* m = _instance.get()) m->UpdateCallback.remove(callback.key);
}

TimeManager::Callback& TimeManager::LateUpdateCallback() {
    static Callback none;  // only when no engine runs: nothing will ever call it
    TimeManager* m = Instance();
    return m ? m->LateUpdateCallback_ : none;
}

// --- time ----------------------------------------------------------------------------------------

float TimeManager::Time() {
    TimeManager* m = Instance();
    // The scale applies to the whole elapsed time: 12 seconds at scale 0.5 read as 6, and changing
    // the scale to 1 makes that 12 at once.
    return m ? static_cast<float>(m->engine().time().time) * m->timeScale : 0;
}
float TimeManager::TimeScale() {
    TimeManager* m = Instance();
    return m ? m->timeScale : 0;
}
void TimeManager::SetTimeScale(float scale) {
    if (TimeManager* m = Instance()) m->timeScale = scale;
}
float TimeManager::DeltaTime() {
    TimeManager* m = Instance();
    return m ? m->deltaTime * m->timeScale : 0;
}

size_t TimeManager::updatableCount() const {
    size_t n = 0;
    for (const auto& [key, bucket] : updatables) n += bucket.size();
    return n;
}

// --- passes --------------------------------------------------------------------------------------

void TimeManager::update() {
    deltaTime = engine().time().deltaTime;
    dispatch(updatables, updatablesHashes, &IUpdatable::OnUpdate);
    UpdateCallback.raise();
}

void TimeManager::lateUpdate() {
    // Physics goes first so that late updatables see the stepped world. It leaves the unscaled
    // step in deltaTime, which the next line must overwrite.
    if (updatePhysics) UpdatePhysics();
    deltaTime = engine().time().deltaTime;
    dispatch(lateUpdatables, lateUpdatablesHashes, &ILateUpdatable::OnLateUpdate);
    LateUpdateCallback_.raise();
}

void TimeManager::fixedUpdate() {
    deltaTime = engine().time().deltaTime;
    dispatch(fixedUpdatables, fixedUpdatablesHashes, &IFixedUpdatable::OnFixedUpdate);
}

void TimeManager::UpdatePhysics() {
    deltaTime = engine().time().unscaledDeltaTime;
    // Pending position and rotation changes are pushed first by the manual step itself.
    auto& physics = engine().system<PhysicsSystem>();
    // The world advances by the scaled step, so when that is zero it is only synced, not stepped.
    float step = engine().time().deltaTime;
    if (step > 0)
        physics.stepManually(step);
    else
        physics.sync();
}

}  // namespace bl::TimeManagement
