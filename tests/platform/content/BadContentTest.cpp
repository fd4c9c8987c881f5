// Broken content is refused with a content error naming the file and the place, the same way
// by a run and by the content check, and nothing of it is left in the scene.
#include "platform/content/ContentFixture.h"
#include "platform/terrain/Terrain.h"

#include <cmath>
#include <limits>

using namespace bl;
using namespace bl::test;

namespace {

// Builds an object with a chain of children, one per level. nested(2) gives {"name": "deep",
// "children": [{"name": "deep", "children": [{"name": "deep"}]}]}: the first loop opens the
// levels, the second closes them, and the last brace closes the outermost object.
std::string nested(int levels) {
    std::string s = R"({"name": "deep")";
    for (int i = 0; i < levels; ++i) s += R"(, "children": [{"name": "deep")";
    for (int i = 0; i < levels; ++i) s += "}]";
    return s + "}";
}

using BadContent = ContentFixture;

// Every case goes through two separate paths, loading the scene and running the content check, and
// the same message parts must turn up in both.
TEST_F(BadContent, EachFaultIsAContentErrorInARunAndInTheCheck) {
    struct Case {
        const char* what;
        std::string scene;                                       // scenes/bad.json
        std::vector<std::pair<std::string, std::string>> files;  // further files
        std::vector<std::string> expect;                         // parts of the message
    };
    // Stops inside the Terrain component, so a case adds one field and then closes the component,
    // the object and the scene.
    const std::string kTerrain = R"({"objects": [{"name": "Ground", "components": [{"type": "Terrain", )";
    // Wraps one track in a scene where it is track 0 of clip 0, which is the place that kKeys
    // spells out.
    auto clip = [](const std::string& track) {
        return R"({"objects": [{"name": "bird", "components": [{"type": "Animation", "clips": [{"name": "Fly", "tracks": [)" +
               track + "]}]}]}]}";
    };
    // A speaker, a button with one action, and an animated bird.
    auto button = [](const std::string& action) {
        // The button is the second of three objects, hence /objects/1 in kAction. The speaker
        // carries only an AudioSource and the bird only an Animation, so a case can pick a target
        // that lacks the called class.
        return R"({"objects": [{"name": "speaker", "components": [{"type": "AudioSource"}]},
          {"name": "btnGo", "components": [{"type": "Button", "onClick": [)" + action + R"(]}]},
          {"name": "bird", "components": [{"type": "Animation", "clips": [{"name": "Fly"}]}]}]})";
    };
    // The slash path ends at the component's field; places deeper in its value follow as "[0]:
    // tracks: [0]: ".
    const std::string kKeys = "/objects/0/components/0/clips: [0]: tracks: [0]: ";
    // Faults in a call are named by a slash path that goes on into the action, unlike a wrong
    // "show", whose path stops at onClick and continues with "[0]: show:".
    const std::string kAction = "bad.json: /objects/1/components/0/onClick/0/";
    // Numbers fail at different stages. 1e999 is beyond a double, so the JSON parser refuses it,
    // at column 41 where the number begins. 1e300 fits a double but not a float, so the field
    // refuses it. 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits.
    const Case cases[] = {
        {"templates that include each other",
         R"({"objects": [{"template": "A"}]})",
         {{"resources/A.json", R"({"name": "a", "children": [{"template": "B"}]})"},
          {"resources/B.json", R"({"name": "b", "children": [{"template": "A"}]})"}},
         {"A.json", "B.json", "templates include each other"}},
        {"a template that includes itself",
         R"({"objects": [{"template": "Self"}]})",
         {{"resources/Self.json", R"({"template": "Self"})"}},
         {"Self.json: /template: templates include each other"}},
        {"nesting beyond the limit", R"({"objects": [)" + nested(300) + "]}", {}, {"nest more than 256 levels"}},
        {"a name that is not text", R"({"objects": [{"name": 5}]})", {}, {"/objects/0/name: expected a string"}},
        {"a number beyond range", R"({"objects": [{"name": "x", "position": [1e999, 0, 0]}]})", {}, {"bad JSON", "line 1, column 41"}},
        {"objects that are not an array", R"({"objects": {"name": "x"}})", {}, {"/objects: expected an array"}},
        {"a scene that is an array", R"([{"name": "x"}])", {}, {"a scene is an object"}},
        {"an unknown key of a scene", R"({"objects": [], "objcts": []})", {}, {"/objcts: unknown key"}},
        {"a layer beyond an int", R"({"objects": [{"name": "x", "layer": 4294967297}]})", {}, {"/objects/0/layer: expected an integer from"}},
        {"a float beyond a float", R"({"objects": [{"name": "x", "position": [1e300, 0, 0]}]})", {}, {"/objects/0/position: the number"}},
        {"a terrain too fine to hold", kTerrain + R"("resolution": 100000}]}]})", {}, {"/objects/0/components/0/resolution: expected a number from 2 to 4097"}},
        {"a terrain of no size", kTerrain + R"("size": 0}]}]})", {}, {"/objects/0/components/0/size: expected a number from 1"}},
        {"an animation key of no numbers", clip(R"({"path": "", "position": [[]]})"), {},
         {kKeys + "position: [0]: expected an array of 4 values, got 0"}},
        {"an empty key before a whole one", clip(R"({"path": "", "position": [[], [1, 0, 1, 0]]})"), {},
         {kKeys + "position: [0]: expected an array of 4"}},
        {"a key of a time and one number", clip(R"({"path": "", "rotation": [[0, 1, 0, 1], [1, 2]]})"), {},
         {kKeys + "rotation: [1]: expected an array of 4 values, got 2"}},
        {"a key of five numbers", clip(R"({"path": "", "scale": [[0, 1, 1, 1, 1]]})"), {},
         {kKeys + "scale: [0]: expected an array of 4 values, got 5"}},
        {"a button calling a class that does not exist", button(R"({"target": "speaker", "call": "AudioSourc.Play"})"), {},
         {kAction + "call: no component class \"AudioSourc\""}},
        {"a button calling a method that does not exist", button(R"({"target": "speaker", "call": "AudioSource.Plya"})"), {},
         {kAction + "call: \"AudioSource\" has no method \"Plya\""}},
        {"a button's argument of the wrong type", button(R"({"target": "bird", "call": "Animation.Play", "arg": 5})"),
         {}, {kAction + "arg: argument of Play: expected a string, got an integer"}},
        {"a button's argument missing", button(R"({"target": "bird", "call": "Animation.Play"})"), {},
         {kAction + "arg: argument of Play: expected a string, got null"}},
        {"a button's argument to a method that takes none", button(R"({"target": "speaker", "call": "AudioSource.Stop", "arg": 1})"),
         {}, {kAction + "arg: Stop takes no argument, got 1"}},
        {"a button calling a class its target does not carry", button(R"({"target": "speaker", "call": "Animation.Play", "arg": "Fly"})"),
         {}, {kAction + "target: object \"speaker\" has no component \"Animation\""}},
        {"a button's call with no target", button(R"({"target": null, "call": "AudioSource.Play"})"), {},
         {kAction + "target: an action needs a target object"}},
        {"a button's show that is not true or false", button(R"({"target": "speaker", "show": 1})"), {},
         {"bad.json: /objects/1/components/0/onClick: [0]: show: expected true, false or null, got an integer"}},
        {"a template's actions overridden with a broken call",
         R"({"objects": [{"name": "speaker", "components": [{"type": "AudioSource"}]},
            {"template": "Btn", "overrides": {"Button": {"onClick": [{"target": "speaker", "call": "AudioSource.Play"},
                                                                      {"target": "speaker", "call": "AudioSource.Paly"}]}}}]})",
         {{"resources/Btn.json", R"({"name": "btn", "children": [{"name": "glow"}],
            "components": [{"type": "Button", "onClick": [{"target": "glow", "show": true}, {"target": "glow", "show": false}]}]})"}},
         {"bad.json: /objects/1/overrides/Button/onClick/1/call: \"AudioSource\" has no method \"Paly\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the templates of one case cannot be found by the next.
        TempDir dir;
        dir.write("scenes/bad.json", c.scene);
        for (const auto& [file, text] : c.files) dir.write(file, text);
        Engine run;
        run.setContent(std::make_unique<JsonContent>(dir.path(), registry));
        // Stays empty when the scene loads without an error, and then the searches below fail and
        // report it.
        std::string error;
        try {
            run.loadSceneNow("bad");
        } catch (const ContentError& e) {
            error = e.what();
        }
        for (const std::string& part : c.expect) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_NE(error.find(".json: "), std::string::npos) << "names the file: " << error;
        // Some faults lie in a later object or a nested template, so objects built before the
        // fault was met must be gone as well.
        EXPECT_EQ(run.objectCount(), 0u) << "nothing half-built stays";

        // The check gets its own content and engine, so nothing that the failed load left behind
        // can affect it.
        JsonContent content(dir.path(), registry);
        Engine scratch;
        auto problems = content.checkAll(scratch);
        // The check returns a list of problems instead of throwing, so they are joined before the
        // expected parts are searched for.
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        for (const std::string& part : c.expect) EXPECT_NE(all.find(part), std::string::npos) << "--check: " << all;
        EXPECT_EQ(scratch.objectCount(), 0u);
    }
}

TEST_F(BadContent, ASceneThatIsAFolderIsRefusedByTheRunAndTheCheck) {
    // The folder bears the scene's file name, so the path exists and a test for existence alone
    // would let it through.
    std::filesystem::create_directories(assets.path() / "scenes/bad.json");
    auto& content = useContent();
    EXPECT_NE(loadError("bad").find("bad.json: not a file"), std::string::npos);
    Engine scratch;
    auto problems = content.checkAll(scratch);
    // Exactly one problem: the folder must not be reported a second time, for example as bad JSON.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not a file"), std::string::npos);
}

TEST_F(BadContent, ATerrainAnswersPointsOffItsGridAndNotANumber) {
    GameObject& g = engine.createObject("Ground");
    auto& t = g.addComponent<Terrain>();
    // The ground is centred on its object, so a size of 10 puts its edge at 5, the point that the
    // last check compares with.
    t.size = 10;
    t.resolution = 5;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so it can slip through a clamp, and 1e30 is far beyond
    // an int, so it cannot be turned into a grid index before it is limited. Only a finite height
    // is asked for here, not a certain one.
    for (Vec2 p : {Vec2{nan, 0}, Vec2{0, nan}, Vec2{inf, -inf}, Vec2{1e30f, 3}, Vec2{-8000, -376}})
        EXPECT_TRUE(std::isfinite(t.heightAt(p.x, p.y))) << p.x << ", " << p.y;
    EXPECT_EQ(t.heightAt(1e30f, 0), t.heightAt(5, 0)) << "off the grid: the height at its edge";
}

}  // namespace
