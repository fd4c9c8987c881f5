/*
 * Drives a bird's attacks, skills, eating, damage and skill cooldowns by calling its components
 * directly and stepping the scene in between. Contacts are handed to the sensors and to DamageCol
 * by hand, so these tests need no colliders. A test calls ready() first and then reads energy,
 * health, coins, sounds and button states; some of these change at the call, others only after a
 * further frame. Tests that loop over cases call clear() at the end of a pass, so that the next
 * ready() builds a new scene.
 */
#include "platform/ui/Button.h"
#include "player/BirdFixture.h"
#include "player/DamageCol.h"
#include "player/btnCd.h"

using namespace bl;
using namespace bl::test;

namespace {

// Records the mission events it hears.
struct EatListener {
    int calls = 0;
    // The expectations sit in the handler, so an event of another type or with a count other than
    // 1 fails the test that subscribed, even if the number of calls is right.
    bool Progress(TaskType type, int count) {
        EXPECT_EQ(type, TaskType::Eat);
        EXPECT_EQ(count, 1);
        ++calls;
        return true;
    }
};

struct PlayerCombat : BirdFixture {
    // The scene after its first frame, with the state left as Play but time read by hand.
    void ready() {
        build();
        frames(1);
    }
    // Reports a contact to the sensor as a stay, which fills its coltag and colobj. The returned
    // object lets a test move or destroy the thing while the sensor still remembers it.
    GameObject& remember(PlayerTriggerCollider& sensor, const std::string& tag) {
        GameObject& o = object("thing", tag);
        sensor.stayed(o);
        return o;
    }
};

TEST_F(PlayerCombat, APeckNeedsTheGroundAndCostsFiveEnergyDownToZero) {
    struct Case { bool flying; float energy; bool pecks; float after; };
    // A peck costs 5: 50 leaves 45, while 3 stops at 0 instead of going to -2. In flight nothing
    // is spent, no sound plays and no countdown starts.
    const Case cases[] = {{false, 50, true, 45}, {false, 3, true, 0}, {true, 50, false, 50}};
    for (const Case& c : cases) {
        ready();
        if (c.flying) pc->Fly();
        pc->energyCurrent = c.energy;
        // Only the difference is compared, so sounds counted in earlier passes of the loop cannot
        // disturb this one.
        int before = played("soundPlayerAttack");
        pc->PlayerAttack();
        EXPECT_EQ(played("soundPlayerAttack") - before, c.pecks ? 1 : 0) << c.energy;
        EXPECT_FLOAT_EQ(pc->energyCurrent, c.after) << c.energy;
        EXPECT_FLOAT_EQ(pc->attackfValue(), c.pecks ? 0.8f : 0) << c.energy;
        if (c.pecks) {
            EXPECT_EQ(pc->animstate, 4);
        }
        clear();
    }
}

TEST_F(PlayerCombat, AnAttackRunningBlocksEverythingButHealing) {
    ready();
    pc->PlayerAttack();
    float energy = pc->energyCurrent;
    // The first peck's countdown is still running, so this peck, the swipe and the meal must all
    // return without spending energy or playing a sound. The food button is shown first so that a
    // hidden button cannot be the reason why eating fails.
    pc->PlayerAttack();
    pc->SpellSwipe();
    btnFood->setActive(true);
    pc->PlayerFood();
    EXPECT_FLOAT_EQ(pc->energyCurrent, energy);
    EXPECT_FLOAT_EQ(pc->eatfValue(), 0);
    EXPECT_EQ(played("soundPlayerAttack"), 1);
    pc->SpellBeckAttack();
    EXPECT_EQ(played("soundPlayerAttack"), 1) << "the back attack also waits for the front attack";
    pc->SpellHeal();
    EXPECT_FLOAT_EQ(pc->energyCurrent, energy - 80) << "healing is always available";
    // 0.85 s outlasts the 0.8 s countdown of the front attack, which frees the back attack. Energy
    // is then set to 100 so that its cost of 25 reads as 75.
    seconds(0.85);
    EXPECT_FLOAT_EQ(pc->attackfValue(), 0);
    pc->energyCurrent = 100;
    pc->SpellBeckAttack();
    EXPECT_FLOAT_EQ(pc->attackfBackValue(), 0.8f);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 75);
    pc->PlayerAttack();
    EXPECT_FLOAT_EQ(pc->attackfValue(), 0.8f) << "a back attack blocks nothing";
}

TEST_F(PlayerCombat, SkillsNeedTheirEnergy) {
    struct Case { const char* skill; float energy; bool used; float after; };
    // Each skill is tried just below its price and exactly at it: 45 for the swipe, 25 for the
    // back attack, 80 for healing. The limit is inclusive, and a refused skill leaves the energy
    // untouched.
    const Case cases[] = {{"swipe", 44.9f, false, 44.9f}, {"swipe", 45, true, 0}, {"back", 24.9f, false, 24.9f},
                          {"back", 25, true, 0}, {"heal", 79.9f, false, 79.9f}, {"heal", 80, true, 0}};
    for (const Case& c : cases) {
        ready();
        pc->energyCurrent = c.energy;
        std::string s = c.skill;
        if (s == "swipe") pc->SpellSwipe();
        else if (s == "back") pc->SpellBeckAttack();
        else pc->SpellHeal();
        EXPECT_FLOAT_EQ(pc->energyCurrent, c.after) << c.skill << " " << c.energy;
        // Healing has no countdown to read, so the 0 given for it is only a filler and the check
        // below skips it.
        float countdown = s == "swipe" ? pc->attackfValue() : s == "back" ? pc->attackfBackValue() : 0;
        if (s != "heal") {
            EXPECT_EQ(countdown > 0, c.used) << c.skill << " " << c.energy;
        }
        clear();
    }
}

TEST_F(PlayerCombat, HealingAddsHalfTheMaximumUpToTheMaximum) {
    ready();
    // Half of the maximum is 50, so 90 would become 140 and is held at 100. The second round, from
    // 20 to 70, stays below the limit and shows the full amount.
    pc->healthCurrent = 90;
    pc->energyCurrent = 80;
    pc->SpellHeal();
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 0);
    pc->healthCurrent = 20;
    pc->energyCurrent = 90;
    pc->SpellHeal();
    EXPECT_FLOAT_EQ(pc->healthCurrent, 70);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 10);
    EXPECT_EQ(played("soundPlayerAttack"), 0);
}

TEST_F(PlayerCombat, AHitOnARememberedAnimalPunchesEvenWhenItIsGone) {
    ready();
    GameObject& bot = remember(*front, "Animal");
    // Destroying the animal empties the sensor's object reference but leaves its tag. The punch
    // must follow from the tag alone; code that used the object here would find null.
    engine.destroy(bot);
    frames(1);
    EXPECT_EQ(front->coltag, "Animal");
    EXPECT_EQ(front->colobj.get(), nullptr);
    pc->PlayerAttack();
    EXPECT_EQ(played("soundPunch"), 1);
    // The front attack has to run out first, because it would block the back attack.
    seconds(1);
    remember(*back, "Animal");
    pc->SpellBeckAttack();
    EXPECT_EQ(played("soundPunch"), 2) << "the back attack reads the back sensor";
    remember(*front, "food");
    seconds(1);
    pc->PlayerAttack();
    EXPECT_EQ(played("soundPunch"), 2) << "no punch without an animal in reach";
}

TEST_F(PlayerCombat, EatingBitesTheRememberedFoodOnceAPress) {
    ready();
    EatListener listener;
    // The listener is local to this test, so it has to be unsubscribed before it goes out of
    // scope; otherwise the event would keep a pointer to a dead object.
    PlayerController::EatMission(engine).subscribe(&listener, &EatListener::Progress);
    remember(*front, "food");
    frames(1);
    EXPECT_TRUE(btnFood->activeSelf());
    pc->energyCurrent = 50;
    pc->healthCurrent = 50;
    pc->foodCurrent = 50;
    // The press sets the eating pose and raises the mission event at once. The gains come with the
    // next frame: 2 food, 3 health, 3 energy and 10 coins.
    pc->PlayerFood();
    EXPECT_EQ(pc->animstate, 3);
    EXPECT_EQ(listener.calls, 1);
    frames(1);
    EXPECT_FLOAT_EQ(pc->foodCurrent, 52);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 53);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 53);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 10);
    EXPECT_EQ(pc->currentEat, 1);
    EXPECT_EQ(played("soundEat"), 1);
    // The bite also clears the sensor's memory. Without that, the same stay report could be eaten
    // again at the next press.
    EXPECT_EQ(front->coltag, "");
    EXPECT_EQ(front->colobj.get(), nullptr);
    EXPECT_FLOAT_EQ(pc->eatfValue(), 0);
    frames(1);
    EXPECT_FALSE(btnFood->activeSelf()) << "forgotten until the next stay report";
    pc->PlayerFood();
    EXPECT_EQ(listener.calls, 1) << "a hidden button does not eat";
    remember(*front, "food");
    frames(1);
    pc->PlayerFood();
    frames(1);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 20);
    PlayerController::EatMission(engine).unsubscribe(&listener, &EatListener::Progress);
}

TEST_F(PlayerCombat, NektarFeedsMoreButPaysNoCoins) {
    ready();
    remember(*front, "Nektar");
    frames(1);
    pc->foodCurrent = 10;
    pc->healthCurrent = 10;
    pc->energyCurrent = 10;
    pc->PlayerFood();
    frames(1);
    // From 10 each, nectar gives 15 food, 15 health and 6 energy, against 2, 3 and 3 for plain
    // food.
    EXPECT_FLOAT_EQ(pc->foodCurrent, 25);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 25);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 16);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0);
    EXPECT_EQ(pc->currentEat, 1);
}

TEST_F(PlayerCombat, AFlyingBirdCannotEatAndTheButtonKeepsItsVisibility) {
    ready();
    pc->Fly();
    remember(*front, "food");
    btnFood->setActive(true);
    pc->PlayerFood();
    // Two frames are enough for a bite on the ground to pay and clear the tag. In flight the tag
    // is still there afterwards, so the food was not used up.
    frames(2);
    EXPECT_TRUE(btnFood->activeSelf());
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0);
    EXPECT_EQ(front->coltag, "food");
}

TEST_F(PlayerCombat, HardHitsInFlightCostAShareOfHealth) {
    struct Case { bool flying; float runSpeed; const char* tag; float lost; };
    // A hit counts from a run speed of 4 upwards: 3.9 costs nothing and 4 costs 5 of the 100
    // health. The last two cases are fast enough but lack either flight or the tag.
    const Case cases[] = {{true, 3.9f, "CanDamage", 0}, {true, 4, "CanDamage", 5}, {false, 9, "CanDamage", 0},
                          {true, 9, "Untagged", 0}};
    for (const Case& c : cases) {
        ready();
        auto& damage = body->addComponent<DamageCol>();
        if (c.flying) pc->Fly();
        pc->runSpeed = c.runSpeed;
        damage.hit(object("rock", c.tag));
        EXPECT_FLOAT_EQ(100 - pc->healthCurrent, c.lost) << c.flying << " " << c.runSpeed << " " << c.tag;
        clear();
    }
}

TEST_F(PlayerCombat, CarsCostFiftyHealth) {
    ready();
    auto& damage = body->addComponent<DamageCol>();
    damage.touched(object("car", "Auto"));
    EXPECT_FLOAT_EQ(pc->healthCurrent, 50);
    // A touch is handled apart from a hit: here CanDamage costs nothing, so the health stays at
    // the 50 the car left.
    damage.touched(object("fence", "CanDamage"));
    EXPECT_FLOAT_EQ(pc->healthCurrent, 50);
}

// A skill button with its cooldown overlay as a child object. The cooldown sits on the child yet
// decides whether the parent button can be pressed. ready() has to come before make(), which adds
// to the running scene.
struct SkillButton : PlayerCombat {
    Button* button = nullptr;
    btnCd* cooldown = nullptr;
    Image* overlay = nullptr;
    void make(int energy) {
        GameObject& b = engine.createObject("btnSpellSwipe");
        button = &b.addComponent<Button>();
        GameObject& o = engine.createObject("cd", &b);
        overlay = &o.addComponent<Image>();
        cooldown = &o.addComponent<btnCd>();
        cooldown->energy = energy;
        frames(1);
    }
};

TEST_F(SkillButton, IsUsableOnlyWithItsEnergyOnceTheCooldownIsOver) {
    ready();
    make(25);
    pc->energyCurrent = 24.9f;
    frames(1);
    EXPECT_FALSE(button->interactable);
    pc->energyCurrent = 25;
    // Energy now suffices, so only the running cooldown can keep the button off. The 1.05 s below
    // outlast its one second.
    cooldown->SetTimer(1);
    frames(1);
    EXPECT_FALSE(button->interactable) << "the cooldown runs";
    seconds(1.05);
    EXPECT_TRUE(button->interactable);
}

TEST_F(SkillButton, ACooldownIsScaledAndItsOverlayEmptiesLinearly) {
    ready();
    make(0);
    // The multiplier must be set before SetTimer(), which applies it once to both values: 10 * 0.7
    // = 7.
    cooldown->CD_multiplier = 0.7f;
    overlay->setEnabled(false);
    cooldown->SetTimer(10);
    EXPECT_FLOAT_EQ(cooldown->timer, 7);
    EXPECT_FLOAT_EQ(cooldown->startTimer, 7);
    frames(1);
    EXPECT_TRUE(overlay->enabled());
    seconds(3.5);
    // Half of the 7 s has passed, plus the one frame run before it, so the fill is slightly under
    // 0.5; the tolerance covers that frame.
    EXPECT_NEAR(overlay->fillAmount, 0.5f, 0.01f);
    seconds(3.6);
    EXPECT_LE(overlay->fillAmount, 0.0f);
    EXPECT_TRUE(button->interactable);
}

TEST_F(SkillButton, ANeverSetCooldownShowsAnEmptyOverlay) {
    ready();
    make(0);
    EXPECT_FLOAT_EQ(overlay->fillAmount, 0);
}

}  // namespace

namespace {

TEST_F(PlayerCombat, TheEatButtonStaysWhileFoodIsInReachThoughTheSensorBlinks) {
    ready();
    GameObject& seed = remember(*front, "food");
    seed.transform().setPosition(front->transform().position() + Vec3{0, 0, 0.6f});
    frames(1);
    ASSERT_TRUE(btnFood->activeSelf());
    // The memory is wiped before each frame, so the button can stay visible only if the food's
    // distance is checked as well as the sensor.
    for (int i = 0; i < 5; ++i) {
        front->colobj = nullptr;  // what the sensor's pulse or a step out of its box does
        front->coltag.clear();
        frames(1);
        EXPECT_TRUE(btnFood->activeSelf()) << "frame " << i;
    }
    seed.transform().setPosition(front->transform().position() + Vec3{0, 0, 5});
    front->colobj = nullptr;
    front->coltag.clear();
    frames(1);
    EXPECT_FALSE(btnFood->activeSelf()) << "out of reach";
}

}  // namespace

namespace {

// Food that has left the sensor is in reach only while it is right in front of the bird: the
// sensor's memory stays cleared, and walking on past the food hides the eat button.
TEST_F(PlayerCombat, FoodThatLeftTheSensorCanBeEatenOnlyWhileItIsInReach) {
    struct Case {
        float distance;  // of the food from the sensor once it has left it
        bool shown;
    };
    // The reach ends somewhere between 1.2, where the food can still be eaten, and 1.5, where it
    // cannot.
    const Case cases[] = {{0.6f, true}, {1.2f, true}, {1.5f, false}, {2, false}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ready();
        GameObject& seed = remember(*front, "food");
        // The food starts at 0.6, within reach, so that the button is showing before the food
        // leaves; only then does the later distance decide whether it stays.
        seed.transform().setPosition(front->transform().position() + Vec3{0, 0, 0.6f});
        frames(1);
        ASSERT_TRUE(btnFood->activeSelf());
        front->left(seed);  // the report of the food leaving, as the sensor's pulse or a step gives it
        frames(1);
        seed.transform().setPosition(front->transform().position() + Vec3{0, 0, c.distance});
        frames(1);
        EXPECT_EQ(btnFood->activeSelf(), c.shown);
        EXPECT_EQ(front->coltag, "") << "the sensor does not remember food that left it";
        EXPECT_EQ(front->colobj.get(), nullptr);
        int coins = gm->playerInfo.xpCurrency;
        pc->PlayerFood();
        frames(2);
        EXPECT_EQ(gm->playerInfo.xpCurrency - coins, c.shown ? 10 : 0) << "a press bites only food in reach";
        clear();
    }
}

TEST_F(PlayerCombat, EatenFoodIsGoneAndPaysItsPickup) {
    struct Case { const char* tag; bool dew; bool nektar; int coins; };
    const Case cases[] = {{"food", true, false, 10}, {"Nektar", false, true, 0}};
    for (const Case& c : cases) {
        ready();
        // The coins of the case before come back: leaving the scene saved them.
        int before = gm->playerInfo.xpCurrency;
        int sounds = played("soundEat");
        // A Ref turns false once its object is destroyed, so it can be tested after the meal,
        // where a plain reference would dangle.
        Ref<GameObject> food = &remember(*front, c.tag);
        frames(1);
        ASSERT_TRUE(btnFood->activeSelf()) << c.tag;
        pc->PlayerFood();
        frames(1);
        EXPECT_EQ(gm->playerInfo.xpCurrency, before + c.coins) << c.tag;
        EXPECT_EQ(played("soundEat"), sounds + 1);
        frames(2);
        EXPECT_FALSE(food) << c.tag << ": removed after its bite";
        EXPECT_EQ(pc->isDew, c.dew);
        EXPECT_EQ(pc->isNektar, c.nektar);
        EXPECT_FALSE(pc->isNonFood);
        // One meal plays the sound twice: at the bite and again when the food is swallowed and
        // removed, within the two frames after it.
        EXPECT_EQ(played("soundEat"), sounds + 2) << "swallowed";
        EXPECT_FALSE(btnFood->activeSelf());
        for (int i = 0; i < 5; ++i) {
            pc->PlayerFood();
            frames(2);
        }
        EXPECT_EQ(gm->playerInfo.xpCurrency, before + c.coins) << "no more bites from food that is gone";
        clear();
    }
}

}  // namespace
