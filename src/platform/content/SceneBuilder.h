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
    void enter(size_t index) override;
    void enter(const std::string& key) override;
    void leave() override;
    void replacing() override;
    bool checksContent() const override { return !copyMode_; }
    bool templateExists(const std::string& path) override;

    // Whether some object of the template at `path` (its own templates included) passes `test`,
    // which sees the object's tag and its JSON.
    bool templateHolds(const std::string& path, const std::function<bool(const std::string& tag, const json& obj)>& test);

private:
    // A reference read into a field, written once every object exists. The component and the
    // place inside its field tell which storage it goes to, so that a field decoded again (a
    // template's field overridden) drops the fix-ups into its old storage.
    struct Pending {
        json value;
        std::function<void(GameObject*)> apply;
        std::string file, where;
        std::vector<GameObject*> scope;
        const Component* component = nullptr;
        std::string place;
        bool dropped = false;
    };
    // Where each field of a checked component was set, for naming the place of a refusal.
    struct Checked {
        Component* component;
        const ComponentClass* cls;
        std::string file, where;
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> fieldPlaces;
    };
    class Check;
    void applyFields(Component& c, const ComponentClass& cls, const json& comp, const std::string& file,
                     const std::string& where);
    void runChecks();
    bool holds(const json& obj, const std::string* tag,
               const std::function<bool(const std::string&, const json&)>& test, int depth);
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
    const Component* decoding_ = nullptr;  // the component whose field is being decoded
    std::string place_;                     // inside that field: "gr/3", "onClick/0/target"
    std::vector<size_t> placeMarks_;
    bool overriding_ = false;
    bool copyMode_ = false;
    std::unordered_map<const Component*, std::vector<size_t>> pendingOf_;
    std::vector<Checked> checked_;
    std::vector<Ref<const GameObject>> originals_;
    std::map<const GameObject*, GameObject*> copies_;
    // Every object by name, made only when a bare name is found nowhere nearer: one walk of the
    // scene per finish at most, none for most copies.
    mutable std::unique_ptr<std::unordered_map<std::string, GameObject*>> firstByName_;
};

}  // namespace bl
