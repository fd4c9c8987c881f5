#pragma once
// Builds held objects from the JSON object format, collects their references, resolves them
// once everything exists, and then makes the roots live.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace bl {

class Engine;

class SceneBuilder : public RefResolver {
public:
    // `loadTemplate` returns the parsed template at a resource path and names its file; null
    // when there is none. A template that does not parse throws ContentError.
    using TemplateLoader = std::function<const json*(const std::string& path, std::string& file)>;

    SceneBuilder(Engine& engine, const ComponentRegistry& registry, TemplateLoader loader);

    // Builds one object (and its children) from `obj`, found at `where` in `file`.
    GameObject& build(const json& obj, GameObject* parent, const std::string& file, const std::string& where);
    // Copy mode: references {"@ptr": i} name entry i of `originals`; those inside the copied
    // tree map to their copies.
    void setCopySources(const std::vector<const GameObject*>& originals);
    void mapCopy(const GameObject* original, GameObject* copy) { copies_[original] = copy; }
    // Resolves every reference; then the roots become live unless `keepHeld`.
    void finish(bool keepHeld = false);
    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<std::pair<const json*, GameObject*>>& built() const { return built_; }

    void resolve(const json& value, std::function<void(GameObject*)> apply) override;
    json write(const GameObject* target) const override;

private:
    struct Pending {
        json value;
        std::function<void(GameObject*)> apply;
        std::string file, where;
        std::vector<GameObject*> scope;
    };
    void applyFields(Component& c, const ComponentClass& cls, const json& comp, const std::string& file,
                     const std::string& where);
    void applyObjectKeys(GameObject& o, const json& obj, const std::string& file, const std::string& where);
    GameObject* lookup(const Pending& p) const;
    GameObject* firstNamed(const std::string& name) const;

    // Deeper nesting is refused: the builder and the engine walk trees recursively.
    static constexpr int kMaxDepth = 256;

    Engine& engine_;
    const ComponentRegistry& registry_;
    int depth_ = 0;
    std::vector<std::string> templateChain_;  // template files being expanded, outermost first
    TemplateLoader loadTemplate_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> scope_;  // roots of the file being built, for relative paths
    std::vector<std::pair<const json*, GameObject*>> built_;
    std::string currentFile_, currentWhere_;
    std::vector<Ref<const GameObject>> originals_;
    std::map<const GameObject*, GameObject*> copies_;
    // Every object by name, made only when a bare name is found nowhere nearer: one walk of the
    // scene per finish at most, none for most copies.
    mutable std::unique_ptr<std::unordered_map<std::string, GameObject*>> firstByName_;
};

}  // namespace bl
