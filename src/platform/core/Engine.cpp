/*
 * Runs a scene: owns its objects, advances time, calls the components in a fixed order each frame,
 * and ends objects and routines. Starts, removals and scene changes are queued by other calls and
 * carried out at set points of tick(), so a callback can ask for them while a list is being
 * walked. A component waits in the start queue, then holds a slot in a call list for each frame
 * call it takes until forgetCalls() blanks it. Stopped routines are only flagged, and erased after
 * the next resume pass.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace bl {

namespace {
Engine* g_current = nullptr;
// Slack for rounding in summed times: a wait until 1.5 counts as over at 1.4999999995.
constexpr double kEps = 1e-9;
// At 0.02 s a step, one frame simulates at most 0.16 s.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

// previous_ is read before the body replaces g_current, so engines can nest and the destructor can
// put the outer one back.
Engine::Engine() : log_(&time_.frameCount), previous_(g_current) { g_current = this; }

// unloadScene() spares the surviving roots, so the loop after it delivers their removal. That loop
// meets children both directly and through their parents; the flags deliverRemoval() sets keep
// onDestroy() from running twice. Routines are cleared before the objects they may refer to.
Engine::~Engine() {
    g_current = this;
    unloadScene();
    for (auto& o : objects_) deliverRemoval(*o);
    routines_.clear();
    objects_.clear();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::current() { return g_current; }

// --- objects ---------------------------------------------------------------------------------

GameObject& Engine::newObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.order_ = nextOrder_++;
    // A cached root list is extended in creation order; a stale one is left alone, because roots()
    // will rebuild it in full.
    if (parent) {
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
    } else if (!rootsStale_) {
        roots_.push_back(&o);
    }
    return o;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    GameObject& o = newObject(std::move(name), parent);
    o.live_ = true;
    o.refreshActive();
    return o;
}

// The object stays not live, and so is not findable(), until release() is called on it or on a
// root above it.
GameObject& Engine::createHeldObject(std::string name, GameObject* parent) {
    return newObject(std::move(name), parent);
}

void Engine::release(GameObject& root) { release(std::vector<GameObject*>{&root}); }

void Engine::release(const std::vector<GameObject*>& roots) {
    struct Mark {
        static void live(GameObject& g) {
            g.live_ = true;
            for (Transform* c : g.transform_.children()) live(c->gameObject());
        }
    };
    // Two passes: the whole batch is live before the first refresh, so nothing that runs during
    // one root's activation meets a later root still held.
    for (GameObject* r : roots) Mark::live(*r);
    for (GameObject* r : roots) r->refreshActive();
}

void Engine::destroy(GameObject& object) {
    // The mark covers the whole subtree, so destroying a child after its parent queues nothing.
    // The reverse order queues both, which the removal pass copes with.
    if (object.removing_) return;
    struct Mark {
        static void removing(GameObject& g) {
            g.removing_ = true;
            for (Transform* c : g.transform_.children()) removing(c->gameObject());
        }
    };
    Mark::removing(object);
    pendingObjectRemovals_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.removing_) return;
    component.removing_ = true;
    structureChanged();
    pendingComponentRemovals_.emplace_back(&component);
}

void Engine::markSurvivesSceneChange(GameObject& object) {
    // The flag goes on the root because unloadScene() looks only at roots; the whole tree
    // survives, not just this object.
    object.transform_.root().gameObject().survives_ = true;
}

GameObject* Engine::find(std::string_view name) const {
    // The earliest created match wins. Inactive objects and those already marked for removal are
    // passed over, though they are still in objects_.
    for (const auto& o : objects_)
        if (o->name_ == name && !o->removing_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->tag_ == tag && !o->removing_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag_ == tag && !o->removing_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// The first search for a class enters every component there is; attach and removal keep it.
const ComponentIndex::List& Engine::indexClass(const void* key, ComponentIndex::Cast cast) const {
    // Creating and filling are one unbroken step, since enter() only recognises the newest list.
    // Held and inactive components go in too, so the list can contain entries that findable()
    // rejects.
    size_t number = index_.create(key, cast);
    for (const auto& o : objects_)
        for (const auto& c : o->components_) index_.enter(number, *c, keyOf(*c));
    return index_.list(number);
}

// What the searches by class find: a component not being removed, on a live active object.
bool Engine::findable(const Component& c) {
    const GameObject& o = *c.owner_;
    return !c.removing_ && o.live_ && !o.removing_ && o.activeInHierarchy();
}

const std::vector<GameObject*>& Engine::roots() const {
    if (rootsStale_) {
        roots_.clear();
        for (const auto& o : objects_)
            if (!o->transform_.parent_) roots_.push_back(o.get());
        rootsStale_ = false;
    }
    return roots_;
}

void Engine::reportMoved(Transform& t) { moved_.emplace_back(&t); }

std::vector<Ref<Transform>> Engine::takeMoved() {
    // The swap leaves moved_ empty, so later reports fall into the next batch. Transforms that
    // have gone since they were reported remain in the result as empty references, which the
    // caller has to skip.
    std::vector<Ref<Transform>> out;
    out.swap(moved_);
    for (const Ref<Transform>& r : out)
        if (Transform* t = r.get()) t->reported_ = false;
    return out;
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) out.push_back(o.get());
    return out;
}

// --- templates and scenes ----------------------------------------------------------------------

GameObject* Engine::instantiate(const std::string& templatePath, Vec3 position, Quat rotation,
                                GameObject* parent) {
    if (!content_) return nullptr;
    return content_->instantiate(*this, templatePath, position, rotation, parent);
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                GameObject* parent) {
    if (!content_) return nullptr;
    return content_->copy(*this, original, position, rotation, parent);
}

// Only records the request: the change happens at the end of tick(), and the last request before
// then wins.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

void Engine::loadScene(int buildIndex) {
    if (!content_) return;
    // An unknown index is logged and leaves an earlier pending request in place.
    if (auto name = content_->sceneNameAt(buildIndex)) pendingScene_ = *name;
    else log_.error("Scene with build index " + std::to_string(buildIndex) + " does not exist");
}

void Engine::loadSceneNow(const std::string& name) {
    // Thrown before unloading, so the current scene stays intact when there is no content.
    if (!content_) throw std::runtime_error("no content to load scene \"" + name + "\" from");
    unloadScene();
    // Set before building, so code that runs while the objects come alive already sees the new
    // scene's name.
    sceneName_ = name;
    content_->buildScene(*this, name);
}

void Engine::unloadScene() {
    // Only roots: removing a root frees its children, so they must not be visited afterwards.
    std::vector<Ref<GameObject>> doomed;
    for (auto& o : objects_)
        if (!o->transform_.parent() && !o->survives_) doomed.emplace_back(o.get());
    removeNow(doomed);
    // Systems hear of it after the objects' onDestroy() calls have run and the objects are freed.
    for (EngineSystem* s : systemOrder_) s->sceneUnloaded(*this);
}

// --- frame loop --------------------------------------------------------------------------------

// The order of one frame:
//   1. time advances: real time by the frame, scaled time by the frame times the time scale;
//   2. start() of every component that is live, active and enabled and has not started yet;
//   3. update() of every started component, in scene order;
//   4. timed routines whose wait is over, in the order they were started;
//   5. systems' afterUpdate (animation, navigation agents);
//   6. lateUpdate();
//   7. one physics step per 0.02 s of scaled time that has built up: start() of new components,
//      fixedUpdate(), then the physics system (pushes moved transforms, simulates, writes
//      bodies back, reports contacts);
//   8. removals queued during the frame, then a pending scene change.
void Engine::tick(double realDelta) {
    Engine* outer = g_current;
    g_current = this;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(realDelta);
    time_.deltaTime = static_cast<float>(realDelta * time_.timeScale);
    // Kept as a double beside the float deltaTime for the physics accumulator. With a time scale
    // of 0.5, a frame of 0.02 s adds 0.01, so a physics step comes every second frame.
    frameScaled_ = realDelta * time_.timeScale;
    time_.time += frameScaled_;
    time_.realtimeSinceStartup += realDelta;

    startPending();
    forEachLive(0, &Component::update);
    resumeRoutines();
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->afterUpdate(*this);
    forEachLive(1, &Component::lateUpdate);
    physicsSteps();

    processRemovals();
    if (pendingScene_) {
        // Taken out and reset before loading, so a loadScene() made while the new scene is being
        // built is kept for the next frame instead of being wiped.
        std::string next = std::move(*pendingScene_);
        pendingScene_.reset();
        loadSceneNow(next);
    }
    g_current = outer;
}

Engine::SceneKey Engine::keyOf(const Component& c) { return {c.owner_->order_, c.order_}; }

void Engine::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace(keyOf(c), &c);
}

void Engine::forgetCalls(Component& c) {
    // The keys are built from the owner's order, so this has to run while the component still has
    // its owner.
    index_.remove(c, keyOf(c));
    if (c.startQueued_) {
        startQueue_.erase(keyOf(c));
        c.startQueued_ = false;
    }
    for (int k = 0; k < 3; ++k) {
        int& slot = c.callSlot_[k];
        if (slot < 0) continue;
        // The slot is blanked rather than erased: forEachLive() may be walking this list by index,
        // and erasing would shift later components and make their callSlot_ wrong.
        calls_[k].items[static_cast<size_t>(slot)] = nullptr;
        ++calls_[k].holes;
        slot = -1;
    }
}

void Engine::listCalls(Component& c) {
    for (int k = 0; k < 3; ++k) {
        // Bits 1, 2 and 4 of frameCalls_ select lists 0, 1 and 2: update, lateUpdate and
        // fixedUpdate.
        if (!(c.frameCalls_ & (1 << k))) continue;
        CallList& list = calls_[k];
        if (!list.items.empty() && list.items.back() && keyOf(*list.items.back()) > keyOf(c)) list.unsorted = true;
        c.callSlot_[k] = static_cast<int>(list.items.size());
        list.items.push_back(&c);
    }
}

void Engine::tidy(CallList& list, int kind) {
    // Compacts once more than a quarter of the slots are holes: with 10 slots, 2 holes stay (8 <=
    // 10) and 3 do not (12 > 10).
    if (!list.unsorted && list.holes * 4 <= list.items.size()) return;
    // Holes go before the sort, whose comparison dereferences every item. Afterwards each
    // component's slot number is rewritten to match its new place.
    std::erase(list.items, nullptr);
    if (list.unsorted)
        std::sort(list.items.begin(), list.items.end(),
                  [](const Component* a, const Component* b) { return keyOf(*a) < keyOf(*b); });
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->callSlot_[kind] = static_cast<int>(i);
    list.holes = 0;
    list.unsorted = false;
}

// Starts the queued components in scene order. One queued during this pass starts in it when it
// comes later in the scene than the one that queued it, as a walk over the scene would find it.
void Engine::startPending() {
    uint64_t current = 0;
    bool objectOk = false;
    auto cursor = startQueue_.begin();
    while (cursor != startQueue_.end()) {
        SceneKey key = cursor->first;
        Component& c = *cursor->second;
        // The entry leaves the queue whether or not the component can start. One that is switched
        // off now is not retried until queueStart() is called for it again.
        startQueue_.erase(cursor);
        c.startQueued_ = false;
        GameObject* o = c.owner_;
        if (key.first != current) {
            current = key.first;
            objectOk = o->effectiveActive_ && !o->removing_;
        }
        if (objectOk && !c.started_ && c.enableDelivered_ && !c.removing_) {
            c.started_ = true;
            // Listed before start() runs, so the component is not touched again after its own
            // code, which may change the scene.
            listCalls(c);
            c.start();
        }
        // The queue may have changed during start(), so the place is looked up afresh. After key
        // (5,1), a newly queued (7,1) starts in this pass, while (3,2) waits for the next.
        cursor = startQueue_.upper_bound(key);
    }
}

void Engine::quit() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->live_ || o->removing_ || !o->effectiveActive_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            // Components that have not started, or are switched off, are not told.
            if (c.started_ && c.enableDelivered_ && !c.removing_) c.onApplicationQuit();
        }
    }
}

void Engine::forEachLive(int kind, void (Component::*call)()) {
    CallList& list = calls_[kind];
    tidy(list, kind);
    uint64_t current = 0;
    bool skip = false;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        GameObject* o = c->owner_;
        if (o->order_ != current) {
            current = o->order_;
            // removing_ is read once per object, at its first listed component. If a component
            // destroys its own object during the pass, the siblings after it still get this call.
            skip = !o->effectiveActive_ || o->removing_;
        }
        // An object switched off by one of its components' calls gets no more calls this pass.
        if (skip || !o->effectiveActive_) {
            skip = true;
            continue;
        }
        if (c->started_ && c->enableDelivered_ && !c->removing_) (c->*call)();
    }
}

void Engine::physicsSteps() {
    physicsAccumulator_ += frameScaled_;
    float frameDelta = time_.deltaTime;
    int steps = 0;
    // A scaled frame of 0.05 s runs two steps and carries 0.01 s over to the next frame.
    while (physicsAccumulator_ + kEps >= Time::kFixedStep) {
        physicsAccumulator_ -= Time::kFixedStep;
        if (++steps > kMaxStepsPerFrame) {
            // The ninth step is refused and the remaining time dropped, so a slow frame does not
            // leave a debt that makes the following frames slower still.
            physicsAccumulator_ = 0;
            break;
        }
        // During a step deltaTime is the step length, so code reading it in start() or
        // fixedUpdate() gets the right value; the frame's own value is put back after each step.
        time_.deltaTime = Time::kFixedStep;
        time_.inPhysicsStep = true;
        startPending();
        forEachLive(2, &Component::fixedUpdate);
        for (size_t i = 0; i < systemOrder_.size(); ++i)
            systemOrder_[i]->physicsStep(*this, Time::kFixedStep);
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDelta;
    }
    // The slack can let a step run a hair early and leave a tiny negative remainder, which is
    // cleared here.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

// --- removal -----------------------------------------------------------------------------------

void Engine::processRemovals() {
    // onDestroy may queue further removals; run until nothing is left.
    while (!pendingObjectRemovals_.empty() || !pendingComponentRemovals_.empty()) {
        // The batch is moved out first, so removals queued by the callbacks below go into a fresh
        // list for the next round.
        auto comps = std::move(pendingComponentRemovals_);
        pendingComponentRemovals_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& o = *c->owner_;
            if (c->enableDelivered_) {
                // Cleared before the call, so nothing reached from onDisable() delivers it a
                // second time.
                c->enableDelivered_ = false;
                c->onDisable();
            }
            stopRoutines(*c);
            // A component that was never awake gets no onDestroy().
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->onDestroy();
            }
            std::erase_if(o.components_, [&](const auto& p) { return p.get() == c; });
            structureChanged();
        }
        auto objs = std::move(pendingObjectRemovals_);
        pendingObjectRemovals_.clear();
        removeNow(objs);
    }
}

void Engine::deliverRemoval(GameObject& object) {
    object.removing_ = true;
    // Callbacks run parent first: deactivation, then the end of the routines, then onDestroy(),
    // then the children. Nothing is freed here, and a second visit repeats none of the onDestroy()
    // calls.
    if (object.effectiveActive_) {
        object.effectiveActive_ = false;
        structureChanged();
        object.deliverDeactivation();
    }
    stopRoutines(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ && !c.destroyed_) {
            c.destroyed_ = true;
            c.onDestroy();
        }
    }
    auto children = object.transform_.children();
    for (Transform* ch : children) deliverRemoval(ch->gameObject());
}

void Engine::removeNow(GameObject& object) { removeNow(std::vector<Ref<GameObject>>{Ref<GameObject>(&object)}); }

// One pass over the scene for the whole batch, so that ending a scene of many roots stays linear.
void Engine::removeNow(const std::vector<Ref<GameObject>>& targets) {
    // Callbacks for the whole batch come before anything is freed, so they can still reach one
    // another's objects. The trees are collected only afterwards, which includes children added
    // meanwhile.
    for (const auto& ref : targets)
        if (GameObject* o = ref.get()) deliverRemoval(*o);
    rootsStale_ = true;
    structureChanged();
    std::vector<const GameObject*> doomed;
    struct Collect {
        static void all(const GameObject& g, std::vector<const GameObject*>& out) {
            out.push_back(&g);
            for (const Transform* c : g.transform().children()) all(c->gameObject(), out);
        }
    };
    for (const auto& ref : targets) {
        GameObject* o = ref.get();
        if (!o) continue;
        Collect::all(*o, doomed);
        // Detaching keeps a parent that stays in the scene from holding a pointer to a freed
        // child.
        o->transform_.detach();
    }
    // Sorted addresses let each object be checked by binary search instead of a scan of the whole
    // doomed list.
    std::sort(doomed.begin(), doomed.end());
    std::erase_if(objects_, [&](const auto& o) { return std::binary_search(doomed.begin(), doomed.end(), o.get()); });
}

// --- routines ----------------------------------------------------------------------------------

RoutineHandle Engine::startRoutine(Component& owner, Routine r) {
    // An invalid routine or an inactive object gives an empty handle, and none of the routine is
    // run.
    if (!r.valid() || !owner.owner_ || !owner.owner_->effectiveActive_) return {};
    auto id = nextRoutineId_++;
    routines_.push_back(std::make_unique<RoutineEntry>(
        RoutineEntry{id, Ref<Component>(&owner), owner.owner_, std::move(r)}));
    // Entries are heap-held: the routine may start others while it runs.
    runRoutine(*routines_.back());
    return {id};
}

void Engine::runRoutine(RoutineEntry& e) {
    e.routine.resume();
    // The routine may have been stopped during its own step; it then gets no new wait and stays
    // flagged until it is erased.
    if (e.routine.done()) e.stopped = true;
    else if (!e.stopped) scheduleWait(e);
}

void Engine::scheduleWait(RoutineEntry& e) {
    auto& p = e.routine.promise();
    p.pendingWait = false;
    // Turns a duration into an end time counted from now, not from when the last wait was due.
    // With frames of 0.02 s, a repeated wait of 0.05 s therefore resumes every 0.06 s.
    switch (p.wait.kind) {
        case RoutineWait::Kind::Frame: p.wait.frame = time_.frameCount; break;
        case RoutineWait::Kind::Scaled: p.wait.until = time_.time + p.pendingSeconds; break;
        case RoutineWait::Kind::Real: p.wait.until = time_.realtimeSinceStartup + p.pendingSeconds; break;
    }
}

bool Engine::routineReady(const RoutineEntry& e) const {
    const RoutineWait& w = e.routine.promise().wait;
    switch (w.kind) {
        // Strictly later: a routine started in update() is not resumed by the same frame's pass.
        case RoutineWait::Kind::Frame: return time_.frameCount > w.frame;
        case RoutineWait::Kind::Scaled: return time_.time + kEps >= w.until;
        case RoutineWait::Kind::Real: return time_.realtimeSinceStartup + kEps >= w.until;
    }
    return true;
}

void Engine::resumeRoutines() {
    // Routines started during this pass already ran their first step.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped) continue;
        Component* c = e.owner.get();
        // Only the object's state counts here: disabling the component alone does not stop its
        // routines.
        if (!c || c->removing_ || c->owner_->removing_ || !c->owner_->effectiveActive_) {
            e.stopped = true;
            continue;
        }
        if (routineReady(e)) runRoutine(e);
    }
    // Erasing waits until the walk is over, so the indexes hold and no routine is destroyed while
    // it is running.
    std::erase_if(routines_, [](const auto& e) { return e->stopped; });
}

void Engine::stopRoutine(RoutineHandle h) {
    for (auto& e : routines_)
        if (e->id == h.id) e->stopped = true;
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner.get() == &owner) e->stopped = true;
}

void Engine::stopRoutines(const GameObject& owner) {
    for (auto& e : routines_)
        if (e->object == &owner) e->stopped = true;
}

size_t Engine::runningRoutines() const {
    // Stopped entries linger until the next resume pass, so the vector's size would count too
    // many.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& e) { return !e->stopped; }));
}

}  // namespace bl
