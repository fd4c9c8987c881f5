#pragma once
// The player's bird: its vitals, experience and death, walking and flight, animation, attacks,
// skills and feeding, and the HUD bars that show them. It sits on the "GameManager" object; the
// bird's body is the separate object `player`.

#include <string>
#include <vector>

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "flow/PlayerVitals.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "player/BodyGuard.h"
#include "player/PlayerType.h"
#include "player/TaskType.h"

namespace bl {

class Animation;
class Button;
class GameManager;
class Image;
class PlayerTriggerCollider;
class Rigidbody;
class Text;
class TrailRenderer;
class fadeStats;

class PlayerController : public Component, public PlayerVitals {
public:
    // A mission's progress handler: (kind of progress, count) -> accepted.
    using MethodEat = bool(TaskType progressType, int count);
    // Raised with (Eat, 1) when an eat action starts.
    static inline const ClassEvent<TaskType, int> EatMission;

    // --- vitals and their display ------------------------------------------------------------
    float healthMax = 0, energyMax = 0, foodMax = 0;
    float healthCurrent = 0, energyCurrent = 0, foodCurrent = 0;
    Ref<Image> barHealth, barEnergy, barFood;
    Ref<Text> counterLEVEL;
    Ref<fadeStats> inHp, inFd;
    Ref<Text> textTotem;  // the continue label of the lose screen
    Ref<Text> textLoseTitle;  // the lose screen's title, which names how the bird was lost
    int scoresTotem = 0;
    Ref<GameObject> FadeDeath;  // revival overlay with a FadeRed and an image
    Ref<Image> FaderImage;

    // --- links and body ----------------------------------------------------------------------
    Ref<GameObject> player;  // the bird's body
    Ref<Transform> stPos;
    Ref<Animation> anim;
    Ref<Transform> trForward;  // flattened for one frame each second
    Ref<PlayerTriggerCollider> PTC, PTCBack;

    // --- movement ----------------------------------------------------------------------------
    PlayerType playerType = PlayerType::Ground;
    bool isGround = false;
    float runSpeed = 0;
    float runSpeed_multiplier = 1;
    float energyForMove = 0;
    float speedFocus = 0, turnSpeed = 0, attackSpeed = 0;
    bool isTurbo = false;
    float timeTurbo = 0;
    float timeTurboMax = 0;
    Ref<GameObject> TurboBottom, btnFly, btnTurbo, btnDown, btnFood;
    int animstate = 0;
    bool inair = false;
    // A bird that lands by choice comes down at most this fast and stays down.
    float landingSpeed = 18;
    // The world's edge, this far inside the terrain's, and its ceiling above the terrain's base.
    float worldEdgeMargin = 8;
    float flightCeiling = 160;

    // --- attack and feeding ------------------------------------------------------------------
    int Damage = 0;
    int defaultDamage = 0;
    float dmg_multiplier = 1;
    float speedTimer = 0;  // damage boost left
    bool isAttack = false;  // a bot is biting
    bool isNonFood = true;
    bool isNektar = false, isDew = false;

    // --- counters raised by other components -------------------------------------------------
    int currentWofs = 0, currentFox = 0, currentStag = 0, currentHorse = 0, currentChild = 0;
    int currentHair = 0, currentColor = 0, currentEat = 0, currentLevel = 0, currentBear = 0;

    // --- carried for the scene ---------------------------------------------------------------
    std::vector<Ref<GameObject>> animals;
    Ref<GameObject> textLoading, btnGRND, btnAttack, textDeath, NoEnoughMoneyPanel, LosePanel;
    float runSpeed_multiplierBefore = 0, jumpSpeed = 0;
    Ref<Transform> trCenter, trJump;
    int scoresToNewLife = 0, countAds = 0;
    Ref<Image> barFat;
    bool isFly = false;
    float jumptimer = 0;
    Ref<fadeStats> ibEn, inWt;
    Ref<Button> btnHeal, btnSwipe, btnBeckAttack;
    float timeLeft = 20;
    float timeLeftt = 0;
    std::vector<std::string> stayAnims;
    float LoadTime = 1;
    bool isStartAds = false;
    float adsTimer = 0;

    template <class T> static void describe(T& t) {
        using P = PlayerController;
        t.field("healthMax", &P::healthMax).field("energyMax", &P::energyMax).field("foodMax", &P::foodMax)
            .field("healthCurrent", &P::healthCurrent).field("energyCurrent", &P::energyCurrent)
            .field("foodCurrent", &P::foodCurrent)
            .field("barHealth", &P::barHealth).field("barEnergy", &P::barEnergy).field("barFood", &P::barFood)
            .field("counterLEVEL", &P::counterLEVEL).field("inHp", &P::inHp).field("inFd", &P::inFd)
            .field("textTotem", &P::textTotem).field("textLoseTitle", &P::textLoseTitle).field("scoresTotem", &P::scoresTotem)
            .field("FadeDeath", &P::FadeDeath).field("FaderImage", &P::FaderImage)
            .field("player", &P::player).field("stPos", &P::stPos).field("anim", &P::anim)
            .field("trForward", &P::trForward).field("PTC", &P::PTC).field("PTCBack", &P::PTCBack)
            .field("playerType", &P::playerType).field("isGround", &P::isGround).field("runSpeed", &P::runSpeed)
            .field("runSpeed_multiplier", &P::runSpeed_multiplier).field("energyForMove", &P::energyForMove)
            .field("speedFocus", &P::speedFocus).field("turnSpeed", &P::turnSpeed)
            .field("attackSpeed", &P::attackSpeed).field("isTurbo", &P::isTurbo).field("timeTurbo", &P::timeTurbo)
            .field("timeTurboMax", &P::timeTurboMax).field("TurboBottom", &P::TurboBottom)
            .field("btnFly", &P::btnFly).field("btnTurbo", &P::btnTurbo).field("btnDown", &P::btnDown)
            .field("btnFood", &P::btnFood).field("animstate", &P::animstate).field("inair", &P::inair)
            .field("landingSpeed", &P::landingSpeed).field("worldEdgeMargin", &P::worldEdgeMargin)
            .field("flightCeiling", &P::flightCeiling)
            .field("Damage", &P::Damage).field("defaultDamage", &P::defaultDamage)
            .field("dmg_multiplier", &P::dmg_multiplier).field("speedTimer", &P::speedTimer)
            .field("isAttack", &P::isAttack).field("isNonFood", &P::isNonFood).field("isNektar", &P::isNektar)
            .field("isDew", &P::isDew)
            .field("currentWofs", &P::currentWofs).field("currentFox", &P::currentFox)
            .field("currentStag", &P::currentStag).field("currentHorse", &P::currentHorse)
            .field("currentChild", &P::currentChild).field("currentHair", &P::currentHair)
            .field("currentColor", &P::currentColor).field("currentEat", &P::currentEat)
            .field("currentLevel", &P::currentLevel).field("currentBear", &P::currentBear)
            .field("animals", &P::animals).field("textLoading", &P::textLoading).field("btnGRND", &P::btnGRND)
            .field("btnAttack", &P::btnAttack).field("textDeath", &P::textDeath)
            .field("NoEnoughMoneyPanel", &P::NoEnoughMoneyPanel).field("LosePanel", &P::LosePanel)
            .field("runSpeed_multiplierBefore", &P::runSpeed_multiplierBefore).field("jumpSpeed", &P::jumpSpeed)
            .field("trCenter", &P::trCenter).field("trJump", &P::trJump)
            .field("scoresToNewLife", &P::scoresToNewLife).field("countAds", &P::countAds)
            .field("barFat", &P::barFat).field("isFly", &P::isFly).field("jumptimer", &P::jumptimer)
            .field("ibEn", &P::ibEn).field("inWt", &P::inWt).field("btnHeal", &P::btnHeal)
            .field("btnSwipe", &P::btnSwipe).field("btnBeckAttack", &P::btnBeckAttack)
            .field("timeLeft", &P::timeLeft).field("timeLeftt", &P::timeLeftt).field("stayAnims", &P::stayAnims)
            .field("LoadTime", &P::LoadTime).field("isStartAds", &P::isStartAds).field("adsTimer", &P::adsTimer)
            .template property<float>("eatf", [](const P& p) { return p.eatf; })
            .template property<float>("attackf", [](const P& p) { return p.attackf; })
            .template property<float>("attackfBack", [](const P& p) { return p.attackfBack; })
            .template property<float>("tenergy", [](const P& p) { return p.tenergy; })
            .template property<float>("XPforRun", [](const P& p) { return p.XPforRun; })
            .template property<float>("maxspeed", [](const P& p) { return p.maxspeed; })
            .template property<float>("rotz", [](const P& p) { return p.rotz; })
            .template property<bool>("oneDeath", [](const P& p) { return p.oneDeath; })
            .template property<int>("hpCheck", [](const P& p) { return p.hpCheck; })
            .template property<bool>("landing", [](const P& p) { return p.landing_; })
            .method("UpdateStatsNow", &P::UpdateStatsNow).method("NewLife", &P::NewLife)
            .method("WINWIN", &P::WINWIN).method("AddGold", &P::AddGold).method("SetPLEVEL", &P::SetPLEVEL)
            .method("SoundPlay", &P::SoundPlay).method("Fly", &P::Fly).method("Ground", &P::Ground)
            .method("PlayerTurbo", &P::PlayerTurbo).method("PlayerAttack", &P::PlayerAttack)
            .method("SpellSwipe", &P::SpellSwipe).method("SpellBeckAttack", &P::SpellBeckAttack)
            .method("SpellHeal", &P::SpellHeal).method("PlayerFood", &P::PlayerFood);
    }

    // The cached controller, else the one in the scene, else a new object carrying a new one.
    static PlayerController* Instance(Engine& engine);

    // Refreshes the sensor pulse, the food count and the level label at once, for buttons.
    void UpdateStatsNow();
    // Revival from the lose screen: refills the vitals, shows the game screen and plays on.
    void NewLife();
    // The win trigger: plays "soundWin", hides the game menu and wins the level.
    void WINWIN();
    // The gold button: pays for the dew (50) or nectar (75) found and hides the button.
    void AddGold();
    // The player level kept in the game state's progress, 0 without a game state.
    int GetPLEVEL() const;
    void SetPLEVEL(int x);
    // Plays the audio source of the object named `s`.
    void SoundPlay(std::string s);

    // The fly button: the bird takes off, with the turbo button in place of the fly button.
    void Fly();
    // The land button: the bird comes down, level, and walks once it touches the ground.
    void Ground();
    // The turbo button: in flight, with 15 energy or more, spends 10 on a timed burst of speed.
    void PlayerTurbo();
    // Turns the bird by the joystick; called each physics step in play.
    void RotatePlayer();
    // Moves the bird along its heading, walking or flying; called each physics step in play.
    void MovePlayer();
    // Runs down the eat and attack timers and plays the clip of the animation state; each frame.
    void AnimUpdate();

    // The peck button: on the ground, hurts the animal in front for 5 energy.
    void PlayerAttack();
    // The swipe skill: for 45 energy, twice the damage and a lunge forward.
    void SpellSwipe();
    // The back attack: for 25 energy, twice the damage to the animal behind.
    void SpellBeckAttack();
    // The heal skill: for 80 energy, half the maximum health back.
    void SpellHeal();
    // The eat button: starts eating what the sensor sees and raises EatMission with (Eat, 1).
    void PlayerFood();
    // The feeding check: shows the eat button and applies a bite.
    void AnimalEvents();

    // How the bird was lost: starved, bitten by an animal, or crashed into something hard.
    static const char* loseTitle(bool starved, bool bitten);

    // Working state, for tests and probes.
    float eatfValue() const { return eatf; }
    float attackfValue() const { return attackf; }
    float attackfBackValue() const { return attackfBack; }
    float tenergyValue() const { return tenergy; }
    float XPforRunValue() const { return XPforRun; }
    float maxspeedValue() const { return maxspeed; }
    float rotzValue() const { return rotz; }
    bool oneDeathValue() const { return oneDeath; }
    int hpCheckValue() const { return hpCheck; }
    // A landing by choice that has not touched the ground yet.
    bool landingValue() const { return landing_; }

    // PlayerVitals: the game state's loaded maxima, and the price of continuing after a loss.
    void fillVitals(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier) override;
    void offerContinue(int price) override;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void UpdateStats();
    void UpdateMovement();
    void Loading();
    Routine death();

    void countAttackTime();
    void countAdsTime();
    void checkFalling();
    void countTurbo();
    void showDownButton();
    void flashLowHealth();
    void checkDeath();
    void countDamageBoost();
    void fillBars();
    void clampVitals();
    void pulseSensor();
    void countFood();
    void refillOrDrainEnergy();
    void moveFlying(float step, Vec3 forward);
    void moveWalking(float step, Vec3 forward);
    void playAnimation();
    void applyBite(float food, float health, float energy, int coins);
    void hitBot(PlayerTriggerCollider* sensor, float damage);
    void loseEnergy(float cost);
    float baseRunMultiplier() const;
    bool inPlay() const;
    GameManager* manager() const { return gm.get(); }
    void findBodies();
    bool fallingFast() const;
    Vec3 bodyVelocity() const;
    void setBodyVelocity(Vec3 v);
    void setGravity(bool on);
    void enableSensorBox(PlayerTriggerCollider& sensor);
    Transform* body() const;
    void keepInWorld(Transform& b);
    void comeDown(Transform& b, const BodyGuard::Contact& contact);
    void turnInFlight(Transform& b, float step, Vec2 joy);
    void keepFoodInReach(PlayerTriggerCollider& front);
    // The delayed stage of a bite: the eaten food leaves the world.
    void swallow(PlayerTriggerCollider* front);
    float turnBack(const Transform& b) const;


    int hpCheck = 0;
    bool oneDeath = false;
    float t = 0;
    float trft = 0;
    Vec3 trforlocalscale;
    float times = 0;
    Ref<GameManager> gm;
    Ref<Rigidbody> rbpl, rigidbody_GM_PL;
    Ref<TrailRenderer> trialRender;
    float maxspeed = 0;
    Vec3 vel;
    float rotz = 0, tenergy = 0, XPforRun = 0;
    float attacktimer = 0;
    float attackf = 0, attackfBack = 0, eatf = 0;
    float eattimer = 0;
    float attackTimer = 0;
    bool ColliderCheck = false, EatfCheck = false, DestroyCheck = false;
    // SP (the shop's upgrade menu) is carried empty until the shop exists.
    bool swimbool = false, isJump = false, bload = false;
    float oot = 0, jumpf = 0, alpha = 0;
    int txt = 0;
    float XPtimer = 0;
    float XPf = 0, attackfull = 0;
    bool XPCheck = false, DestroyCheckXP = false;

    BodyGuard guard_;
    Ref<GameObject> foodInReach_;
    Ref<GameObject> eaten_;
    Vec3 lastSafe_;
    bool guarded_ = false;
    bool landing_ = false;
    // The flight's own angles: read back from the rotation, the pitch would stop at straight up.
    float pitch_ = 0, heading_ = 0;
    Quat written_;
    bool ownAngles_ = false;
};

}  // namespace bl
