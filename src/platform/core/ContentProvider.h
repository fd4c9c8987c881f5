#pragma once
// Where scenes and templates come from. The content layer implements it; the engine core only
// asks for objects by scene name, build index or resource path.

#include <optional>
#include <string>

#include "platform/math/Quat.h"

namespace bl {

class Engine;
class GameObject;

class ContentProvider {
public:
    virtual ~ContentProvider() = default;
    // Builds every object of the scene, live.
    virtual void buildScene(Engine& engine, const std::string& name) = 0;
    virtual std::optional<std::string> sceneNameAt(int buildIndex) const = 0;
    virtual int buildIndexOf(const std::string& name) const = 0;
    // A live copy of the template at `path`, named after it with "(Clone)"; null when unknown.
    virtual GameObject* instantiate(Engine& engine, const std::string& path, Vec3 position,
                                    Quat rotation, GameObject* parent) = 0;
    // A live copy of an existing object and its children, designer fields and all.
    virtual GameObject* copy(Engine& engine, const GameObject& original, Vec3 position,
                             Quat rotation, GameObject* parent) = 0;
    // Whether a template exists at `path`.
    virtual bool hasTemplate(const std::string& path) const = 0;
};

}  // namespace bl
