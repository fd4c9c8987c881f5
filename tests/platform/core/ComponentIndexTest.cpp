/*
 * Builds small scenes and checks that looking up components by type finds them through base
 * classes and plain interfaces, in scene order. Each test adds components through the fixture,
 * queries, changes the scene and queries again, so a list made by an earlier query has to reflect
 * what happened since. Inactive, held and destroyed objects must drop out at once, and the first
 * two must come back when they count again.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace bl;

namespace {

constexpr float kFrame = 1.0f / 40;

struct Seen {
    // Makes Seen polymorphic, which the dynamic_cast in namesOf needs.
    virtual ~Seen() = default;
};
struct Animal : Component {};
struct Fox : Animal, Seen {};
struct Stone : Component, Seen {};
struct Late : Component {};

struct IndexByClass : testing::Test {
    Engine engine;

    template <class T> T& add(const std::string& name, GameObject* parent = nullptr) {
        return engine.createObject(name, parent).addComponent<T>();
    }
    template <class T> std::vector<std::string> namesOf() const {
        std::vector<std::string> out;
        // T may be an interface such as Seen that knows nothing of game objects, so the cast
        // crosses to the Component side of the same object. Its result is used unchecked: T must
        // be implemented by components alone.
        for (T* t : engine.findObjectsOfType<T>()) out.push_back(dynamic_cast<Component*>(t)->gameObject().name());
        return out;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(IndexByClass, FindsInSceneOrderThroughBaseClassesAndInterfaces) {
    GameObject& first = engine.createObject("first");
    add<Fox>("fox");
    add<Stone>("stone");
    add<Animal>("animal");
    EXPECT_EQ(namesOf<Animal>(), (Names{"fox", "animal"}));
    EXPECT_EQ(namesOf<Seen>(), (Names{"fox", "stone"}));
    // Added after the lists were made, to an object earlier in the scene: it comes first.
    Fox& early = first.addComponent<Fox>();
    EXPECT_EQ(namesOf<Animal>(), (Names{"first", "fox", "animal"}));
    EXPECT_EQ(engine.findObjectOfType<Seen>(), static_cast<Seen*>(&early));
    EXPECT_EQ(engine.findObjectOfType<Fox>(), &early);
    EXPECT_EQ(engine.findObjectOfType<Late>(), nullptr);
}

TEST_F(IndexByClass, SkipsInactiveHeldAndRemovedComponentsUntilTheyCount) {
    Animal& a = add<Animal>("a");
    GameObject& parent = engine.createObject("parent");
    add<Animal>("child", &parent);
    // Created between "child" and "c", so once released it has to appear between them, not at the
    // end.
    GameObject& held = engine.createHeldObject("held");
    held.addComponent<Animal>();
    Animal& c = add<Animal>("c");
    EXPECT_EQ(namesOf<Animal>(), (Names{"a", "child", "c"}));

    parent.setActive(false);
    // Removes just the component. No tick follows, so the next lookup must already leave it out.
    engine.destroy(a);
    EXPECT_EQ(namesOf<Animal>(), (Names{"c"})) << "a removed component and an inactive parent's child";
    engine.release(held);
    parent.setActive(true);
    EXPECT_EQ(namesOf<Animal>(), (Names{"child", "held", "c"}));

    // The child goes with its parent, though neither is named by component here.
    engine.destroy(parent);
    engine.destroy(c.gameObject());
    EXPECT_EQ(namesOf<Animal>(), (Names{"held"})) << "objects being removed, before the end of the frame";
    engine.tick(kFrame);
    EXPECT_EQ(namesOf<Animal>(), (Names{"held"}));
    EXPECT_EQ(engine.findObjectOfType<Animal>()->gameObject().name(), "held");
    engine.destroy(held);
    engine.tick(kFrame);
    EXPECT_EQ(engine.findObjectOfType<Animal>(), nullptr);
}

// Which lists a class belongs to is learnt from its components: a class with none left when a
// list is made, and one first seen after it, still join it.
TEST_F(IndexByClass, ClassesSeenBeforeOrAfterAListIsMadeJoinIt) {
    Stone& gone = add<Stone>("gone");
    EXPECT_EQ(namesOf<Stone>(), (Names{"gone"}));
    engine.destroy(gone.gameObject());
    engine.tick(kFrame);
    // First query for Seen, made when its one implementer so far has been destroyed.
    EXPECT_TRUE(namesOf<Seen>().empty());

    add<Stone>("stone");
    add<Late>("late");
    add<Fox>("fox");
    EXPECT_EQ(namesOf<Seen>(), (Names{"stone", "fox"}));
    EXPECT_EQ(namesOf<Late>(), (Names{"late"}));
    EXPECT_EQ(namesOf<Component>(), (Names{"stone", "late", "fox"}));
}

TEST_F(IndexByClass, EveryComponentOfAClassOnOneObjectIsFound) {
    GameObject& o = engine.createObject("herd");
    Animal& one = o.addComponent<Animal>();
    Fox& two = o.addComponent<Fox>();
    // Base and derived components on one object both match, in the order they were added.
    std::vector<Animal*> both = engine.findObjectsOfType<Animal>();
    EXPECT_EQ(both, (std::vector<Animal*>{&one, &two}));
    engine.destroy(one);
    engine.tick(kFrame);
    EXPECT_EQ(engine.findObjectOfType<Animal>(), &two);
}
