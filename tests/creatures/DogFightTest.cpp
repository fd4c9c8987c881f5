#include <cmath>

#include "creatures/BotFixture.h"
#include "platform/physics/SphereCollider.h"

using namespace bl;
using namespace bl::test;

namespace {

using B = BotController;

struct DogFight : BotFixture {
    GameObject* attackButton = nullptr;

    void ready() {
        buildWorld();
        attackButton = &engine.createHeldObject("btnAttack", screenGame);
        front->btnAttack = attackButton;
        frames(1);
    }
    // A dog with its enemy mark, which the bird's near sensor has heard come in.
    B& dog(Vec3 at) {
        B& d = bot("Dog", at);
        GameObject& mark = engine.createHeldObject("EnemyMark", &d.gameObject());
        mark.setTag("Enemy");
        auto& c = mark.addComponent<SphereCollider>();
        c.isTrigger = true;
        engine.release(mark);
        nearEnemy->onTriggerEnter(c);
        return d;
    }
    float birdYaw() const { return body->transform().eulerAngles().y; }
};

float yawGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

// ATTACK shows exactly when a peck lands: the dog within 2.5 m across the ground, whatever its
// side, and the bird turns to it as it pecks.
TEST_F(DogFight, APeckHitsTheDogThatAttackShowsForAndTurnsTheBirdToIt) {
    struct Case {
        Vec3 at;
        bool hits;
        float facing;  // the bird's heading after the peck
    };
    const Case cases[] = {
        {{0, 0, 1.5f}, true, 0},    {{2, 0, 0}, true, 90},      {{0, 0, -2.4f}, true, 180},
        {{-1.7f, 0, -1.7f}, true, -135}, {{0, 0, 2.7f}, false, 0}, {{1, 3, 0}, false, 0},
    };
    for (const Case& c : cases) {
        ready();
        B& d = dog(c.at);
        frames(1);
        EXPECT_EQ(attackButton->activeSelf(), c.hits) << c.at.x << "," << c.at.y << "," << c.at.z;
        pc->PlayerAttack();
        EXPECT_FLOAT_EQ(d.healthCurrent, c.hits ? 40 : 50) << c.at.x << "," << c.at.z;
        EXPECT_LT(yawGap(birdYaw(), c.facing), 0.01f) << c.at.x << "," << c.at.z;
        clear();
    }
}

// A calm dog that notices the bird comes up and waits within a peck's reach without biting;
// another animal goes its own way.
TEST_F(DogFight, ACalmDogComesUpToTheBirdAndWaitsUnbitten) {
    struct Case { const char* kind; bool comes; };
    const Case cases[] = {{"Dog", true}, {"BotFox", false}};
    for (const Case& c : cases) {
        ready();
        B& d = bot(c.kind, {4, 0, 6}, {}, "Animal", 90);
        seconds(8);
        float away = distance(d.transform().position(), bird());
        if (c.comes) {
            EXPECT_LT(away, CheckNearEnemyCollider::kStrikeReach) << c.kind;
            EXPECT_GT(away, 1) << c.kind;
        } else {
            EXPECT_GT(away, 5) << c.kind;
        }
        EXPECT_FLOAT_EQ(pc->healthCurrent, 100) << c.kind;
        seconds(20);
        EXPECT_GT(distance(d.transform().position(), bird()), 5) << c.kind << ": left alone, it goes its own way";
        clear();
    }
}

TEST_F(DogFight, TheKickTurnsTheBirdsBackToTheDog) {
    ready();
    pc->energyCurrent = 100;
    B& d = dog({2, 0, 0});
    frames(1);
    pc->SpellBeckAttack();
    EXPECT_FLOAT_EQ(d.healthCurrent, 30) << "twice the damage";
    EXPECT_LT(yawGap(birdYaw(), -90), 0.01f);
}

TEST_F(DogFight, ADeadDogShowsNoAttack) {
    ready();
    B& d = dog({0, 0, 1.5f});
    d.healthCurrent = 0;
    frames(1);
    EXPECT_FALSE(attackButton->activeSelf());
}

// A bird that pecks whenever ATTACK shows beats a dog in well under a minute, and the hurt dog
// bites back meanwhile.
TEST_F(DogFight, PeckingWheneverAttackShowsWinsAndTheDogBitesBack) {
    ready();
    B& d = dog({0, 0, 2.2f});
    d.healthMax = 90;
    d.healthCurrent = 90;
    double start = engine.time().time;
    while (!d.isded && engine.time().time - start < 60) {
        if (attackButton->activeSelf()) pc->PlayerAttack();
        pc->energyCurrent = 100;
        frames(1);
    }
    EXPECT_TRUE(d.isded);
    EXPECT_LT(engine.time().time - start, 20);
    EXPECT_LT(pc->healthCurrent, 100) << "the dog bit back";
    EXPECT_GT(pc->healthCurrent, 50);
}

}  // namespace
