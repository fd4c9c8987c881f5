/*
 * Drives the herd sensor with scripted animals and checks recruiting, breeding and the rebuilding
 * of a saved herd. A test builds the scene with buildHerd, sets the counters in progress(), places
 * animals, and uses meet and leave to bring them in and out of the sensor's reach. GetOverHere
 * stands for the tap on either button: what the sensor holds, a candidate or a lover, decides
 * between a recruit and a birth. Counters are set after buildHerd, but a saved herd has to be in
 * saved() before it, since the build reads it back.
 */
#include <climits>
#include <vector>

#include "herd/HerdFixture.h"
#include "herd/HintPanel.h"

using namespace bl;
using namespace bl::test;

namespace {

// Three names over one fixture, so each group can be run alone by a test filter. They add nothing
// of their own; shared set-up belongs in HerdFixture.
struct Recruiting : HerdFixture {};
struct Breeding : HerdFixture {};
struct HerdRebuild : HerdFixture {};

// --- recruiting ----------------------------------------------------------------------------------

TEST_F(Recruiting, AHerdPointShowsTheButtonAndATapMakesTheAnimalAnAllyAtOnce) {
    buildHerd();
    progress().allyAmount = 1;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);
    EXPECT_TRUE(btnGetAlly->activeSelf());
    EXPECT_EQ(sensor->candidate(), &horse.gameObject());

    // No frame runs between the tap and the checks, so a recruit that put off any of this work to
    // a later frame would fail here.
    sensor->GetOverHere();
    EXPECT_TRUE(horse.isAlly);
    EXPECT_TRUE(horse.gameObject().compareTag("ally"));
    EXPECT_TRUE(triggerOn(horse));
    EXPECT_FALSE(btnGetAlly->activeSelf());
    // A recruit turns a herd point into a child point: allyAmount goes from 1 to 0 and childAmount
    // from 0 to 1.
    EXPECT_EQ(progress().allyAmount, 0);
    EXPECT_EQ(progress().childAmount, 1);
    EXPECT_EQ(progress().MyAlly, 1);
    EXPECT_EQ(pc->currentHorse, 1);
    EXPECT_EQ(logged("Child1"), 1);
    // The saved values must already agree with the counters when the tap returns, with no separate
    // save call.
    EXPECT_EQ(saved().getInt("MyAlly"), 1);
    EXPECT_EQ(saved().getInt("allyAmount"), 0);
    EXPECT_EQ(saved().getInt("childAmount"), 1);
}

TEST_F(Recruiting, CountersAtTheTopOfTheIntRangeStayThereInsteadOfWrapping) {
    buildHerd();
    progress().allyAmount = 1;
    // A recruit adds one to both counters, and adding one to INT_MAX overflows a signed int, which
    // is undefined. Both must stay at the limit, in memory and in the save.
    progress().MyAlly = INT_MAX;
    progress().childAmount = INT_MAX;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);
    sensor->GetOverHere();
    EXPECT_TRUE(horse.isAlly);
    EXPECT_EQ(progress().MyAlly, INT_MAX);
    EXPECT_EQ(progress().childAmount, INT_MAX);
    EXPECT_EQ(saved().getInt("childAmount"), INT_MAX);
}

TEST_F(Recruiting, TheSensorIsOffForAMomentAfterARecruitThenOnAgain) {
    buildHerd();
    progress().allyAmount = 1;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);
    sensor->GetOverHere();
    EXPECT_FALSE(triggerOn(*sensor));
    // Still off at 0.25 s and on again by 0.35 s: the two checks hold the length of the pause
    // between those times.
    seconds(0.25);
    EXPECT_FALSE(triggerOn(*sensor));
    seconds(0.1);
    EXPECT_TRUE(triggerOn(*sensor));
}

TEST_F(Recruiting, ASecondTapDoesNotRecruitTheSameAnimalTwice) {
    buildHerd();
    // Two points, so the second tap could be paid for. With one, an empty count would stop it and
    // the test would not show that the animal itself is refused.
    progress().allyAmount = 2;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);
    sensor->GetOverHere();
    sensor->GetOverHere();
    EXPECT_EQ(progress().MyAlly, 1);
    EXPECT_EQ(progress().allyAmount, 1);
}

TEST_F(Recruiting, ACandidateRemovedBeforeTheTapRecruitsNothing) {
    buildHerd();
    progress().allyAmount = 1;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);
    engine.destroy(horse.gameObject());
    // The frame completes the removal before the tap, so the sensor has to cope with a candidate
    // that no longer exists, and must not spend the point on it.
    frames(1);
    sensor->GetOverHere();
    EXPECT_EQ(progress().MyAlly, 0);
    EXPECT_EQ(progress().allyAmount, 1);
    EXPECT_EQ(logged("Child1"), 0);
}

TEST_F(Recruiting, LeavingTheSensorHidesBothButtonsAndForgetsTheCandidate) {
    buildHerd();
    progress().allyAmount = 1;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);
    leave(horse);
    EXPECT_FALSE(btnGetAlly->activeSelf());
    EXPECT_FALSE(btnGetChild->activeSelf());
    EXPECT_EQ(sensor->candidate(), nullptr);
}

TEST_F(Recruiting, AnotherAnimalLeavingKeepsTheCandidatesButton) {
    buildHerd();
    progress().allyAmount = 1;
    allyScript& horse = animal("Horse", {0, 0, 3});
    allyScript& passer = animal("Passer", {0, 0, -3});
    // The horse is met last and takes the passer's place as candidate. The passer's leaving must
    // then be compared with the animal held, or it would hide the horse's button.
    meet(passer);
    meet(horse);
    leave(passer);
    EXPECT_TRUE(btnGetAlly->activeSelf());
    EXPECT_EQ(sensor->candidate(), &horse.gameObject());
}

TEST_F(Recruiting, WithoutAHerdPointTheHintFollowsTheLevelAndACanvasIsShown) {
    struct Case { int level; bool hint; };
    // Levels 5, 15, 25, 30 and 35 give no hint although the levels tested next to them do. 49
    // still gives one, while 50 and 80 do not.
    const Case cases[] = {{1, true},  {4, true},  {5, false}, {6, true},  {14, true}, {15, false},
                          {16, true}, {25, false}, {26, true}, {30, false}, {31, true}, {35, false},
                          {36, true}, {49, true},  {50, false}, {80, false}};
    for (const Case& c : cases) EXPECT_EQ(neutralToAlly::hintAtLevel(c.level), c.hint) << c.level;

    buildHerd();
    progress().allyAmount = 0;
    progress().PLEVEL = 5;
    hint->text = "before";
    allyScript& horse = animal("Horse", {0, 0, 3});
    // Counts the shown canvas copies that stand at the root. The exact name with "(Clone)" leaves
    // the template out.
    auto copies = [&] {
        int n = 0;
        for (GameObject* o : engine.allObjects())
            if (o->name() == "allyConvas(Clone)" && o->activeInHierarchy() && !o->transform().parent()) ++n;
        return n;
    };
    meet(horse);
    // Level 5 is one of the levels without a hint, so the label keeps its old text; the same
    // meeting at level 6 writes it.
    EXPECT_EQ(hint->text, "before");
    EXPECT_TRUE(btnGetAlly->activeSelf()) << "RECRUIT shows, to say why when pressed";
    progress().PLEVEL = 6;
    meet(horse);
    EXPECT_EQ(hint->text, "Increase your herd points to recruit new bear");
    EXPECT_EQ(copies(), 0) << "meeting an animal opens no panel by itself";
    sensor->GetOverHere();
    EXPECT_FALSE(horse.isAlly);
    EXPECT_EQ(copies(), 1) << "the press opens it";
}

// The canvas copy has no parent, so it shows also when what holds the template is hidden.
TEST_F(Recruiting, TheHintCanvasIsCopiedWithNoParentWhateverHoldsItsTemplate) {
    for (bool holderShown : {true, false}) {
        SCOPED_TRACE(holderShown ? "the holder shown" : "the holder hidden");
        buildHerd();
        GameObject& holder = object("HerdHud");
        canvasTemplate->transform().setParent(&holder.transform());
        // A child of a hidden object is hidden too, so a copy made under the template's own parent
        // would not show in the second turn.
        holder.setActive(holderShown);
        progress().allyAmount = 0;
        allyScript& horse = animal("Horse", {0, 0, 3});
        meet(horse);
        sensor->GetOverHere();  // RECRUIT pressed with no herd point
        GameObject* copy = engine.find("allyConvas(Clone)");
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform().parent(), nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        // The next turn looks the copy up by name, so one left from this turn could be found in
        // its place.
        clear();
    }
}

TEST_F(Recruiting, TheHintCanvasAndTheHintTextGoAwayByThemselves) {
    buildHerd();
    GameObject& panel = object("panel");
    panel.addComponent<HintPanel>().seconds = 1;
    // The handle reads as null once the panel is removed, where a plain reference would be left
    // dangling.
    Ref<GameObject> handle = &panel;
    seconds(0.9);
    EXPECT_TRUE(handle.get());
    seconds(0.2);
    EXPECT_FALSE(handle.get());

    GameObject& overPause = object("panel");
    overPause.addComponent<HintPanel>().seconds = 4;
    handle = &overPause;
    // Only 0.5 s of the 4 s have passed, so when the panel goes below, its own wait cannot be the
    // cause.
    seconds(0.5);
    engine.setTimeScale(0);  // the pause screen, or the shop, opens
    engine.tick(1.0 / 40);
    engine.tick(1.0 / 40);
    EXPECT_FALSE(handle.get()) << "a hint panel does not lie over a screen that holds the game";
    // The label's wait below is measured in game time, so the clock has to run again first.
    engine.setTimeScale(1);

    Text& label = object("label").addComponent<Text>();
    auto& clearing = label.gameObject().addComponent<HintPanel>();
    clearing.seconds = 1;
    // With clearText the wait ends by emptying the label and not by removing its object, which is
    // why label can still be read at the end.
    clearing.clearText = true;
    label.text = "first";
    seconds(0.6);
    label.text = "second";
    // By now 1.2 s have passed since "first" but only 0.6 s since "second", so the text stays.
    // Another 0.5 s makes 1.1 s, past the 1 s wait.
    seconds(0.6);
    EXPECT_EQ(label.text, "second") << "a new text starts the wait again";
    seconds(0.5);
    EXPECT_EQ(label.text, "");
}

// --- breeding ------------------------------------------------------------------------------------

TEST_F(Breeding, TheChildButtonWaitsForTheCooldownThatIsNeverReset) {
    buildHerd([&] { sensor->times = 1; });
    progress().allyAmount = 1;
    allyScript& horse = animal("Horse", {0, 0, 3});
    meet(horse);  // a recruit was met: the cooldown runs from now
    sensor->GetOverHere();
    // The horse is an ally by now, so this meeting offers it as a mate; only the cooldown keeps
    // the button hidden.
    meet(horse);
    EXPECT_FALSE(btnGetChild->activeSelf()) << "cooldown still running";
    leave(horse);
    seconds(1.1);
    meet(horse);
    EXPECT_TRUE(btnGetChild->activeSelf());
    EXPECT_LT(sensor->times, 0);
    // The countdown has no floor and is not set back, so once it has run out the button needs no
    // further wait.
    float before = sensor->times;
    seconds(1);
    EXPECT_LT(sensor->times, before) << "it keeps counting below zero";
}

TEST_F(Breeding, WithNoCooldownTheChildButtonShowsBeforeAnyRecruit) {
    buildHerd([&] { sensor->times = 0; });
    allyScript& mare = animal("Mare", {0, 0, 3}, true);
    meet(mare);
    EXPECT_TRUE(btnGetChild->activeSelf());
    // The flag marks an animal that has already bred. The cooldown is zero here too, so the flag
    // alone keeps the button hidden and lover() null.
    allyScript& bred = animal("Bred", {0, 0, 3}, true, [](allyScript& a) { a.iFuckedWithYou = true; });
    leave(mare);
    meet(bred);
    EXPECT_FALSE(btnGetChild->activeSelf());
    EXPECT_EQ(sensor->lover(), nullptr);
}

TEST_F(Breeding, ABirthMakesAYoungAllyBesideTheLoverWithTheFade) {
    buildHerd([&] { sensor->times = 0; });
    progress().childAmount = 1;
    allyScript& mare = animal("Mare", {4, 0, 1}, true);
    mare.transform().setEulerAngles({0, 90, 0});
    meet(mare);
    // No neutral candidate is held, so the same call that recruits makes a birth here. It spends
    // the child point, and the logged 1 is the count before spending.
    sensor->GetOverHere();
    EXPECT_EQ(logged("####Chilllld  1"), 2);
    EXPECT_EQ(logged("FUCK"), 1);
    EXPECT_TRUE(mare.iFuckedWithYou);
    EXPECT_EQ(progress().childAmount, 0);
    EXPECT_EQ(progress().MyChildren, 1);
    EXPECT_EQ(pc->currentChild, 1);
    EXPECT_EQ(saved().getInt("MyChildren"), 1);
    EXPECT_TRUE(birthFade->getComponent<Image>()->enabled());
    EXPECT_TRUE(birthFade->on);
    EXPECT_FALSE(triggerOn(*sensor));

    GameObject* foal = engine.find("hChild(Clone)");
    ASSERT_NE(foal, nullptr);
    // A frame passes before the young's own state is read, so the checks below describe it once it
    // is running in the scene.
    frames(1);
    auto* young = foal->getComponent<allyScript>();
    ASSERT_NE(young, nullptr);
    EXPECT_TRUE(young->iAmYourChild);
    EXPECT_TRUE(young->isAlly);
    // The young is born with the flag set, so the sensor will not offer it as a mate.
    EXPECT_TRUE(young->iFuckedWithYou);
    EXPECT_TRUE(foal->compareTag("ally"));
    EXPECT_TRUE(triggerOn(*young));
    EXPECT_FLOAT_EQ(foal->transform().localScale().x, 0.6f);
    // The mare stands at x 4, z 1 and the young starts at x 6, z 3: two units away on each axis,
    // so the two do not overlap at one point.
    EXPECT_NEAR(young->startPosition().x, 6, 1e-3);
    EXPECT_NEAR(young->startPosition().z, 3, 1e-3);
    auto* capsule = foal->getComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius, 1.4f);
    seconds(2.1);
    EXPECT_FALSE(birthFade->getComponent<Image>()->enabled());
}

TEST_F(Breeding, ABirthWithoutAChildPointOnlyWritesTheTwoLines) {
    buildHerd([&] { sensor->times = 0; });
    allyScript& mare = animal("Mare", {0, 0, 3}, true);
    meet(mare);
    sensor->GetOverHere();
    // The two lines with a count of 0 show that the tap reached the breeding step and stopped
    // there for want of a child point.
    EXPECT_EQ(logged("####Chilllld  0"), 2);
    EXPECT_EQ(logged("FUCK"), 0);
    EXPECT_FALSE(mare.iFuckedWithYou);
    EXPECT_EQ(engine.find("hChild(Clone)"), nullptr);
}

TEST_F(Breeding, AHeldNeutralCandidateBlocksBreeding) {
    buildHerd([&] { sensor->times = 0; });
    // With a child point here and a herd point added later, either action could be paid for, so
    // the result depends only on which animal the sensor holds.
    progress().childAmount = 1;
    allyScript& mare = animal("Mare", {0, 0, 3}, true);
    allyScript& stranger = animal("Stranger", {0, 0, -3});
    meet(mare);
    progress().allyAmount = 0;
    meet(stranger);  // no herd point: the stranger is not held
    EXPECT_EQ(sensor->lover(), &mare.gameObject());
    progress().allyAmount = 1;
    meet(stranger);  // held now, and the lover forgotten
    sensor->GetOverHere();
    EXPECT_EQ(progress().MyChildren, 0);
    EXPECT_TRUE(stranger.isAlly);
}

// --- rebuilding the saved herd -------------------------------------------------------------------

TEST_F(HerdRebuild, TheSavedCountsRebuildWhatTheSceneCanHold) {
    // The first three numbers set up a case, the rest are expected. Allies are made from the
    // scene's neutrals, so 5 saved with 2 neutrals gives 2. The young are created anew, so 2 come
    // back even with no neutrals. Any saved young also marks the allies as bred, and a negative
    // count gives none.
    struct Case { int myAlly, myChildren, neutrals; int allies, young; bool bred; };
    // No more than ten young come back: each needs one of the herd skill's ten points.
    const Case cases[] = {{0, 0, 3, 0, 0, false}, {2, 1, 3, 2, 1, true}, {2, 0, 3, 2, 0, false},
                          {5, 0, 2, 2, 0, false}, {0, 2, 0, 0, 2, false}, {0, 10, 0, 0, 10, false},
                          {0, 11, 0, 0, 10, false}, {0, INT_MAX, 0, 0, 10, false}, {0, -5, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MyAlly " << c.myAlly << " MyChildren " << c.myChildren);
        // Wipes what the turn before left in the save, so each case starts from its own two
        // counts.
        saved().deleteAll();
        saved().setInt("MyAlly", c.myAlly);
        saved().setInt("MyChildren", c.myChildren);
        buildHerd([&] {
            for (int i = 0; i < c.neutrals; ++i) {
                // The object is held until its tag, place, collider and script are set, so the
                // script does not start on a half-made animal.
                GameObject& o = engine.createHeldObject("Horse" + std::to_string(i));
                o.setTag("neutral");
                o.transform().setPosition({float(i) * 10, 0, 40});
                // The collider starts switched off, so the trigger check further down shows that
                // the rebuild switched it on.
                o.addComponent<SphereCollider>().setEnabled(false);
                o.addComponent<allyScript>();
                engine.release(o);
            }
        });
        frames(1);
        int allies = 0, young = 0;
        std::vector<Vec3> youngPlaces;
        for (GameObject* o : engine.findAllWithTag("ally")) {
            auto* a = o->getComponent<allyScript>();
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isAlly);
            EXPECT_TRUE(triggerOn(*a));
            float away = (o->transform().position() - herdStart->transform().position()).length();
            // The allies at the start point, the young round it, each in a place of its own.
            EXPECT_NEAR(away, a->iAmYourChild ? 3 : 0, 0.5);
            if (a->iAmYourChild) {
                // Ten young spread evenly on a circle of radius 3 stand 2 × 3 × sin 18°, about
                // 1.85, apart. The limit of 1.5 allows that and still catches two in one place.
                for (Vec3 other : youngPlaces) EXPECT_GT((o->transform().position() - other).length(), 1.5f);
                youngPlaces.push_back(o->transform().position());
                ++young;
                EXPECT_TRUE(a->iFuckedWithYou);
                EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.6f);
            } else {
                ++allies;
                EXPECT_EQ(a->iFuckedWithYou, c.bred);
            }
        }
        EXPECT_EQ(allies, c.allies);
        EXPECT_EQ(young, c.young);
        // Rebuilt allies are the scene's own neutrals with a new tag, not copies: 3 neutrals and 2
        // saved allies leave 1 neutral.
        EXPECT_EQ(static_cast<int>(engine.findAllWithTag("neutral").size()), c.neutrals - c.allies);
        clear();
    }
}

TEST_F(HerdRebuild, WhenTheBirdDiesTheAlliesReturnToTheStartPoint) {
    buildHerd();
    allyScript& mare = animal("Mare", {5, 0, 5}, true);
    allyScript& stranger = animal("Stranger", {-5, 0, 5});
    frames(1);
    pc->healthCurrent = 0;
    // One frame at zero health must be enough to notice the death. Health is then restored, which
    // must not call off the return.
    frames(1);
    pc->healthCurrent = 50;
    seconds(1.2);
    // Still away after 1.2 s and back by 1.4 s, so the return comes after a delay between the two.
    EXPECT_GT((at(mare) - herdStart->transform().position()).length(), 1);
    seconds(0.2);
    EXPECT_NEAR((at(mare) - herdStart->transform().position()).length(), 0, 0.5);
    // The neutral stranger is not part of the herd and must stay where it was.
    EXPECT_NEAR(at(stranger).x, -5, 0.5);
}

}  // namespace
