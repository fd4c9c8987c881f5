/*
 * Loads animal, person and food templates from the game's own assets into the bird's scene and
 * checks that they are complete: parts, colliders, clips, health bar and settings. The fixture
 * registers the component types and then gives the engine a JSON content source, so instantiating
 * by name reads the real asset files. Each test calls buildWorld first, so the bird and the sound
 * objects exist before a template comes in. Several tests then run frames to see how copies, foods
 * and dying animals behave over time.
 */
#include "app/GameSetup.h"
#include "creatures/BotFixture.h"
#include "creatures/BotHealthBar.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace bl;
using namespace bl::test;

namespace {

using B = BotController;

// The game's own bot templates, copied into the bird's scene.
struct BotTemplates : BotFixture {
    Runner runner;
    BotTemplates() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
    }
};

// Every track of the clip moves a part of the model, and its keys change something.
void expectMovingClip(const GameObject& bot, const AnimationClip& clip) {
    // A fatal assertion ends only this helper, so the calling test goes on with its next clip. One
    // key that differs from the first of its list is enough for the whole clip; a track of
    // constant keys passes if another one moves.
    ASSERT_FALSE(clip.tracks.empty()) << clip.name;
    bool moves = false;
    for (const AnimationTrack& t : clip.tracks) {
        EXPECT_TRUE(t.path.empty() || bot.transform().find(t.path)) << clip.name << ": no part " << t.path;
        for (const auto* keys : {&t.position, &t.rotation, &t.scale})
            for (const auto& k : *keys)
                if (!keys->empty() && k != keys->front()) moves = true;
    }
    EXPECT_TRUE(moves) << clip.name << " stands still";
}

TEST_F(BotTemplates, EachKindLooksMovesAndFeelsLikeAnAnimal) {
    struct Case { const char* name; BotKind kind; std::vector<std::string> clips; };
    const Case cases[] = {
        {"BotRat", B::RAT, {"walk", "death"}},
        {"BotRabbit", B::RABBIT, {"run", "hop", "death"}},
        {"BotAlcatraz", B::ALCATRAZ, {"walk", "death"}},
        {"BotStag", B::STAG, {"run", "walk", "hornAttack2", "death"}},
        {"BotMagpie", B::MAGPIE, {"walk", "death"}},
        {"BotRaven", B::RAVEN, {"walk", "death"}},
        {"BotFox", B::FOX, {"run", "walk", "bite", "death"}},
        {"BotBoar", B::BOAR, {"run", "walk", "attack1", "death"}},
        {"botHuman", B::HUMAN, {"walk", "death"}},
        {"botMan", B::HUMAN, {"walk", "death"}},
        {"Dog", B::DOG, {"run", "walk", "attack", "death"}},
    };
    buildWorld();
    for (const Case& c : cases) {
        GameObject* o = engine.instantiate(std::string("Bots/") + c.name, {0, 0, 30});
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(o->tag(), "Animal") << c.name;
        auto* b = o->getComponent<B>();
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->botType, c.kind) << c.name;
        EXPECT_TRUE(b->head) << c.name;
        EXPECT_GT(b->healthMax, 0) << c.name;
        EXPECT_GT(b->distToFollow, b->distToAttack) << c.name;
        auto* body = o->getComponent<Rigidbody>();
        ASSERT_TRUE(body) << c.name;
        // Only the turn about the vertical axis stays free, so physics cannot tip the animal over
        // but its heading can still change.
        EXPECT_TRUE(body->freezeRotationX && body->freezeRotationZ && !body->freezeRotationY) << c.name;
        auto* solid = o->getComponent<CapsuleCollider>();
        ASSERT_TRUE(solid) << c.name;
        EXPECT_FALSE(solid->isTrigger);
        // A centre at half the height puts the capsule's lower end at the object's origin: a
        // height of 1.2 needs a centre at 0.6.
        EXPECT_NEAR(solid->center.y, solid->height / 2, 1e-3) << c.name << " stands on its feet";
        auto* bar = o->getComponentInChildren<BotHealthBar>();
        ASSERT_TRUE(bar) << c.name;
        EXPECT_TRUE(bar->barIndicatorTransform && bar->barBackTransform) << c.name;
        auto* anim = o->getComponent<Animation>();
        ASSERT_TRUE(anim) << c.name;
        for (const std::string& name : c.clips) {
            const AnimationClip* clip = anim->clip(name);
            ASSERT_TRUE(clip) << c.name << " has no clip " << name;
            expectMovingClip(*o, *clip);
        }
        // A kind may have no clip for a state, and clipFor then gives an empty name; a name it
        // does give must exist in the template.
        for (BotState s : {B::ARUN, B::AWALK, B::AATTACK}) {
            std::string clip = B::clipFor(c.kind, s);
            EXPECT_TRUE(clip.empty() || anim->clip(clip)) << c.name << " " << static_cast<int>(s);
        }
        // No frame has run since instantiate, so the clip must have been started while the object
        // was being created.
        EXPECT_FALSE(anim->current().empty()) << c.name << " moves from the start";
        engine.destroy(*o);
    }
}

TEST_F(BotTemplates, ACopyOfALiveAnimalIsAWholeAnimalOfItsOwn) {
    buildWorld();
    GameObject* o = engine.instantiate("Bots/BotStag", {0, 0, 30});
    ASSERT_TRUE(o);
    // The original lives for a second first, so the copy is taken from a running animal and not
    // from a fresh template.
    seconds(1);
    GameObject* copy = nullptr;
    ASSERT_NO_THROW(copy = engine.instantiate(*o, {10, 0, 30}, {}));
    ASSERT_TRUE(copy);
    auto* b = copy->getComponent<B>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->botType, B::STAG);
    ASSERT_TRUE(b->head);
    // Both animals are roots. A head reference carried over unchanged would lead to the original's
    // root, so comparing roots shows that it was redirected into the copy; the bar's transform is
    // checked the same way.
    EXPECT_EQ(&b->head->transform().root(), &copy->transform()) << "the copy's head is its own";
    auto* bar = copy->getComponentInChildren<BotHealthBar>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(&bar->barIndicatorTransform->root(), &copy->transform());
    Vec3 at = copy->transform().position();
    seconds(2);
    EXPECT_FALSE(copy->getComponent<Animation>()->current().empty()) << "the copy animates";
    EXPECT_GT(distance(copy->transform().position(), at), 0.1f) << "the copy walks";
    EXPECT_FALSE(b->isded);
}

TEST_F(BotTemplates, OnlyTheDogCarriesTheEnemyMarkThatShowsTheAttackButton) {
    buildWorld();
    for (const char* name : {"Dog", "BotFox", "BotRat"}) {
        GameObject* o = engine.instantiate(std::string("Bots/") + name, {0, 0, 30});
        ASSERT_TRUE(o);
        Transform* mark = o->transform().find("EnemyMark");
        // The comparison fails both for a dog without the mark and for another animal that has
        // one.
        EXPECT_EQ(mark != nullptr, std::string(name) == "Dog") << name;
        if (mark) {
            EXPECT_EQ(mark->gameObject().tag(), "Enemy");
            auto* sphere = mark->gameObject().getComponent<SphereCollider>();
            ASSERT_TRUE(sphere);
            EXPECT_TRUE(sphere->isTrigger);
        }
    }
}

TEST_F(BotTemplates, TheFoodsOnlyWatchTheirDistance) {
    buildWorld();
    for (const char* name : {"Berries", "Mushrooms"}) {
        GameObject* o = engine.instantiate(std::string("Bots/") + name, {0, 0, 3});
        ASSERT_TRUE(o) << name;
        EXPECT_EQ(o->tag(), "food");
        auto* b = o->getComponent<B>();
        ASSERT_TRUE(b);
        // The reference turns false once the object is destroyed, which the plain pointer could
        // not show.
        Ref<GameObject> held = o;
        Vec3 at = o->transform().position();
        seconds(2);
        EXPECT_EQ(o->transform().position(), at) << name;
        EXPECT_FALSE(b->isded) << name << " does not die of zero health";
        placeBird({0, 0, 100});
        frames(2);
        EXPECT_FALSE(held) << name << " goes once the bird is far";
        // The bird returns before the next food is made; left at 100 it would be 97 units away,
        // and that food would go during its two seconds of standing still.
        placeBird({});
    }
}

}  // namespace

namespace {

TEST_F(BotTemplates, EveryKindLiesDownWithItsDeathClipInsteadOfWalkingOnTheSpot) {
    buildWorld();
    for (const char* name : {"BotRat", "BotRabbit", "BotAlcatraz", "BotStag", "BotMagpie", "BotRaven", "BotFox",
                             "BotBoar", "Dog", "botHuman", "botMan"}) {
        SCOPED_TRACE(name);
        GameObject* o = engine.instantiate(std::string("Bots/") + name, {0, 0, 30});
        ASSERT_NE(o, nullptr);
        auto* clips = o->getComponent<Animation>();
        ASSERT_NE(clips, nullptr);
        const AnimationClip* death = clips->clip("death");
        ASSERT_NE(death, nullptr);
        EXPECT_FALSE(death->loop);
        // One frame passes with the animal alive, so the death clip has to replace a clip that is
        // already playing. The two frames after the health drops give the bot time to notice and
        // switch.
        frames(1);
        o->getComponent<B>()->healthCurrent = 0;
        frames(2);
        EXPECT_EQ(clips->current(), "death");
        engine.destroy(*o);
        frames(1);
    }
}

}  // namespace
