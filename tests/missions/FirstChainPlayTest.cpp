#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GameSetup.h"
#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "creatures/BotController.h"
#include "flow/GameManager.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "missions/Timer.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/terrain/Terrain.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "radar/TaskMarker.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;
constexpr float kDegrees = 57.2957795f;
constexpr double kLongest = 900;  // simulated seconds a session may take

// Degrees to turn right from `heading` to face `to`, in -180 to 180.
float turnTo(float heading, Vec3 to) {
    return std::fmod(std::atan2(to.x, to.z) * kDegrees - heading + 540.0f, 360.0f) - 180;
}

float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

float flatDistance(Vec3 a, Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }

// What a session went through, for the checks and for a reader when one fails.
struct Session {
    std::vector<std::string> tasks;   // each task as it became active
    std::vector<std::string> panels;  // each panel as its button closed it
    int countdownAtTotem = -1;        // seconds left when the totem was found
    float healthAtFight = 0, lowestInFight = 1e9f;
    int stings = 0, strikes = 0;  // health lost with a bee at the bird, or only the boss
    double seconds = 0;
    long long frames = 0;
    std::ostringstream log;     // taps, tasks and the bird every ten seconds
    std::ostringstream script;  // the hands as an input script
};

// A player of the game scene, who goes by what the screen shows: the task marker's target on
// the radar, the bees that come at the bird in the boss fight, the food in sight, cars on the
// road, the bird's height, and which buttons are up. It moves the bird only with the stick and
// taps only the buttons a player has, by their names, as an input script does.
class ChainPlayer {
public:
    explicit ChainPlayer(Engine& e) : engine(e) {}

    // One frame of a player's hands, then the frame.
    void play() {
        hands();
        float before = bird().healthCurrent;
        engine.tick(kFrame);
        s.seconds += kFrame;
        ++s.frames;
        note(before);
    }
    bool over() const {
        auto state = gm().gameState;
        return state == GameManager::GameState::Win || state == GameManager::GameState::Lose || s.seconds >= kLongest;
    }
    const Session& session() const { return s; }
    std::string task() const {
        MissionManager* m = MissionManager::Instance(engine);
        Task* task = m ? m->activeTask() : nullptr;
        return task ? task->name : "none";
    }

private:
    GameManager& gm() const { return *GameManager::Instance(engine); }
    PlayerController& bird() const { return *PlayerController::Instance(engine); }
    Transform& body() const { return engine.find("Player")->transform(); }
    BossFight* fight() const { return engine.findObjectOfType<BossFight>(); }
    bool flying() const { return bird().playerType == PlayerType::Bird; }
    float ground(Vec3 p) const {
        Terrain* terrain = engine.findObjectOfType<Terrain>();
        return terrain ? terrain->heightAt(p.x, p.z) : 0;
    }
    std::string at() const {
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(1);
        out << s.seconds << " s: ";
        return out.str();
    }

    // The first shown button of that name: the one a tap by name reaches.
    GameObject* button(const std::string& name) const {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name && o->isLive() && !o->isBeingRemoved() && o->activeInHierarchy())
                if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return o;
        return nullptr;
    }
    bool tap(const std::string& name) {
        bool done = clickButton(engine, name);
        if (done) {
            s.log << at() << "tap " << name << "\n";
            s.script << due() << " click " << name << "\n";
        }
        return done;
    }
    void stick(float x, float y) {
        axis("Horizontal", x, scripted[0]);
        axis("Vertical", y, scripted[1]);
    }
    void axis(const char* name, float value, float& last) {
        engine.system<Input>().setAxis(Input::Source::Script, name, value);
        if (value == last) return;
        last = value;
        s.script << due() << " axis " << name << " " << std::setprecision(9) << value << "\n";
    }
    // When a script's line is due to come in this frame: a little before it starts.
    std::string due() const {
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(4);
        out << std::max(0.0, engine.time().realtimeSinceStartup - 0.001);
        return out.str();
    }

    void note(float healthBefore) {
        std::string now = task();
        if (now != lastTask) {
            s.log << at() << "task " << now << "\n";
            if (now != "none") s.tasks.push_back(now);
            if (lastTask == "Find the totem in time")
                if (Transform* clock = engine.find("Canvas")->transform().find("screenGame/missionTimer"))
                    s.countdownAtTotem = clock->gameObject().getComponent<Timer>()->secondsLeft;
        }
        lastTask = now;
        if (static_cast<long long>(std::lround(s.seconds / kFrame)) % 400 == 0) status();
        if (!fight() || !engine.find("Player")) return;
        float health = bird().healthCurrent;
        if (s.healthAtFight == 0) s.healthAtFight = health;
        s.lowestInFight = std::min(s.lowestInFight, health);
        if (health >= healthBefore) return;
        if (nearestBee(3)) ++s.stings;
        else if (flatDistance(fight()->transform().position(), body().position()) < fight()->strikeReach) ++s.strikes;
    }
    void status() {
        if (!engine.find("Player")) return;
        Vec3 p = body().position();
        s.log << at() << (flying() ? "flies" : "walks") << " at " << std::lround(p.x) << ", " << std::lround(p.z)
              << ", " << std::lround(p.y - ground(p)) << " up; health " << bird().healthCurrent << ", food "
              << bird().foodCurrent << ", energy " << bird().energyCurrent << "\n";
    }

    void hands() {
        float height = body().position().y;
        climb = (height - lastHeight) / static_cast<float>(kFrame);
        lastHeight = height;
        if (gm().gameState != GameManager::GameState::Play) {
            stick(0, 0);
            closePanel();
            return;
        }
        GameObject* goal = choose();
        if (!goal) {
            wander();
            return;
        }
        Vec3 to = goal->transform().position();
        if (goal->compareTag("Target") && to.y - ground(to) > 2) flyThrough(to);
        else reach(*goal, to);
    }

    // Whatever panel holds the game, its button lets play go on.
    void closePanel() {
        for (const char* name : {"btnSaveTutor", "btnStatePlay"})
            if (GameObject* b = button(name)) {
                s.panels.push_back(b->transform().parent()->gameObject().name());
                tap(name);
                return;
            }
    }

    // The radar's task marker; but a hungry or hurt bird eats first unless the clock runs, and
    // in the boss fight the bees that come at it are fought first, and once the boss is down the
    // bees left.
    GameObject* choose() {
        GameObject* goal = engine.findObjectOfType<TaskMarker>()->target();
        const PlayerController& b = bird();
        if (b.foodCurrent < 10 || b.healthCurrent < 30) feeding = true;
        if (b.foodCurrent > 40 && b.healthCurrent > 50) feeding = false;
        if (feeding && task() != "Find the totem in time")
            if (GameObject* food = nearest({"food", "Nektar"}, 60)) return food;
        if (fight())
            if (GameObject* bee = nearestBee(goal ? 4.f : 1000.f)) return bee;
        return goal;
    }
    // The nearest object of one of `tags` within `within` metres, seen from above.
    GameObject* nearest(std::initializer_list<const char*> tags, float within) const {
        GameObject* best = nullptr;
        for (const char* tag : tags)
            for (GameObject* o : engine.findAllWithTag(tag)) {
                float d = flatDistance(o->transform().position(), body().position());
                if (d < within) {
                    within = d;
                    best = o;
                }
            }
        return best;
    }
    GameObject* nearestBee(float within) const {
        GameObject* best = nullptr;
        for (BotForBossController* bee : engine.findObjectsOfType<BotForBossController>()) {
            float d = distance(bee->transform().position(), body().position());
            if (!bee->dead() && d < within) {
                within = d;
                best = &bee->gameObject();
            }
        }
        return best;
    }
    // Right in front of the beak, where a peck lands: within the animal's own girth.
    bool atBeak(const GameObject& animal) const {
        float girth = 0;
        if (auto* c = animal.getComponent<CapsuleCollider>()) girth = c->radius * animal.transform().lossyScale().x;
        Vec3 beak = body().position() + body().forward() * 0.55f;
        return flatDistance(animal.transform().position(), beak) < 0.35f + girth;
    }

    // No marker: a wide circle on foot, where the dogs come to a walking bird.
    void wander() {
        if (flying()) land();
        else stick(0.15f, 1);
    }

    // Flies far, walks near, and eats or pecks what it came for.
    void reach(GameObject& goal, Vec3 to) {
        Vec3 off = to - body().position();
        float away = flatDistance(to, body().position());
        // A car on the road: up out of its way until it has passed.
        if (nearest({"car"}, 10)) dodging = true;
        else if (!nearest({"car"}, 16)) dodging = false;
        bool car = dodging;
        if ((away > 30 || car) && !flying()) {
            stick(0, 0);
            tap("btnFly");
            return;
        }
        if (flying()) {
            if (away < 12 && !car) land();
            else cruise(to, ground(body().position()) + 6);
            return;
        }
        float turn = turnTo(body().eulerAngles().y, off);
        stick(std::clamp(turn / 15, -1.f, 1.f), std::fabs(turn) < 35 ? 1.f : 0.f);
        if (button("btnFood")) tap("btnFood");
        if (goal.compareTag("Animal") && atBeak(goal) && s.seconds - lastPeck > 0.9)
            if (tap("btnAttack") || tap("btnPlayerAttack")) lastPeck = s.seconds;
    }

    // A flying bird steers to `to` and holds `height`.
    void cruise(Vec3 to, float height) {
        float turn = turnTo(body().eulerAngles().y, to - body().position());
        // Too near to turn onto it: straight on first, to come back round in line.
        if (flatDistance(to, body().position()) < 20 && std::fabs(turn) > 60) turn = 0;
        // Forward on the stick lifts the bird and tips its nose up, and a dive leaves it sinking
        // until the nose comes up, so the hand follows the climb it sees rather than the stick.
        float pitch = signedAngle(body().eulerAngles().x);  // positive: nose down
        float gap = height - body().position().y;
        held = std::clamp(held + gap * static_cast<float>(kFrame) * 0.02f, -0.3f, 0.3f);
        float y = 0.25f * (std::clamp(gap, -4.f, 4.f) - climb) + 0.03f * pitch + held;
        // Never so far back that the bird dives.
        stick(std::clamp(turn / 15, -1.f, 1.f), std::clamp(y, -0.19f, 1.f));
    }

    void flyThrough(Vec3 ring) {
        if (flying()) {
            cruise(ring, ring.y);
            return;
        }
        stick(0, 0);
        tap("btnFly");
    }

    // Down with a tap where the HUD offers one, else a dive onto the ground.
    void land() {
        if (tap("btnGrnd") || tap("btnDown")) return;
        stick(0, signedAngle(body().eulerAngles().x) < 30 ? -1.f : 0.f);
    }

    Engine& engine;
    Session s;
    std::string lastTask;
    double lastPeck = -10;
    float lastHeight = 0, climb = 0;  // the bird's height a frame ago, and how fast it climbs
    float held = 0;                   // how much stick the climb has needed lately
    bool feeding = false;             // off to eat until the bars are up again
    bool dodging = false;             // up in the air until a car has passed
    float scripted[2] = {0, 0};       // the axes as the script last set them
};

// The game scene from a fresh save, as a player starts it.
struct FreshGame {
    Runner runner;
    Engine engine;

    explicit FreshGame(uint64_t seed) {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.random().setSeed(seed);
        engine.loadSceneNow("game");
    }
    // Plays until the win or lose screen, or until the player gives up.
    const Session& play(ChainPlayer& player) {
        while (!player.over()) player.play();
        return player.session();
    }
};

constexpr uint64_t kSeed = 7;

TEST(FirstChainPlay, APlayerOnTheStickAndButtonsPlaysEveryTaskKindInOrderToTheWin) {
    FreshGame game(kSeed);
    ChainPlayer player(game.engine);
    const Session& s = game.play(player);
    GameManager* gm = GameManager::Instance(game.engine);
    const std::string story = s.log.str();

    const std::vector<std::string> tasks = {"Find the three gems", "Eat seeds or flowers", "Defeat a dog",
                                            "Fly through the rings", "Find the totem in time"};
    EXPECT_EQ(s.tasks, tasks) << story;
    const std::vector<std::string> panels = {"screenTutor", "tutorEat",    "tutorAttack",
                                             "TutorJoystick", "tutorGetBoss", "tutorBoss"};
    EXPECT_EQ(s.panels, panels) << "each panel is closed by its own button\n" << story;
    EXPECT_GT(s.countdownAtTotem, 0) << "the totem is found in time\n" << story;
    EXPECT_GT(s.stings, 0) << "the bees sting\n" << story;
    EXPECT_GT(s.strikes, 0) << "the boss strikes\n" << story;
    EXPECT_LT(s.lowestInFight, s.healthAtFight) << story;
    ASSERT_EQ(gm->gameState, GameManager::GameState::Win) << "stuck at " << player.task() << "\n" << story;
    EXPECT_TRUE(gm->screenWin->activeSelf());
    EXPECT_TRUE(game.engine.find("PigeonZilla")) << "the fight the timed find released";
}

// The session's hands as an input script, played by the command line's headless run from a fresh
// save with the same seed: the same frames, so the same win with the bird where it was.
TEST(FirstChainPlay, TheSessionAsAnInputScriptWinsTheSameHeadlessRun) {
    FreshGame game(kSeed);
    ChainPlayer player(game.engine);
    const Session& s = game.play(player);
    ASSERT_EQ(GameManager::Instance(game.engine)->gameState, GameManager::GameState::Win);
    bl::test::TempDir temp("bl-chain");
    const std::filesystem::path& dir = temp.path();
    std::ofstream(dir / "hands.input") << s.script.str();
    Runner runner;
    registerGame(runner);
    int code = runner.main({"--headless", "--scene", "game", "--seed", std::to_string(kSeed), "--frames",
                            std::to_string(s.frames), "--input", (dir / "hands.input").string(), "--save-dir",
                            (dir / "save").string(), "--report", (dir / "report.json").string()},
                           nullptr, BIRDLANDS_SOURCE_ASSETS);
    ASSERT_EQ(code, 0);
    std::ifstream in(dir / "report.json");
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(report["state"], "Win");
    Vec3 at = game.engine.find("Player")->transform().position();
    EXPECT_FLOAT_EQ(report["player"]["position"][0].get<float>(), at.x);
    EXPECT_FLOAT_EQ(report["player"]["position"][2].get<float>(), at.z);
    EXPECT_FLOAT_EQ(report["player"]["health"].get<float>(), PlayerController::Instance(game.engine)->healthCurrent);
    EXPECT_EQ(report["progress"]["coins"], GameManager::Instance(game.engine)->playerInfo.xpCurrency);
}

// The dog mission's dog runs off now and then; a bird on foot, the stick held forward, still
// catches up with it.
TEST(FirstChainPlay, ADogRunningOffIsCaughtByABirdOnFoot) {
    FreshGame game(kSeed);
    Engine& engine = game.engine;
    engine.tick(kFrame);
    ASSERT_TRUE(clickButton(engine, "btnSaveTutor"));
    Transform& bird = engine.find("Player")->transform();
    GameObject* dog = engine.instantiate("Bots/Dog", bird.position() + Vec3{0, 0, 4});
    ASSERT_TRUE(dog);
    auto* bot = dog->getComponent<BotController>();
    bot->state = BotController::ARUN;
    engine.system<Input>().setAxis(Input::Source::Script, "Vertical", 1);
    double caught = -1;
    for (int f = 0; f < 30 * 40 && caught < 0; ++f) {
        engine.tick(kFrame);
        if (flatDistance(dog->transform().position(), bird.position()) < 1.2f) caught = f * kFrame;
    }
    EXPECT_GE(caught, 0) << "the dog is " << flatDistance(dog->transform().position(), bird.position()) << " m ahead";
}

}  // namespace
