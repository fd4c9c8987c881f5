/*
 * Turns JSON object trees into held GameObjects in two phases. The build phase creates objects,
 * expands templates through the loader and decodes component fields, while references met on the
 * way are queued with the scope and place they were read at. The finish phase looks the queued
 * references up by name or by copy index, runs the content checks and then releases the roots to
 * the engine. All building must come before finishing, since a reference may name an object built
 * later. Failures surface as ContentError carrying a file and a place inside it.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"

namespace bl {

namespace {

// The whole vocabulary of an object: build refuses any other key, so a new key must be listed here
// as well as read. "comment" is accepted and read by nothing.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "overrides",
                                   "survivesSceneChange", "comment"};

// Keeps empty parts, so "a/" gives "a" and "", and an empty path gives one empty part. The result
// therefore has at least one entry, which lookup relies on when it reads parts[0].
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Follows parts from index `first` on and gives null at the first name not found. With `first`
// equal to the number of parts, the start object itself is the answer.
GameObject* walk(GameObject* from, const std::vector<std::string>& parts, size_t first) {
    for (size_t i = first; from && i < parts.size(); ++i) {
        Transform* t = from->transform().find(parts[i]);
        from = t ? &t->gameObject() : nullptr;
    }
    return from;
}

// Depth first: a child's whole subtree is searched before its next sibling. The root's own name is
// not tested.
GameObject* findDescendant(GameObject& root, const std::string& name) {
    for (Transform* c : root.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* d = findDescendant(c->gameObject(), name)) return d;
    }
    return nullptr;
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, const ComponentRegistry& registry, TemplateLoader loader)
    : engine_(engine), registry_(registry), loadTemplate_(std::move(loader)) {}

// Recurses for templates and for children. A template is built first as the object itself, then
// this object's keys, components, overrides and children are laid over it, in that order, so the
// including file has the last word. A parent of null makes the result a root.
GameObject& SceneBuilder::build(const json& obj, GameObject* parent, const std::string& file,
                                const std::string& where) {
    if (!obj.is_object()) throw ContentError(file, where, std::string("expected an object, got ") + jsonTypeName(obj));
    // depth_ grows with template expansion as well as with children, because both go through
    // build, so a long chain of templates meets the same limit.
    if (depth_ >= kMaxDepth)
        throw ContentError(file, where, "objects nest more than " + std::to_string(kMaxDepth) + " levels deep");
    // A destructor does the counting down, so depth_ is also right again when a nested build
    // throws.
    struct Deeper {
        int& d;
        explicit Deeper(int& depth) : d(depth) { ++d; }
        ~Deeper() { --d; }
    } deeper(depth_);
    // A misspelt key is reported with its place instead of being silently ignored.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
            throw ContentError(file, where + "/" + it.key(), "unknown key \"" + it.key() + "\" of an object");

    GameObject* made = nullptr;
    if (obj.contains("template")) {
        const json& path = obj["template"];
        if (!path.is_string()) throw ContentError(file, where + "/template", "expected a resource path");
        std::string tplFile;
        // The pointer is used again after the nested build, and built_ keeps addresses inside the
        // document, so the loader must leave its documents in place while this builder and its
        // results are in use.
        const json* found = loadTemplate_(path.get<std::string>(), tplFile);
        if (!found)
            throw ContentError(file, where + "/template", "no such template \"" + path.get<std::string>() + "\" (" + tplFile + ")");
        const json& tpl = *found;
        // Templates are compared by file. With A and B being expanded, a B that names A again is
        // refused with the message "A -> B -> A".
        if (std::find(templateChain_.begin(), templateChain_.end(), tplFile) != templateChain_.end()) {
            std::string cycle;
            for (auto it = std::find(templateChain_.begin(), templateChain_.end(), tplFile); it != templateChain_.end(); ++it)
                cycle += *it + " -> ";
            throw ContentError(file, where + "/template", "templates include each other: " + cycle + tplFile);
        }
        templateChain_.push_back(tplFile);
        // The template gets an empty scope, so its first object becomes the start of its own
        // relative references. The including file's scope comes back afterwards for the rest of
        // its objects.
        auto savedScope = std::move(scope_);
        scope_.clear();
        made = &build(tpl, parent, tplFile, "");
        scope_ = std::move(savedScope);
        templateChain_.pop_back();
        // With no name on either side, the last part of the path serves: "Bots/Dog" gives "Dog".
        // For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is the name.
        if (!obj.contains("name") && !tpl.contains("name")) {
            std::string p = path.get<std::string>();
            made->setName(p.substr(p.rfind('/') + 1));
        }
    } else {
        // The name itself is read with the other keys, which check its kind.
        made = &engine_.createHeldObject("GameObject", parent);
    }
    GameObject& o = *made;
    // A template's own build has already listed its root.
    if (!parent && !obj.contains("template")) roots_.push_back(&o);
    // A file's first object is where its relative references start, also when it is built
    // under a parent: a template's parts refer to its own copy, not to the scene.
    if (scope_.empty()) scope_.push_back(&o);
    // An object made from a template is listed twice, first with the template's JSON and later
    // with the JSON that included it.
    built_.emplace_back(&obj, &o);
    applyObjectKeys(o, obj, file, where);

    if (obj.contains("components")) {
        const json& comps = obj["components"];
        if (!comps.is_array()) throw ContentError(file, where + "/components", "expected an array of components");
        for (size_t i = 0; i < comps.size(); ++i) {
            std::string at = where + "/components/" + std::to_string(i);
            const json& comp = comps[i];
            if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                throw ContentError(file, at, "a component needs a \"type\" naming its class");
            std::string type = comp["type"].get<std::string>();
            const ComponentClass* cls = registry_.find(type);
            if (!cls) throw ContentError(file, at + "/type", "unknown component \"" + type + "\"");
            Component& c = o.attach(cls->make());
            // The entry must exist before applyFields runs, which looks it up by component to note
            // where each field was set.
            if (!cls->checks.empty() && !copyMode_) checked_.push_back({&c, cls, file, at, {}});
            applyFields(c, *cls, comp, file, at);
        }
    }
    if (obj.contains("overrides")) {
        const json& ov = obj["overrides"];
        if (!ov.is_object()) throw ContentError(file, where + "/overrides", "expected an object of component fields");
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            std::string at = where + "/overrides/" + it.key();
            const ComponentClass* cls = registry_.find(it.key());
            if (!cls) throw ContentError(file, at, "unknown component \"" + it.key() + "\"");
            // The class must match exactly; a component of a derived class does not count. When
            // several match, the last one in the list takes the override.
            Component* target = nullptr;
            for (const auto& c : o.components()) {
                const Component& each = *c;
                if (std::type_index(typeid(each)) == cls->type) target = c.get();
            }
            if (!target) throw ContentError(file, at, "the object has no component \"" + it.key() + "\"");
            // Tells replacing() that fields are being decoded over earlier values. The guard takes
            // the flag down again even when a field is refused.
            overriding_ = true;
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{overriding_};
            applyFields(*target, *cls, it.value(), file, at);
        }
    }
    if (obj.contains("children")) {
        const json& kids = obj["children"];
        if (!kids.is_array()) throw ContentError(file, where + "/children", "expected an array of objects");
        for (size_t i = 0; i < kids.size(); ++i)
            build(kids[i], &o, file, where + "/children/" + std::to_string(i));
    }
    return o;
}

// A key that is absent leaves the object as it is, which is how values set by a template survive
// in the object that includes it.
void SceneBuilder::applyObjectKeys(GameObject& o, const json& obj, const std::string& file,
                                   const std::string& where) {
    // Returns whether the key was there, so callers touch the object only for values really given.
    // A FieldError knows the problem but not the place, which is added here.
    auto read = [&](const char* key, auto& out) {
        if (!obj.contains(key)) return false;
        try {
            decodeField(out, obj[key], *this);
        } catch (const FieldError& e) {
            throw ContentError(file, where + "/" + key, e.problem);
        }
        return true;
    };
    std::string s;
    if (read("name", s)) o.setName(s);
    if (read("tag", s)) o.setTag(s);
    int layer = 0;
    if (read("layer", layer)) {
        if (layer < 0 || layer > 31) throw ContentError(file, where + "/layer", "a layer is 0 to 31");
        o.setLayer(layer);
    }
    bool b = true;
    if (read("active", b)) o.setActive(b);
    // Only true has an effect. False makes no call, so it does not take back a mark set by an
    // included template.
    if (read("survivesSceneChange", b) && b) engine_.markSurvivesSceneChange(o);
    Vec3 v;
    if (read("position", v)) o.transform().setLocalPosition(v);
    Quat q;
    if (read("rotation", q)) o.transform().setLocalRotation(q);
    if (read("scale", v)) o.transform().setLocalScale(v);
}

// Serves fresh components and overrides alike. Fields not named keep the value they already have,
// from the class's make or from the template.
void SceneBuilder::applyFields(Component& c, const ComponentClass& cls, const json& comp,
                               const std::string& file, const std::string& where) {
    if (!comp.is_object()) throw ContentError(file, where, "expected an object of fields");
    for (auto it = comp.begin(); it != comp.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "comment") continue;
        std::string at = where + "/" + key;
        // Handled ahead of the registered fields for every component, so a class's own field
        // registered as "enabled" would not be reached from here.
        if (key == "enabled") {
            if (!it->is_boolean()) throw ContentError(file, at, "expected true or false");
            c.setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* f = cls.field(key);
        if (!f) throw ContentError(file, at, "unknown field \"" + key + "\" of component \"" + cls.name + "\"");
        // The setter calls back into this builder through resolve, enter, leave and replacing, and
        // those read this state. It must be set before the call: file and place for messages,
        // component and field name for matching references with their storage.
        currentFile_ = file;
        currentWhere_ = at;
        decoding_ = &c;
        place_ = key;
        placeMarks_.clear();
        try {
            f->set(c, it.value(), *this);
        } catch (const FieldError& e) {
            decoding_ = nullptr;
            throw ContentError(file, at, e.problem);
        }
        // With no component being decoded, resolve queues a reference without an owner and
        // replacing does nothing, as while the object's own keys are read.
        decoding_ = nullptr;
        // Searched from the back because a fresh component's entry is the newest; an override may
        // have to go further. Places are appended, so the latest file to set a field comes last,
        // which Check::fail depends on.
        if (!cls.checks.empty())
            for (auto r = checked_.rbegin(); r != checked_.rend(); ++r)
                if (r->component == &c) {
                    r->fieldPlaces.push_back({key, {file, at}});
                    break;
                }
    }
}

// The scope is copied into the entry because scope_ changes with each template. The lookup waits
// for finish, so the order of objects in a file does not matter to references.
void SceneBuilder::resolve(const json& value, std::function<void(GameObject*)> apply) {
    // Taken before the push, the size is the index the new entry will get. Indices stay valid when
    // pending_ grows, where pointers would not.
    if (decoding_) pendingOf_[decoding_].push_back(pending_.size());
    pending_.push_back({value, std::move(apply), currentFile_, currentWhere_, scope_, decoding_, place_});
}

// Remembers the old length before appending, so leave can cut back to it. In field "gr", enter(3)
// stores 2 and makes the place "gr/3".
void SceneBuilder::enter(size_t index) {
    placeMarks_.push_back(place_.size());
    place_ += '/';
    place_ += std::to_string(index);
}

void SceneBuilder::enter(const std::string& key) {
    placeMarks_.push_back(place_.size());
    place_ += '/';
    place_ += key;
}

// Cutting by length rather than at the last slash also undoes a key that itself contains a slash.
// Without a matching enter nothing happens, so the field name stays.
void SceneBuilder::leave() {
    if (placeMarks_.empty()) return;
    place_.resize(placeMarks_.back());
    placeMarks_.pop_back();
}

// Only an override decodes a field a second time; a fresh component has nothing to drop.
void SceneBuilder::replacing() {
    if (!overriding_ || !decoding_) return;
    auto it = pendingOf_.find(decoding_);
    if (it == pendingOf_.end()) return;
    // Entries are marked, not erased, since erasing would shift the indices kept in pendingOf_.
    for (size_t i : it->second) {
        Pending& p = pending_[i];
        // The place itself and what lies below it count, but not a longer sibling. With place_
        // "points/1", the entries "points/1" and "points/1/target" are dropped, while "points/10"
        // stays because its next character is not a slash.
        bool inside = p.place.size() == place_.size() ||
                      (p.place.size() > place_.size() && p.place[place_.size()] == '/');
        if (inside && p.place.compare(0, place_.size(), place_) == 0) p.dropped = true;
    }
}

bool SceneBuilder::templateExists(const std::string& path) {
    std::string file;
    return loadTemplate_(path, file) != nullptr;
}

// Goes from near to far: the scope's roots, the engine's roots, then for a bare name the
// descendants in scope and finally any object by that name. Null means not found, which finish
// turns into an error.
GameObject* SceneBuilder::lookup(const Pending& p) const {
    if (p.value.is_object()) {
        if (!p.value.contains("@ptr") || !p.value["@ptr"].is_number_integer()) return nullptr;
        // A negative index turns into a huge size_t and is refused by the range check below.
        auto i = p.value["@ptr"].get<size_t>();
        if (i >= originals_.size()) return nullptr;
        const GameObject* original = originals_[i].get();
        // A reference inside the copied tree moves to the copy; one that points out of the tree
        // keeps its original target.
        if (auto it = copies_.find(original); it != copies_.end()) return it->second;
        return const_cast<GameObject*>(original);
    }
    std::string path = p.value.get<std::string>();
    auto parts = splitPath(path);
    if (parts.size() == 1 && parts[0] == "." && !p.scope.empty()) return p.scope.front();
    for (GameObject* root : p.scope) {
        // A path may begin with the root's own name or with a child's: under root "Dog", both
        // "Dog/Head" and "Head" lead to the same child. The second attempt also covers a child
        // named like its root.
        if (root->name() == parts[0])
            if (GameObject* g = walk(root, parts, 1)) return g;
        if (GameObject* g = walk(root, parts, 0)) return g;
    }
    for (GameObject* g : engine_.roots())
        if (g->name() == parts[0])
            if (GameObject* found = walk(g, parts, 1)) return found;
    // Only a bare name is searched for at any depth. A path with a slash that matched nothing so
    // far stays unresolved.
    if (parts.size() == 1) {
        for (GameObject* root : p.scope)
            if (GameObject* d = findDescendant(*root, path)) return d;
        return firstNamed(path);
    }
    return nullptr;
}

GameObject* SceneBuilder::firstNamed(const std::string& name) const {
    if (!firstByName_) {
        firstByName_ = std::make_unique<std::unordered_map<std::string, GameObject*>>();
        // emplace keeps the entry already there, so among objects of one name the first in the
        // engine's order wins. Objects on their way out are left aside so that no new reference
        // points at them.
        for (GameObject* g : engine_.allObjects())
            if (!g->isBeingRemoved()) firstByName_->emplace(g->name(), g);
    }
    auto it = firstByName_->find(name);
    return it == firstByName_->end() ? nullptr : it->second;
}

// Call before build: copyMode_ is read as each component is attached, and checks queued earlier
// would still run. An entry's position here is the number used by "@ptr".
void SceneBuilder::setCopySources(const std::vector<const GameObject*>& originals) {
    originals_.assign(originals.begin(), originals.end());
    // A copy of live objects carries content that passed its checks when it was loaded.
    copyMode_ = true;
}

// The order matters: references first, so that checks see filled fields, and release last, so that
// a bad reference or a failed check throws before any root goes live. With keepHeld the caller
// finds the held objects in roots().
void SceneBuilder::finish(bool keepHeld) {
    for (const Pending& p : pending_) {
        if (p.dropped) continue;
        GameObject* target = lookup(p);
        if (!target) throw ContentError(p.file, p.where, "reference " + p.value.dump() + " names no object");
        // The setter may still refuse an object that was found; its message gets the place where
        // the reference was read.
        try {
            p.apply(target);
        } catch (const FieldError& e) {
            throw ContentError(p.file, p.where, e.problem);
        }
    }
    // pendingOf_ holds indices into pending_, so the two are emptied together. The name index goes
    // too, since later builds can add or rename objects.
    pending_.clear();
    pendingOf_.clear();
    firstByName_.reset();
    runChecks();
    if (keepHeld) return;
    engine_.release(roots_);
}

// What one component's checks see of the builder. It only borrows the builder and the entry, and
// lives for one turn of the loop in runChecks.
class SceneBuilder::Check : public ContentCheck {
public:
    Check(SceneBuilder& b, const Checked& c) : b_(b), c_(c) {}
    // Places are recorded per top-level field, so the path is split there. For "gr/3" set at
    // "/components/0/gr", the search uses "gr" and the error names "/components/0/gr/3".
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const override {
        std::string top = field.substr(0, field.find('/'));
        std::string rest = field.substr(top.size());
        // The last file to set the field names it; one that no file set is named under its component.
        for (auto it = c_.fieldPlaces.rbegin(); it != c_.fieldPlaces.rend(); ++it)
            if (it->first == top) throw ContentError(it->second.first, it->second.second + rest, problem);
        throw ContentError(c_.file, c_.where + (field.empty() ? "" : "/" + field), problem);
    }
    const ComponentRegistry& registry() const override { return b_.registry_; }
    bool templateHasTag(const std::string& path, const std::string& tag) override {
        return b_.templateHolds(path, [&](const std::string& t, const json&) { return t == tag; });
    }
    // Looking at an object's own "components" is enough, because holds visits the included
    // templates' objects separately and overrides cannot add a component.
    bool templateHasComponent(const std::string& path, const std::string& type) override {
        return b_.templateHolds(path, [&](const std::string&, const json& obj) {
            if (!obj.contains("components") || !obj["components"].is_array()) return false;
            for (const json& c : obj["components"])
                if (c.is_object() && c.contains("type") && c["type"] == type) return true;
            return false;
        });
    }

private:
    SceneBuilder& b_;
    const Checked& c_;
};

void SceneBuilder::runChecks() {
    // Working on a moved list keeps the entries in place while checks run, and leaves checked_
    // empty even if one of them throws.
    auto checked = std::move(checked_);
    checked_.clear();
    for (const Checked& c : checked) {
        Check k(*this, c);
        for (const auto& fn : c.cls->checks) fn(*c.component, k);
    }
}

// Reads JSON only and creates no objects. A path without a template gives false, not an error.
bool SceneBuilder::templateHolds(const std::string& path,
                                 const std::function<bool(const std::string&, const json&)>& test) {
    std::string file;
    const json* tpl = loadTemplate_(path, file);
    return tpl && holds(*tpl, nullptr, test, 0);
}

// The walk a build would make, on the files alone: an object that starts from a template is
// that template's object with its own tag, if it has one, and its own parts added.
bool SceneBuilder::holds(const json& obj, const std::string* tag,
                         const std::function<bool(const std::string&, const json&)>& test, int depth) {
    // No chain of templates is kept here, so this limit is also what ends the walk when templates
    // include each other.
    if (!obj.is_object() || depth > kMaxDepth) return false;
    const std::string* own = obj.contains("tag") && obj["tag"].is_string() ? &obj["tag"].get_ref<const std::string&>() : tag;
    static const std::string untagged = "Untagged";
    if (obj.contains("template") && obj["template"].is_string()) {
        std::string file;
        // An included template that the loader does not find is passed over; reporting it is left
        // to build.
        if (const json* tpl = loadTemplate_(obj["template"].get<std::string>(), file))
            if (holds(*tpl, own, test, depth + 1)) return true;
    }
    if (test(own ? *own : untagged, obj)) return true;
    // The tag is not handed down: it belongs to one object, not to its children.
    if (obj.contains("children") && obj["children"].is_array())
        for (const json& child : obj["children"])
            if (holds(child, nullptr, test, depth + 1)) return true;
    return false;
}

// Puts each ancestor's name in front, from the parent up to the root, so "screenGame" under
// "Canvas" becomes "Canvas/screenGame". Only names are written, so siblings of the same name get
// the same path. The target must not be null.
json SceneBuilder::write(const GameObject* target) const {
    std::string path = target->name();
    for (const Transform* t = target->transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace bl
