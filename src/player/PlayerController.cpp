#include "player/PlayerController.h"

#include "flow/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/storage/SavedValues.h"

namespace bl {

PlayerController* PlayerController::Instance(Engine& engine) { return lazyInstance<PlayerController>(engine, "PlayerController"); }

// --- creation ------------------------------------------------------------------------------------

void PlayerController::awake() {
    Transform* b = body();
    if (b && stPos) {
        b->setPosition(stPos->position());
        b->setRotation(stPos->rotation());
    }
    jumptimer = 0.8f;
    steering_.awake();
    vitals_.awake();
    animals.clear();
    for (GameObject* a : engine().findAllWithTag("Animal")) animals.emplace_back(a);
    gm = getComponent<GameManager>();
    GameObject* model = engine().find("PigeonVer1.1");
    anim = model ? model->getComponent<Animation>() : nullptr;
    flight_.findBody();
    flight_.setGravity(true);
    setPose(BirdPose::Idle);
    if (GameManager* m = manager()) m->LoadPlayerData();
    vitals_.refill();
    if (GameManager* m = manager(); m && m->playerInfo.PLEVEL <= 1) m->playerInfo.PLEVEL = 1;
    flight_.findFallAndTrail();
}

void PlayerController::start() {
    SavedValues& saved = engine().savedValues();
    energyForMove = saved.hasKey("energyForMove") ? saved.getFloat("energyForMove", 100) : 100;
    isStartAds = true;
    isGround = true;
    defaultDamage = Damage;
    timeLeftt = timeLeft;
    runSpeed_multiplier = baseRunMultiplier();
    flight_.start();
}

// --- each frame and each physics step ------------------------------------------------------------

void PlayerController::update() {
    vitals_.countTimers();
    flight_.update();
    vitals_.update();
    if (!inPlay()) return;
    vitals_.updateStats();
    AnimUpdate();
    feeding_.check();
}

void PlayerController::fixedUpdate() {
    if (inPlay()) steering_.step();
    if (Transform* b = body()) flight_.keepInWorld(*b);
}

void PlayerController::AnimUpdate() {
    float dt = engine().time().deltaTime;
    feeding_.countDown(dt);
    combat_.countDown(dt);
    animation_.play();
}

// --- the buttons and content calls ---------------------------------------------------------------

void PlayerController::UpdateStatsNow() { vitals_.updateStats(); }
void PlayerController::NewLife() { startRoutine(vitals_.revive()); }
void PlayerController::AddGold() { feeding_.payGold(); }
void PlayerController::Fly() { flight_.fly(); }
void PlayerController::Ground() { flight_.land(); }
void PlayerController::PlayerTurbo() { flight_.turbo(); }
void PlayerController::RotatePlayer() { steering_.rotate(); }
void PlayerController::MovePlayer() { steering_.move(); }
void PlayerController::PlayerAttack() { combat_.peck(); }
void PlayerController::SpellSwipe() { combat_.swipe(); }
void PlayerController::SpellBeckAttack() { combat_.backAttack(); }
void PlayerController::SpellHeal() { combat_.heal(); }
void PlayerController::PlayerFood() { feeding_.eat(); }
void PlayerController::AnimalEvents() { feeding_.check(); }

void PlayerController::fillVitals(float healthMaximum, float foodMaximum, float energyMaximum, float dmgMultiplier) {
    vitals_.fill(healthMaximum, foodMaximum, energyMaximum, dmgMultiplier);
}

void PlayerController::offerContinue(int price) { vitals_.offerContinue(price); }

const char* PlayerController::loseTitle(HurtCause cause) { return BirdVitals::loseTitle(cause); }

void PlayerController::WINWIN() {
    SoundPlay("soundWin");
    if (GameObject* menu = engine().find("GameMenu")) menu->setActive(false);
    if (GameManager* m = manager()) m->Win();
}

int PlayerController::GetPLEVEL() const {
    GameManager* m = manager();
    return m ? m->playerInfo.PLEVEL : 0;
}

void PlayerController::SetPLEVEL(int x) {
    if (GameManager* m = manager()) m->playerInfo.PLEVEL = x;
}

void PlayerController::SoundPlay(std::string s) {
    if (GameObject* o = engine().find(s))
        if (auto* source = o->getComponent<AudioSource>()) source->play();
}

// --- shared by the helpers -----------------------------------------------------------------------

float PlayerController::baseRunMultiplier() const {
    return static_cast<float>(engine().savedValues().getInt("Skill_1_lvl", 0)) / 30 + 0.7f;
}

bool PlayerController::inPlay() const {
    GameManager* m = manager();
    return m && m->gameState == GameManager::GameState::Play;
}

Transform* PlayerController::body() const { return player ? &player->transform() : nullptr; }

void PlayerController::show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

}  // namespace bl
