#pragma once
// The engine: owns the scene's objects, runs the frame loop and the lifecycle calls, keeps time,
// runs timed routines, and holds the services the game reaches through it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ClassState.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/ContentProvider.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace bl {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running, for the service packages whose static operations receive no
    // engine. Game code passes the Engine& it runs in instead.
    static Engine* current();

    // --- objects -------------------------------------------------------------------------
    // A new empty, active, live object at the end of the scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // An object whose lifecycle calls wait for release(); loaders fill it first.
    GameObject& createHeldObject(std::string name, GameObject* parent = nullptr);
    // Makes a held object and its children live: created, then became active.
    void release(GameObject& root);
    // Makes several held roots live together: every one of them is findable before the first
    // of them hears it was created.
    void release(const std::vector<GameObject*>& roots);
    // Removal at the end of the frame, with the object's children.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void markSurvivesSceneChange(GameObject& object);
    // Removes a held object at once, with no lifecycle calls: a loader giving up on it.
    void discard(GameObject& object) { removeNow(object); }

    // Active objects only, in scene order.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The first component of class T (or derived from it) on an active object, in scene order.
    template <class T> T* findObjectOfType() const {
        for (const auto& [key, e] : indexOf<T>())
            if (findable(*e.component)) return static_cast<T*>(e.asked);
        return nullptr;
    }
    // Every such component, in scene order.
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& [key, e] : indexOf<T>())
            if (findable(*e.component)) out.push_back(static_cast<T*>(e.asked));
        return out;
    }
    // Every object, in scene order (including inactive ones).
    std::vector<GameObject*> allObjects() const;
    // The objects without a parent, in scene order (including inactive ones).
    const std::vector<GameObject*>& roots() const;
    size_t objectCount() const { return objects_.size(); }

    // --- templates and scenes --------------------------------------------------------------
    void setContent(std::unique_ptr<ContentProvider> content) { content_ = std::move(content); }
    ContentProvider* content() const { return content_.get(); }
    GameObject* instantiate(const std::string& templatePath, Vec3 position = {},
                            Quat rotation = {}, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Scene changes happen at the end of the frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // Immediately: for the runner's first scene and for tests.
    void loadSceneNow(const std::string& name);
    // Tells every live component that the application ends cleanly; the caller flushes after.
    void quit();
    const std::string& sceneName() const { return sceneName_; }

    // --- frame loop --------------------------------------------------------------------------
    // One frame of `realDelta` seconds of real time.
    void tick(double realDelta);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }

    // --- routines ----------------------------------------------------------------------------
    RoutineHandle startRoutine(Component& owner, Routine r);
    void stopRoutine(RoutineHandle h);
    void stopRoutines(const Component& owner);
    void stopRoutines(const GameObject& owner);
    size_t runningRoutines() const;

    // --- services ----------------------------------------------------------------------------
    Log& log() { return log_; }
    Random& random() { return random_; }
    // The engine's system of type T, made on first use.
    template <class T> T& system() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto s = std::make_unique<T>(*this);
            T& ref = *s;
            systemOrder_.push_back(s.get());
            systems_.emplace(typeid(T), std::move(s));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T> T* findSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The class-wide state under `key` (a class-wide event, a lazy singleton's cache), made on
    // first use; it ends with the engine, after every object.
    template <class T> T& classState(const void* key) {
        auto& slot = classStates_[key];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // --- frame calls (kept by the engine itself) ---------------------------------------------
    // Changes whenever an object's components, their enabled or active state, or a parent
    // change: what was found by walking the hierarchy stays valid while it does not.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }
    // Scene order of components: their objects' order, then their own on the object.
    static bool inSceneOrder(const Component& a, const Component& b) { return keyOf(a) < keyOf(b); }
    // Watched transforms (Transform::watchMoves) whose world pose changed since the last take,
    // each once; they are watched again from here on.
    std::vector<Ref<Transform>> takeMoved();
    void reportMoved(Transform& t);
    // A component whose onEnable was delivered waits for its start() in the next start pass.
    void queueStart(Component& c);
    // Takes a component that is going away off the start queue, the call lists and the index
    // by class.
    void forgetCalls(Component& c);

private:
    friend class GameObject;
    friend class Component;

    // The started components that take one kind of frame call, in scene order. Slots of
    // removed components read null until the list is next compacted.
    struct CallList {
        std::vector<Component*> items;
        size_t holes = 0;
        bool unsorted = false;
    };
    using SceneKey = ComponentIndex::SceneKey;
    static SceneKey keyOf(const Component& c);
    template <class T> static constexpr char kIndexKey = 0;
    template <class T> const ComponentIndex::List& indexOf() const {
        if (const auto* list = index_.find(&kIndexKey<T>)) return *list;
        return indexClass(&kIndexKey<T>, [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
    }
    const ComponentIndex::List& indexClass(const void* key, ComponentIndex::Cast cast) const;
    static bool findable(const Component& c);
    void listCalls(Component& c);
    void tidy(CallList& list, int kind);

    struct RoutineEntry {
        unsigned long long id;
        Ref<Component> owner;
        const GameObject* object;
        Routine routine;
        bool stopped = false;
    };

    GameObject& newObject(std::string name, GameObject* parent);
    void startPending();
    void forEachLive(int kind, void (Component::*call)());
    void physicsSteps();
    void resumeRoutines();
    bool routineReady(const RoutineEntry& e) const;
    void scheduleWait(RoutineEntry& e);
    void runRoutine(RoutineEntry& e);
    void processRemovals();
    void removeNow(GameObject& object);
    void removeNow(const std::vector<Ref<GameObject>>& targets);
    void unloadScene();
    void deliverRemoval(GameObject& object);

    Time time_;
    Log log_;
    Random random_;
    uint64_t nextOrder_ = 1;
    uint64_t structureVersion_ = 1;
    mutable std::vector<GameObject*> roots_;
    mutable bool rootsStale_ = false;  // an object was re-parented or removed since roots_ was built
    // Before the objects, so that it outlives their components.
    mutable ComponentIndex index_;
    std::map<SceneKey, Component*> startQueue_;
    CallList calls_[3];
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<GameObject>> pendingObjectRemovals_;
    std::vector<Ref<Transform>> moved_;
    std::vector<Ref<Component>> pendingComponentRemovals_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    std::unique_ptr<ContentProvider> content_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    unsigned long long nextRoutineId_ = 1;
    double physicsAccumulator_ = 0;
    double frameScaled_ = 0;
    std::unordered_map<const void*, std::unique_ptr<ClassState>> classStates_;
    Engine* previous_ = nullptr;
};

// A lazy singleton's cached component, kept by the engine.
template <class T>
struct InstanceCache : ClassState {
    Ref<T> instance;
};
template <class T>
inline const char kInstanceCacheKey = 0;

// The lazy-singleton rule: the cached component if it still exists; else the one in the scene;
// else (when `create`) a new object named `className` carrying a new T.
template <class T>
T* lazyInstance(Engine& e, const char* className, bool create = true) {
    Ref<T>& cache = e.classState<InstanceCache<T>>(&kInstanceCacheKey<T>).instance;
    if (T* t = cache.get()) return t;
    if (T* found = e.findObjectOfType<T>()) {
        cache = found;
        return found;
    }
    if (!create) return nullptr;
    T& made = e.createObject(className).template addComponent<T>();
    cache = &made;
    return &made;
}

// The same rule for the service packages' static operations: the running engine, with a cache
// of their own that reads empty once its object is removed.
template <class T>
T* lazyInstance(Ref<T>& cache, const char* className, bool create = true) {
    if (T* t = cache.get()) return t;
    Engine* e = Engine::current();
    if (!e) return nullptr;
    T* found = lazyInstance<T>(*e, className, create);
    cache = found;
    return found;
}

}  // namespace bl
