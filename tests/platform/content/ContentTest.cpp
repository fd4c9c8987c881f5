/*
 * Loads scenes and templates written as JSON text and checks the live objects that come out.
 * Sample, a component registered by the fixture, describes its fields and methods so that content
 * can set and call them, and it records what it saw in awake and which calls reached it. The usual
 * path is to write files into the temporary folder, attach the content, load or instantiate, and
 * then inspect objects through the engine. Failing loads must also leave the engine empty. The
 * last test calls the field codec directly, without a scene.
 */
#include "platform/content/ContentFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

using namespace bl;
using namespace bl::test;

namespace {

// A component with one field of each kind content can set.
enum class Mood { Calm, Angry };

}  // namespace

// Gives the text for each value, which is what content writes in a Mood field. A specialisation
// has to stand in a namespace that encloses the template, so the unnamed namespace is closed
// before it and opened again after it.
template <> struct bl::EnumNames<Mood> {
    static constexpr std::pair<Mood, const char*> values[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
};

namespace {

// A record inside a component: content writes it as a nested object, and describe names the keys
// it may have.
struct Stats {
    int XP = 0;
    float speed = 0;
    template <class T> static void describe(T& t) { t.field("XP", &Stats::XP).field("speed", &Stats::speed); }
};

// describe is the whole of what content can reach. calls, lastArg and awakeSawOther are left out
// of it, so they change only through the methods and awake, and tests can trust them as evidence.
struct Sample : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vec3 point;
    Color tint;
    Stats stats;
    std::vector<int> list;
    Ref<GameObject> other;
    // References to a component are written like those to an object, as a name or path; the
    // field's type decides which component of that object is meant.
    Ref<Transform> where;
    Ref<Text> caption;
    std::vector<Ref<GameObject>> many;
    int calls = 0;
    std::string lastArg;

    template <class T> static void describe(T& t) {
        t.field("count", &Sample::count).field("speed", &Sample::speed).field("flag", &Sample::flag)
            .field("label", &Sample::label).field("mood", &Sample::mood).field("point", &Sample::point)
            .field("tint", &Sample::tint).field("stats", &Sample::stats).field("list", &Sample::list)
            .field("other", &Sample::other).field("where", &Sample::where).field("caption", &Sample::caption)
            .field("many", &Sample::many)
            .method("Ping", &Sample::ping).method("Say", &Sample::say);
    }
    void ping() { ++calls; }
    void say(std::string s) { lastArg = s; }
    // Notes whether the reference was already set at this moment, since a check after loading
    // could not tell when it was filled in.
    void awake() override { awakeSawOther = other.get() != nullptr; }
    bool awakeSawOther = false;
};

struct Content : ContentFixture {
    Content() {
        registry.add<Sample>("Sample");
        // The position in this list is the scene's number, so loadScene(1) means "second".
        assets.write("scenes/build-order.json", R"(["first", "second"])");
    }
};

}  // namespace

TEST_F(Content, ASceneSetsEveryKindOfFieldAndResolvesReferencesBeforeAwake) {
    // Object a comes first and refers to b and b/child, which are described after it, so
    // references can only be resolved once the later objects exist.
    assets.write("scenes/first.json", R"({"objects": [
      {"name": "a", "tag": "Animal", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Sample", "count": 7, "speed": 1.5, "flag": true, "label": "hi",
         "mood": "Angry", "point": [1, 2, 3], "tint": "#ff000080", "stats": {"XP": 45},
         "list": [1, 2, 3], "other": "b", "where": "b/child", "caption": "b/child",
         "many": ["a", "b"]}]},
      {"name": "b", "active": false, "children": [
        {"name": "child", "components": [{"type": "Text", "text": "x"}]}]}
    ]})");
    useContent();
    engine.loadSceneNow("first");
    auto* s = engine.findObjectOfType<Sample>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->speed, 1.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->mood, Mood::Angry);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(s->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(s->stats.XP, 45);
    EXPECT_EQ(s->list, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(s->other);
    EXPECT_EQ(s->other->name(), "b") << "references reach inactive objects";
    // A Transform and a Text reference were both given "b/child", so they must lead to the same
    // object.
    EXPECT_EQ(&s->where->gameObject(), &s->caption->gameObject());
    EXPECT_EQ(s->many.size(), 2u);
    EXPECT_TRUE(s->awakeSawOther);
    EXPECT_EQ(s->gameObject().layer(), 3);
    EXPECT_NEAR(s->transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(Content, BrokenFilesNameTheFileThePlaceAndTheProblem) {
    struct Case { const char* scene; const char* text; const char* expected; };
    // In turn: broken JSON, an unknown component, a wrong type, an unknown field, a reference to
    // nothing, one to an object without the component, a bad enum name, faults inside a record and
    // an array, a misspelt key and a missing template.
    const Case cases[] = {
        {"badjson", "{\"objects\": [", "bad JSON"},
        {"unknown", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type: unknown component \"Nope\""},
        {"field", R"({"objects": [{"components": [{"type": "Sample", "count": "x"}]}]})", "/objects/0/components/0/count: expected an integer, got a string"},
        {"nofield", R"({"objects": [{"components": [{"type": "Sample", "bogus": 1}]}]})", "unknown field \"bogus\" of component \"Sample\""},
        {"dangling", R"({"objects": [{"components": [{"type": "Sample", "other": "ghost"}]}]})", "/objects/0/components/0/other: reference \"ghost\" names no object"},
        {"wrongref", R"({"objects": [{"name": "t"}, {"components": [{"type": "Sample", "caption": "t"}]}]})", "has no component of the field's type"},
        {"enum", R"({"objects": [{"components": [{"type": "Sample", "mood": "Sad"}]}]})", "/mood: unknown value \"Sad\""},
        {"record", R"({"objects": [{"components": [{"type": "Sample", "stats": {"XP": 1.5}}]}]})", "/stats: XP: expected an integer"},
        {"array", R"({"objects": [{"components": [{"type": "Sample", "list": [1, "two"]}]}]})", "/list: [1]: expected an integer"},
        {"key", R"({"objects": [{"nmae": "typo"}]})", "/objects/0/nmae: unknown key"},
        {"template", R"({"objects": [{"template": "Bots/None"}]})", "no such template \"Bots/None\""},
    };
    // Attached before the scene files are written, so this relies on a scene being read when it is
    // loaded.
    useContent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        assets.write(std::string("scenes/") + c.scene + ".json", c.text);
        std::string err = loadError(c.scene);
        EXPECT_NE(err.find(std::string(c.scene) + ".json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(engine.objectCount(), 0u) << "nothing half-loaded stays";
    }
    EXPECT_NE(loadError("missing").find("no such scene \"missing\""), std::string::npos);
}

TEST_F(Content, TemplateCopiesAreNamedCloneAndReferToTheirOwnParts) {
    // "head" is looked up within the copy, so two copies must not share one head.
    assets.write("resources/Bots/Dog.json", R"({"name": "Dog", "tag": "Animal",
      "components": [{"type": "Sample", "other": "head", "count": 3}],
      "children": [{"name": "head", "position": [0, 1, 0]}]})");
    useContent();
    GameObject* a = engine.instantiate("Bots/Dog", {5, 0, 0});
    GameObject* b = engine.instantiate("Bots/Dog", {-5, 0, 0}, Quat::euler(0, 90, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Dog(Clone)");
    EXPECT_EQ(a->tag(), "Animal");
    auto* sa = a->getComponent<Sample>();
    auto* sb = b->getComponent<Sample>();
    EXPECT_EQ(sa->other.get(), &a->transform().child(0)->gameObject());
    EXPECT_EQ(sb->other.get(), &b->transform().child(0)->gameObject());
    // The head sits straight above the dog's origin, so the turn of 90 degrees about y leaves its
    // x at -5.
    EXPECT_NEAR(sb->other->transform().position().x, -5, 1e-4f);
    // An unknown template gives null here, whereas in a scene file it is a content error.
    EXPECT_EQ(engine.instantiate("Bots/Cat"), nullptr);

    // Built under a parent, with another "head" already in the scene.
    GameObject& spawner = engine.createObject("Spawner");
    GameObject* d = engine.instantiate("Bots/Dog", {}, {}, &spawner);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getComponent<Sample>()->other.get(), &d->transform().child(0)->gameObject())
        << "a copy under a parent refers to its own parts, not to the first one in the scene";

    // Differs from the template's 3, so the copy below shows whether it was made from the live
    // object or from the file.
    sa->count = 9;
    GameObject* c = engine.instantiate(*a, {0, 0, 9}, {});
    EXPECT_EQ(c->name(), "Dog(Clone)(Clone)");
    EXPECT_EQ(c->getComponent<Sample>()->count, 9) << "a copy of a live object takes its field values";
    // The source's reference points at the source's own head; the copy must point at its own child
    // instead.
    EXPECT_EQ(c->getComponent<Sample>()->other.get(), &c->transform().child(0)->gameObject());
}

// The template's references are fixed up after its overrides are read: an override that decodes
// an array of references again must leave none of the template's fix-ups pointing into the
// array's old storage, and the copy ends with the override's values.
TEST_F(Content, OverridingATemplatesReferencesLeavesTheOverridesValues) {
    assets.write("resources/Holder.json", R"({"name": "Holder",
      "components": [{"type": "Sample", "many": ["p0", "p1", "p2"], "other": "p0", "stats": {"XP": 7, "speed": 2},
                      "caption": "p1"},
                     {"type": "Button", "onClick": [{"target": "p0", "show": false}, {"target": "p1", "show": false}]}],
      "children": [{"name": "p0"}, {"name": "p1", "components": [{"type": "Text"}]}, {"name": "p2"}]})");
    // 41 entries against the template's 3, so the array has to move to larger storage. The names
    // go round s0, s1, s2 and are kept twice, as JSON for the override and as the expected result.
    json many41 = json::array();
    std::vector<std::string> want41;
    for (int i = 0; i < 41; ++i) {
        want41.push_back(i % 3 == 0 ? "s0" : i % 3 == 1 ? "s1" : "s2");
        many41.push_back(want41.back());
    }
    struct Case {
        const char* what;
        std::string overrides;
        std::vector<std::string> many;  // names the array ends with ("" for none)
        std::string other;              // what `other` names ("" for none)
        std::vector<std::string> shown;  // the targets of onClick
    };
    const Case cases[] = {
        {"more entries than the template", R"({"Sample": {"many": )" + many41.dump() + "}}", want41, "p0", {"p0", "p1"}},
        {"fewer entries", R"({"Sample": {"many": ["s2"]}})", {"s2"}, "p0", {"p0", "p1"}},
        {"no entries", R"({"Sample": {"many": []}})", {}, "p0", {"p0", "p1"}},
        {"as many, and nulls", R"({"Sample": {"many": [null, "s1", null]}})", {"", "s1", ""}, "p0", {"p0", "p1"}},
        {"a single reference set to none", R"({"Sample": {"other": null}})", {"p0", "p1", "p2"}, "", {"p0", "p1"}},
        {"a single reference set elsewhere", R"({"Sample": {"other": "s2"}})", {"p0", "p1", "p2"}, "s2", {"p0", "p1"}},
        {"one key of a record, the references kept", R"({"Sample": {"stats": {"XP": 9}}})", {"p0", "p1", "p2"}, "p0", {"p0", "p1"}},
        {"records holding references", R"({"Button": {"onClick": [{"target": "s0", "show": true}, {"target": "s1", "show": true}, {"target": "s2", "show": true}]}})",
         {"p0", "p1", "p2"}, "p0", {"s0", "s1", "s2"}},
        {"the same field twice over", R"({"Sample": {"many": ["s0", "s1", "s2", "s0", "s1"], "other": "s1"}, "Button": {"onClick": []}})",
         {"s0", "s1", "s2", "s0", "s1"}, "s1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The s objects belong to the scene and the p objects to the template, so a name in the
        // result shows which of the two a reference came from.
        assets.write("scenes/first.json", R"({"objects": [{"name": "s0"}, {"name": "s1"}, {"name": "s2"},
          {"template": "Holder", "overrides": )" + c.overrides + "}]}");
        // A fresh engine for each case, so find("Holder") cannot return the copy from an earlier
        // one.
        Engine run;
        run.setContent(std::make_unique<JsonContent>(assets.path(), registry));
        ASSERT_NO_THROW(run.loadSceneNow("first"));
        GameObject* holder = run.find("Holder");
        ASSERT_TRUE(holder);
        auto* sample = holder->getComponent<Sample>();
        // Turns an empty reference into "", which is how the table writes none.
        auto name = [](const GameObject* g) { return g ? g->name() : std::string(); };
        std::vector<std::string> many;
        for (const auto& r : sample->many) many.push_back(name(r.get()));
        EXPECT_EQ(many, c.many);
        EXPECT_EQ(name(sample->other.get()), c.other);
        // No case overrides caption, so it must still be fixed up to the template's p1.
        EXPECT_EQ(name(sample->caption.get() ? &sample->caption->gameObject() : nullptr), "p1");
        std::vector<std::string> shown;
        for (const ButtonAction& a : holder->getComponent<Button>()->onClick) shown.push_back(name(a.target.get()));
        EXPECT_EQ(shown, c.shown);
        // The case that overrides stats gives only XP, so speed must keep the template's 2 instead
        // of falling back to 0.
        EXPECT_EQ(sample->stats.speed, 2) << "the keys of a record that are not overridden stay";

        JsonContent content(assets.path(), registry);
        Engine scratch;
        // Looks only at problems that name first.json, since the build order also lists "second",
        // which this test does not write.
        for (const std::string& problem : content.checkAll(scratch))
            EXPECT_EQ(problem.find("first.json"), std::string::npos) << problem;
    }
}

TEST_F(Content, SceneChangesEndTheOldSceneButKeepSurvivors) {
    // Children and grandchildren of removed roots go with them, each once.
    assets.write("scenes/first.json", R"({"objects": [
      {"name": "old", "children": [{"name": "kid", "children": [{"name": "grandkid"}]}, {"name": "kid2"}]},
      {"name": "keeper", "survivesSceneChange": true, "children": [{"name": "kept"}]},
      {"name": "old2", "children": [{"name": "kid3"}]}]})");
    assets.write("scenes/second.json", R"({"objects": [{"name": "new"}]})");
    useContent();
    engine.loadSceneNow("first");
    // These references turn false once their object is destroyed, which the checks after the tick
    // rely on.
    Ref<GameObject> old(engine.find("old"));
    Ref<GameObject> grandkid(engine.find("grandkid"));
    engine.loadScene(1);
    EXPECT_TRUE(old) << "the change waits for the end of the frame";
    engine.tick(1.0 / 40);
    EXPECT_FALSE(old);
    EXPECT_FALSE(grandkid);
    EXPECT_TRUE(engine.find("keeper"));
    EXPECT_TRUE(engine.find("kept"));
    // keeper, its child kept, and new.
    EXPECT_EQ(engine.objectCount(), 3u);
    EXPECT_TRUE(engine.find("new"));
    EXPECT_EQ(engine.sceneName(), "second");
}

TEST_F(Content, ButtonsCallMethodsAndShowObjects) {
    assets.write("scenes/first.json", R"({"objects": [
      {"name": "target", "components": [{"type": "Sample"}]},
      {"name": "panel", "active": false},
      {"name": "btnGo", "components": [{"type": "Button", "onClick": [
        {"target": "target", "call": "Sample.Ping"},
        {"target": "target", "call": "Sample.Say", "arg": "Play"},
        {"target": "panel", "show": true}]}]}]})");
    useContent();
    engine.loadSceneNow("first");
    // The actions cover a call without an argument, a call with one, and showing an object.
    auto* button = engine.find("btnGo")->getComponent<Button>();
    EXPECT_TRUE(button->click());
    auto* s = engine.findObjectOfType<Sample>();
    EXPECT_EQ(s->calls, 1);
    EXPECT_EQ(s->lastArg, "Play");
    EXPECT_TRUE(engine.find("panel"));
    // A button that is not interactable must report false and run no action, so the count stays at
    // 1.
    button->interactable = false;
    EXPECT_FALSE(button->click());
    EXPECT_EQ(s->calls, 1);
}

TEST_F(Content, FieldPathsReadNestedValues) {
    assets.write("scenes/first.json", R"({"objects": [{"name": "a", "components": [
      {"type": "Sample", "stats": {"XP": 45}, "list": [4, 5], "other": "b/c"}]},
      {"name": "b", "children": [{"name": "c"}]}]})");
    useContent();
    engine.loadSceneNow("first");
    auto* s = engine.findObjectOfType<Sample>();
    // A dot steps into a record and brackets into an array. A reference reads back as the path of
    // its object.
    EXPECT_EQ(readFieldPath(registry, *s, "stats.XP"), 45);
    EXPECT_EQ(readFieldPath(registry, *s, "list[1]"), 5);
    EXPECT_EQ(readFieldPath(registry, *s, "other"), "b/c");
    // An index past the end and an unknown field both give null instead of an error.
    EXPECT_TRUE(readFieldPath(registry, *s, "list[7]").is_null());
    EXPECT_TRUE(readFieldPath(registry, *s, "nothing").is_null());
}

TEST_F(Content, TemplateInstancesAtTheRootLoadCheckAndUnloadOnce) {
    assets.write("resources/Thing.json", R"({"name": "Thing", "components": [{"type": "Text"}], "children": [{"name": "part"}]})");
    assets.write("scenes/first.json", R"({"objects": [{"template": "Thing", "position": [1, 0, 0]}, {"name": "after"}]})");
    // A good template copy comes before the broken object, so the failing load has something
    // already built to take down again.
    assets.write("scenes/second.json", R"({"objects": [{"template": "Thing"}, {"components": [{"type": "Nope"}]}]})");
    auto& content = useContent();
    Engine scratch;
    auto problems = content.checkAll(scratch);
    // One problem in total, so the template copy in the first scene passes the check and the fault
    // in the second is reported once.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("unknown component \"Nope\""), std::string::npos);
    EXPECT_EQ(scratch.objectCount(), 0u);
    EXPECT_NE(loadError("second"), "");
    EXPECT_EQ(engine.objectCount(), 0u);
    engine.loadSceneNow("first");
    // Thing, its child part, and after; a template copy counted twice would make this larger.
    EXPECT_EQ(engine.objectCount(), 3u);
    EXPECT_NEAR(engine.find("Thing")->transform().position().x, 1, 1e-5f);
}

namespace {

// Finds the first Sample in the scene as soon as it is created, as lazy singletons do.
struct Seeker : Component {
    // Filled in during awake, so it keeps what could be found at that moment, not what exists once
    // loading is over.
    Sample* seen = nullptr;
    void awake() override { seen = engine().findObjectOfType<Sample>(); }
};

}  // namespace

TEST_F(Content, EveryObjectOfASceneCanBeFoundFromTheFirstOnesCreation) {
    registry.add<Seeker>("Seeker");
    // The seeker is listed before the Sample it looks for, so the search succeeds only if the
    // later object is already there when the first one wakes.
    assets.write("scenes/first.json", R"({"objects": [{"name": "early", "components": [{"type": "Seeker"}]},
                                                     {"name": "late", "components": [{"type": "Sample"}]}]})");
    useContent();
    engine.loadSceneNow("first");
    EXPECT_EQ(engine.findObjectOfType<Seeker>()->seen, engine.findObjectOfType<Sample>());
}

namespace {

// No references are read here: a button's argument and show are plain values.
struct NoRefs : RefResolver {
    void resolve(const json&, std::function<void(GameObject*)>) override {}
    json write(const GameObject*) const override { return nullptr; }
};

}  // namespace

TEST(ButtonArgCodec, AnArgumentKeepsTheKindOfValueContentGaveIt) {
    struct Case {
        const char* text;
        ButtonArg want;
    };
    // 100 has to stay an integer and 1.5 a floating-point number, as they are different
    // alternatives of the variant and would compare unequal if one were stored as the other.
    const Case cases[] = {{"null", std::monostate{}}, {"true", true},          {"100", int64_t{100}},
                          {"1.5", 1.5},               {"\"Menu\"", std::string("Menu")}};
    NoRefs refs;
    for (const Case& c : cases) {
        // Starts with a value that no case expects, so the null case shows that decoding clears an
        // earlier argument.
        ButtonArg arg = std::string("before");
        decodeField(arg, json::parse(c.text), refs);
        EXPECT_EQ(arg, c.want) << c.text;
        // Encoding must give the original JSON back, so no kind of value is lost on the way.
        EXPECT_EQ(encodeField(arg, refs), json::parse(c.text)) << c.text;
    }
    ButtonArg arg;
    try {
        // The codec throws without a file or a place; the problem text alone is compared here.
        decodeField(arg, json::parse("[1]"), refs);
        ADD_FAILURE() << "an array is no argument";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.problem, "expected none, true, false, a number or a string, got an array");
    }
}
