/*
 * Turns scene and template JSON files into live objects, and copies live objects by writing them
 * to JSON and building that. Files are parsed once and cached; a SceneBuilder then creates the
 * objects, and finish settles references after all of them exist. When a build fails with a
 * ContentError, what was made is discarded and the error goes on to the caller. Checking runs the
 * same builds in a scratch engine and collects the errors, while readFieldPath reads single values
 * out of live components.
 */
#include "platform/content/JsonContent.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/ContentError.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Engine.h"

namespace bl {

namespace fs = std::filesystem;

namespace {

// Writes references of a copied tree as indices into a table of originals.
class CopyWriter : public RefResolver {
public:
    // Nothing to do: this resolver is used for writing only.
    void resolve(const json&, std::function<void(GameObject*)>) override {}
    json write(const GameObject* target) const override {
        // Each distinct target gets one index in order of first use: the first is written as
        // {"@ptr": 0}, and later references to it reuse 0. Targets outside the copied tree are
        // listed as well.
        auto it = std::find(originals.begin(), originals.end(), target);
        if (it == originals.end()) {
            originals.push_back(target);
            it = originals.end() - 1;
        }
        return json{{"@ptr", it - originals.begin()}};
    }
    // Mutable because write is const in the interface but has to add to the table.
    mutable std::vector<const GameObject*> originals;
};

// Writes the object and its subtree depth first in the form SceneBuilder::build reads. The
// transform is written in local values, so children keep their place relative to their parent.
json serialize(const GameObject& o, const ComponentRegistry& registry, const CopyWriter& w) {
    const Transform& t = o.transform();
    json obj = {{"name", o.name()},
                {"tag", o.tag()},
                {"layer", o.layer()},
                {"active", o.activeSelf()},
                {"position", encodeField(t.localPosition(), w)},
                {"rotation", encodeField(t.localRotation(), w)},
                {"scale", encodeField(t.localScale(), w)}};
    json comps = json::array();
    for (const auto& c : o.components()) {
        if (c->isBeingRemoved()) continue;
        const ComponentClass* cls = registry.classOf(*c);
        // A component whose class is not registered has no field table or factory, so the copy
        // goes without it.
        if (!cls) continue;
        // Fields are added beside these two keys in the same object, so a field cannot be called
        // "type" or "enabled" without replacing one.
        json comp = {{"type", cls->name}, {"enabled", c->enabled()}};
        // A copy carries what content can set; read-only state starts afresh in the copy.
        for (const auto& f : cls->fields)
            if (!f.readOnly) comp[f.name] = f.get(*c, w);
        comps.push_back(std::move(comp));
    }
    obj["components"] = std::move(comps);
    json kids = json::array();
    // Children being removed are left out; mapCopies has to skip the same ones to keep originals
    // and copies paired.
    for (const Transform* ch : t.children())
        if (!ch->gameObject().isBeingRemoved()) kids.push_back(serialize(ch->gameObject(), registry, w));
    obj["children"] = std::move(kids);
    return obj;
}

// A number too large for a double ("number overflow parsing '1e999'") carries no place;
// find the token in the text to name its line and column.
std::string outOfRange(const std::string& what, const std::string& text) {
    // Drops the library's bracketed prefix, or keeps the whole text when there is none.
    std::string problem = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
    auto open = problem.find('\''), close = problem.rfind('\'');
    // With no quotes, or only one, there is no token to look for and the message stays without a
    // place.
    if (open == std::string::npos || close <= open) return problem;
    size_t at = text.find(problem.substr(open + 1, close - open - 1));
    if (at == std::string::npos) return problem;
    // Line and column count from 1. With the token at offset 9 and one line break before it at
    // offset 1, the line is 1 + 1 = 2 and the column 9 - 2 + 1 = 8. On the first line there is no
    // break, so the column is the offset plus 1.
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    size_t lineStart = text.rfind('\n', at);
    size_t column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    return problem + " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

void discardBuilt(Engine& engine, const SceneBuilder& b) {
    for (GameObject* r : b.roots()) engine.discard(*r);
}

}  // namespace

// loadBuildOrder uses dir_, and members are initialised in the order they are declared, so dir_
// must be declared before buildOrder_. A malformed build order makes the constructor throw.
JsonContent::JsonContent(fs::path assetsDir, const ComponentRegistry& registry)
    : dir_(std::move(assetsDir)), registry_(registry), buildOrder_(loadBuildOrder()) {}

fs::path JsonContent::scenePath(const std::string& name) const { return dir_ / "scenes" / (name + ".json"); }

// The path may contain folders: "enemies/orc" leads to resources/enemies/orc.json.
fs::path JsonContent::templatePath(const std::string& path) const { return dir_ / "resources" / (path + ".json"); }

std::vector<std::string> JsonContent::loadBuildOrder() const {
    fs::path file = dir_ / "scenes" / "build-order.json";
    std::ifstream in(file);
    // The build order is optional; a file that cannot be opened gives an empty list.
    if (!in) return {};
    // With exceptions switched off, broken JSON yields a discarded value. That is not an array
    // either, so the next check reports both cases.
    json j = json::parse(in, nullptr, false);
    if (!j.is_array()) throw ContentError(file.string(), "", "expected an array of scene names");
    std::vector<std::string> out;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) throw ContentError(file.string(), "/" + std::to_string(i), "expected a scene name");
        out.push_back(j[i].get<std::string>());
    }
    return out;
}

// Returns a reference into the cache. templateLoader hands out pointers to the same entries, so
// they must stay in place while a build loads further templates. A file changed on disk after its
// first successful read is not read again.
const json& JsonContent::document(const fs::path& file) {
    if (auto it = documents_.find(file); it != documents_.end()) return it->second;
    std::error_code ec;
    // The error-code form does not throw, so a missing file and a folder named like one both end
    // in this message.
    if (!fs::is_regular_file(file, ec)) throw ContentError(file.string(), "", "not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parsing comes before the insertion, so a file that fails leaves no cache entry and is
        // tried again next time.
        return documents_.emplace(file, json::parse(text.str())).first->second;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        auto cut = what.find("] ");
        throw ContentError(file.string(), "", "bad JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    } catch (const json::out_of_range& e) {
        // Unlike a syntax error, this one does not say where it happened, so the text is searched
        // for the number.
        throw ContentError(file.string(), "", "bad JSON: " + outOfRange(e.what(), text.str()));
    }
}

SceneBuilder::TemplateLoader JsonContent::templateLoader() {
    return [this](const std::string& p, std::string& f) -> const json* {
        // The file name is filled in even when the template does not exist, so the caller can name
        // it in an error. The loader captures this object and must not outlive it.
        f = templatePath(p).string();
        return fs::exists(f) ? &document(f) : nullptr;
    };
}

void JsonContent::buildScene(Engine& engine, const std::string& name) {
    fs::path file = scenePath(name);
    if (!fs::exists(file)) throw ContentError(file.string(), "", "no such scene \"" + name + "\"");
    SceneBuilder b(engine, registry_, templateLoader());
    try {
        buildSceneObjects(b, file);
        // Objects may refer to others that come later in the file, so references wait until the
        // whole list is built. finish stays inside the try so that its failure also removes the
        // objects.
        b.finish();
    } catch (const ContentError&) {
        discardBuilt(engine, b);
        throw;
    }
}

// The one way a scene file is read, for a run and for --check alike.
void JsonContent::buildSceneObjects(SceneBuilder& b, const fs::path& file) {
    const json& doc = document(file);
    if (!doc.is_object()) throw ContentError(file.string(), "", "a scene is an object with \"objects\"");
    // Keys are checked so that a misspelled "objects" is an error and not an empty scene;
    // "comment" is allowed and not read here.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "environment" && it.key() != "comment")
            throw ContentError(file.string(), "/" + it.key(), "unknown key \"" + it.key() + "\" of a scene");
    // Static because `objects` may refer to it; a scene without the key simply has no objects.
    static const json none = json::array();
    const json& objects = doc.contains("objects") ? doc["objects"] : none;
    if (!objects.is_array()) throw ContentError(file.string(), "/objects", "expected an array of objects");
    for (size_t i = 0; i < objects.size(); ++i)
        b.build(objects[i], nullptr, file.string(), "/objects/" + std::to_string(i));
}

const json& JsonContent::environment(const std::string& scene) {
    // The shared null stands for a missing scene file, a scene that is not an object and one
    // without an environment. A file that cannot be parsed still throws.
    static const json none;
    fs::path file = scenePath(scene);
    if (!fs::exists(file)) return none;
    const json& doc = document(file);
    return doc.is_object() && doc.contains("environment") ? doc["environment"] : none;
}

std::optional<std::string> JsonContent::sceneNameAt(int buildIndex) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) return std::nullopt;
    return buildOrder_[static_cast<size_t>(buildIndex)];
}

int JsonContent::buildIndexOf(const std::string& name) const {
    auto it = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    // A name listed twice gives its first position; one that is not listed gives -1.
    return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

bool JsonContent::hasTemplate(const std::string& path) const { return fs::exists(templatePath(path)); }

GameObject* JsonContent::instantiate(Engine& engine, const std::string& path, Vec3 position,
                                     Quat rotation, GameObject* parent) {
    fs::path file = templatePath(path);
    if (!fs::exists(file)) return nullptr;
    const json& doc = document(file);
    SceneBuilder b(engine, registry_, templateLoader());
    // Still null if build itself throws, which the handler below checks before discarding.
    GameObject* root = nullptr;
    try {
        root = &b.build(doc, parent, file.string(), "");
        // A template without a name takes that of its file: enemies/orc.json becomes "orc", and
        // with the suffix "orc(Clone)".
        if (!doc.contains("name")) root->setName(file.stem().string());
        root->setName(root->name() + "(Clone)");
        // The caller's position and rotation replace those the template gave its root.
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
        b.finish(true);
    } catch (const ContentError&) {
        if (root) engine.discard(*root);
        throw;
    }
    // Reached only after a complete build; a failed one is discarded without being released.
    engine.release(*root);
    return root;
}

GameObject* JsonContent::copy(Engine& engine, const GameObject& original, Vec3 position, Quat rotation,
                              GameObject* parent) {
    CopyWriter w;
    // Serialising comes first because it also fills w.originals, which the builder needs to turn
    // each "@ptr" index back into an object.
    json doc = serialize(original, registry_, w);
    // The serialised tree spells out every object in full and names no template, so the loader has
    // nothing to offer.
    SceneBuilder b(engine, registry_, [](const std::string&, std::string&) -> const json* { return nullptr; });
    b.setCopySources(w.originals);
    GameObject* made = nullptr;
    try {
        made = &b.build(doc, parent, "copy of " + original.name(), "");
        // The pairs have to be known before finish settles references, so that one pointing inside
        // the original tree can lead to the matching copy.
        mapCopies(b, original, *made);
        b.finish(true);
    } catch (const ContentError&) {
        if (made) engine.discard(*made);
        throw;
    }
    GameObject& root = *made;
    // The suffix is added on each copy, so copying "orc(Clone)" gives "orc(Clone)(Clone)".
    root.setName(original.name() + "(Clone)");
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    engine.release(root);
    return &root;
}

// Walks both trees with two stacks that are pushed and popped together, so the tops are an
// original and its copy.
void JsonContent::mapCopies(SceneBuilder& b, const GameObject& original, GameObject& root) {
    std::vector<const GameObject*> stack{&original};
    std::vector<GameObject*> copies{&root};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        GameObject* c = copies.back();
        stack.pop_back();
        copies.pop_back();
        b.mapCopy(o, c);
        auto& oc = o->transform().children();
        auto& cc = c->transform().children();
        // i runs over the original's children and j over the copies, and j advances only for
        // children that were copied. With A, B and C where B is being removed, C at i = 2 meets
        // the copy at j = 1.
        for (size_t i = 0, j = 0; i < oc.size() && j < cc.size(); ++i) {
            if (oc[i]->gameObject().isBeingRemoved()) continue;
            stack.push_back(&oc[i]->gameObject());
            copies.push_back(&cc[j++]->gameObject());
        }
    }
}

std::vector<std::string> JsonContent::checkAll(Engine& scratch) {
    std::vector<std::string> problems;
    // The first ContentError ends the build of that file, so each file adds at most one problem
    // and the rest are still checked.
    auto tryBuild = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const ContentError& e) {
            problems.push_back(e.what());
        }
    };
    auto loader = templateLoader();
    for (const std::string& name : buildOrder_)
        if (!fs::exists(scenePath(name)))
            problems.push_back((dir_ / "scenes" / "build-order.json").string() + ": scene \"" + name + "\" has no file");
    std::vector<fs::path> files;
    // A .json that is not a file (a folder) is reported too: a run would refuse it.
    for (const char* sub : {"scenes", "resources"})
        if (fs::exists(dir_ / sub))
            for (const auto& e : fs::recursive_directory_iterator(dir_ / sub))
                if (e.path().extension() == ".json" && e.path().filename() != "build-order.json")
                    files.push_back(e.path());
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        tryBuild([&] {
            SceneBuilder b(scratch, registry_, loader);
            // Files directly in the scenes folder are read as scenes; everything else found is
            // built as a single template object.
            bool scene = f.parent_path() == dir_ / "scenes";
            try {
                if (scene) buildSceneObjects(b, f);
                else b.build(document(f), nullptr, f.string(), "");
                b.finish(true);
            } catch (const ContentError&) {
                discardBuilt(scratch, b);
                throw;
            }
            // Objects of a good file are discarded as well, so they do not pile up in the scratch
            // engine while later files are checked.
            discardBuilt(scratch, b);
        });
    }
    return problems;
}

std::string JsonContent::pathOf(const GameObject& object) {
    std::string path = object.name();
    // Each parent's name goes in front, so the result runs from the root down, as in
    // "Level/Tower/Gun".
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

namespace {

class PathWriter : public RefResolver {
public:
    void resolve(const json&, std::function<void(GameObject*)>) override {}
    // The target can be dereferenced because encodeField writes unset references as null itself.
    json write(const GameObject* target) const override { return JsonContent::pathOf(*target); }
};

}  // namespace

// Follows a path such as "waves[2].size": the field "waves" is encoded to JSON, then index 2 and
// key "size" are taken from the result. A step that does not fit gives null, which looks the same
// as a field whose value is null.
json readFieldPath(const ComponentRegistry& registry, const Component& c, const std::string& path) {
    const ComponentClass* cls = registry.classOf(c);
    if (!cls) return nullptr;
    // Without a separator this is npos, so the whole path is the field name and the loop below
    // does not run.
    size_t end = path.find_first_of(".[");
    const FieldInfo* f = cls->field(path.substr(0, end));
    if (!f) return nullptr;
    PathWriter w;
    json v = f->get(c, w);
    size_t at = end;
    while (at != std::string::npos && at < path.size()) {
        if (path[at] == '.') {
            size_t next = path.find_first_of(".[", at + 1);
            std::string key = path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            if (!v.is_object() || !v.contains(key)) return nullptr;
            // The part is copied out before v, which owns it, is replaced.
            v = json(v[key]);
            at = next;
        } else {
            size_t close = path.find(']', at);
            if (close == std::string::npos) return nullptr;
            std::string idx = path.substr(at + 1, close - at - 1);
            // Digits only, because stoul would throw on other text or accept a sign. Eighteen
            // digits fit a 64-bit unsigned long, so there the conversion cannot overflow.
            if (idx.empty() || idx.size() > 18 || idx.find_first_not_of("0123456789") != std::string::npos) return nullptr;
            size_t i = std::stoul(idx);
            if (!v.is_array() || i >= v.size()) return nullptr;
            v = json(v[i]);
            at = close + 1 < path.size() ? close + 1 : std::string::npos;
        }
    }
    return v;
}

}  // namespace bl
