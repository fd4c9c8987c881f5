#pragma once
// A service the engine drives each frame (physics, navigation, animation, ...). Created on first
// use through Engine::system<T>() and owned by the engine.

namespace bl {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After every update() and the routines, before lateUpdate().
    virtual void afterUpdate(Engine&) {}
    // Once per physics step, after every fixedUpdate().
    virtual void physicsStep(Engine&, float) {}
    // When the objects of a scene have been removed by a scene change.
    virtual void sceneUnloaded(Engine&) {}
};

}  // namespace bl
