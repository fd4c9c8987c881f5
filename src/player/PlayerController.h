#pragma once
// The player's bird: its vitals, experience and death, walking and flight, animation, attacks,
// skills and feeding, and the HUD bars that show them. It sits on the "GameManager" object; the
// bird's body is the separate object `player`. The fields are the content's; the work is done by
// the parts of the bird it owns (BirdVitals, BirdFlight, BirdSteering, BirdAnimation, BirdCombat,
// BirdFeeding, over BirdBody and BirdWorld), each keeping its own state behind a small interface,
// handed the fields it works on and the other parts it asks. Their headers stay out of this one.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"
#include "flow/PlayerVitals.h"
#include "player/HurtCause.h"
#include "player/PlayerType.h"
#include "player/TaskType.h"

namespace bl {

class Animation;
class Button;
class GameManager;
class Image;
class PlayerTriggerCollider;
class Text;
class fadeStats;

class PlayerController : public Component, public PlayerVitals {
public:
    // A mission's progress handler: (kind of progress, count) -> accepted.
    using MethodEat = bool(TaskType progressType, int count);
    // Raised with (Eat, 1) when an eat action starts.
    static inline const ClassEvent<TaskType, int> EatMission;

    PlayerController();
    ~PlayerController() override;

    // --- vitals and their display ------------------------------------------------------------
    float healthMax = 0, energyMax = 0, foodMax = 0;
    float healthCurrent = 0, energyCurrent = 0, foodCurrent = 0;  // written through the vitals calls below
    Ref<Image> barHealth, barEnergy, barFood;
    Ref<Text> counterLEVEL;
    Ref<fadeStats> inHp, inFd;
    Ref<Text> textTotem;  // the continue label of the lose screen
    Ref<Text> textLoseTitle;  // the lose screen's title, which names how the bird was lost
    int scoresTotem = 0;
    Ref<GameObject> FadeDeath;  // revival overlay with a FadeRed and an image
    Ref<GameObject> roads;  // the road's pieces: a bird revived on them comes back beside them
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
    Ref<GameObject> btnGRND;  // the landing button: the landing probe shows it in flight, a walking bird never
    int animstate = 0;  // the BirdPose by its number, which BirdAnimation keeps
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
    Ref<GameObject> textLoading, btnAttack, textDeath, NoEnoughMoneyPanel, LosePanel;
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
            .field("FadeDeath", &P::FadeDeath).field("roads", &P::roads).field("FaderImage", &P::FaderImage)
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
            .template property<float>("eatf", [](const P& p) { return p.eatfValue(); })
            .template property<float>("attackf", [](const P& p) { return p.attackfValue(); })
            .template property<float>("attackfBack", [](const P& p) { return p.attackfBackValue(); })
            .template property<float>("tenergy", [](const P& p) { return p.tenergyValue(); })
            .template property<float>("XPforRun", [](const P& p) { return p.XPforRunValue(); })
            .template property<float>("maxspeed", [](const P& p) { return p.maxspeedValue(); })
            .template property<float>("rotz", [](const P& p) { return p.rotzValue(); })
            .template property<bool>("oneDeath", [](const P& p) { return p.oneDeathValue(); })
            .template property<int>("hpCheck", [](const P& p) { return p.hpCheckValue(); })
            .template property<bool>("landing", [](const P& p) { return p.landingValue(); })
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

    // The one way to take health off the bird: the flash and sound of `cause`, which the lose
    // screen's title names if the bird is lost. Game code writes `healthCurrent`,
    // `energyCurrent` and `foodCurrent` only through these calls; the fields stay for content
    // and probes.
    void hurt(float amount, HurtCause cause);
    // Health back, never above the maximum.
    void heal(float amount);
    void healFully();
    // A pickup's energy: it may pass the maximum until the frame's limits.
    void gainEnergy(float amount);
    // The shop's refills.
    void fillEnergy();
    void fillFood();
    HurtCause lastHurt() const;

    // The lose screen's title for what last hurt the bird.
    static const char* loseTitle(HurtCause cause);

    // Working state, for tests and probes.
    float eatfValue() const;
    float attackfValue() const;
    float attackfBackValue() const;
    float tenergyValue() const;
    float XPforRunValue() const;
    float maxspeedValue() const;
    float rotzValue() const;
    bool oneDeathValue() const;
    int hpCheckValue() const;
    // A landing by choice that has not touched the ground yet.
    bool landingValue() const;

    // PlayerVitals: the game state's loaded maxima, and the price of continuing after a loss.
    void fillVitals(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier) override;
    void offerContinue(int price) override;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    struct Parts;

    void countAdsTime();
    // In play, each frame: the sensor pulse, the food tick and the level label.
    void updateStats();
    void pulseSensor();
    // The revival: the fade, full vitals, the game screen and play again.
    Routine revive();
    void offTheRoad();
    GameManager* manager() const;
    Transform* body() const;

    std::unique_ptr<Parts> parts_;
    Vec3 sensorScale_;
    float pulseClock_ = 0;
};

}  // namespace bl
