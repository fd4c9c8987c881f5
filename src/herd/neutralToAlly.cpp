#include "herd/neutralToAlly.h"

#include <string>

#include "flow/GameManager.h"
#include "herd/YoungAlly.h"
#include "herd/allyScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "player/FadeRed.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

// Added along the world axes, not turned with the mate: a mate at (10, 0, 5) gets its young at
// (12, 0, 7).
const Vec3 kBirthOffset{2, 0, 2};

void setTrigger(GameObject& o, bool on) {
    if (auto* s = o.getComponent<SphereCollider>()) s->setEnabled(on);
}

}  // namespace

// The gaps are 5, 15, 25, 30, 35 and everything from 50 up; zero and negative levels pass the
// first test.
bool neutralToAlly::hintAtLevel(int l) {
    return l <= 4 || (l >= 6 && l <= 14) || (l >= 16 && l <= 24) || (l >= 26 && l <= 29) ||
           (l >= 31 && l <= 34) || (l >= 36 && l <= 49);
}

GameManager* neutralToAlly::manager() const {
    GameObject* o = plGm.get();
    return o ? o->getComponent<GameManager>() : nullptr;
}

PlayerController* neutralToAlly::controller() const {
    GameObject* o = plGm.get();
    return o ? o->getComponent<PlayerController>() : nullptr;
}

void neutralToAlly::start() {
    bind(btnGetAlly.get());
    bind(btnGetChild.get());
}

// The action names its method as text, so renaming GetOverHere means changing this string and
// describe as well. Leaving a button that has an action alone also keeps a repeated start from
// adding a second one.
void neutralToAlly::bind(GameObject* button) {
    auto* b = button ? button->getComponent<Button>() : nullptr;
    if (!b || !b->onClick.empty()) return;
    ButtonAction a;
    a.target = &gameObject();
    a.call = "neutralToAlly.GetOverHere";
    b->onClick.push_back(a);
}

// --- each frame ----------------------------------------------------------------------------------

void neutralToAlly::update() {
    float dt = engine().time().deltaTime;
    if (isActiveAlly) times -= dt;
    // The sensor is still off in the frame that takes timer to zero or below and returns in the
    // next: with steps of 0.2, 0.3 goes to 0.1, then -0.1, and the third update turns it on.
    if (timer > 0) {
        timer -= dt;
        switchSensor(false);
    } else {
        switchSensor(true);
    }
}

void neutralToAlly::switchSensor(bool on) {
    auto* s = getComponent<SphereCollider>();
    if (s && s->enabled() != on) s->setEnabled(on);
}

void neutralToAlly::showButtons(bool allyButton, bool childButton) {
    if (GameObject* b = btnGetAlly.get()) b->setActive(allyButton);
    if (GameObject* b = btnGetChild.get()) b->setActive(childButton);
}

// --- contacts ------------------------------------------------------------------------------------

void neutralToAlly::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    GameManager* gm = manager();
    if (o.compareTag("neutral") && gm) {
        if (gm->playerInfo.allyAmount <= 0 && hintAtLevel(gm->playerInfo.PLEVEL))
            if (GameObject* t = textLvl.get())
                if (auto* text = t->getComponent<Text>()) text->text = kHint;
        // RECRUIT shows also without a herd point: the panel that says why it cannot recruit
        // comes when the player asks, not whenever an animal wanders near. Without a point, a
        // mate already beside the bird keeps its FOAL button.
        bool points = gm->playerInfo.allyAmount > 0;
        if (points || !allyLover) {
            allyLover.reset();
            ally = &o;
            if (GameObject* b = btnGetAlly.get()) b->setActive(true);
            if (points) isActiveAlly = true;
        }
    }
    if (o.compareTag("ally"))
        if (auto* herd = o.getComponent<allyScript>(); herd && !herd->iFuckedWithYou) {
            allyLover = &o;
            if (times <= 0)
                if (GameObject* b = btnGetChild.get()) b->setActive(true);
        }
}

// Only the candidate or the lover leaving takes its button away: in a herd, another animal that
// wanders out must not hide the button of the one still beside the bird.
void neutralToAlly::onTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.compareTag("neutral") && !o.compareTag("ally")) return;
    if (&o != ally.get() && &o != allyLover.get()) return;
    ally.reset();
    allyLover.reset();
    showButtons(false, false);
}

// --- the buttons ---------------------------------------------------------------------------------

void neutralToAlly::GetOverHere() {
    if (GameObject* a = ally.get()) {
        GameManager* gm = manager();
        if (gm && gm->playerInfo.allyAmount > 0) recruit(*a);
        else if (gm) showNoPointsPanel();
        return;
    }
    if (GameObject* mate = allyLover.get()) breed(*mate);
}

void neutralToAlly::showNoPointsPanel() {
    // A canvas of its own with no parent: it shows whatever holds the original.
    if (GameObject* canvas = allyConvas.get())
        if (GameObject* copy = engine().instantiate(*canvas, canvas->transform().position(), canvas->transform().rotation()))
            copy->setActive(true);
}

void neutralToAlly::recruit(GameObject& animal) {
    GameManager::PlayerData& p = manager()->playerInfo;
    if (PlayerController* pc = controller()) ++pc->currentHorse;
    switchSensor(false);
    showButtons(false, false);
    timer = kTriggerOffSeconds;
    setTrigger(animal, true);
    animal.setTag("ally");
    if (auto* herd = animal.getComponent<allyScript>()) herd->isAlly = true;
    p.MyAlly = saturatingAdd(p.MyAlly, 1);
    p.allyAmount = saturatingAdd(p.allyAmount, -1);
    p.childAmount = saturatingAdd(p.childAmount, 1);
    engine().log().info("Child" + std::to_string(p.childAmount));
    saveHerd(p);
    // The candidate is an ally now; a second tap must not recruit it again.
    ally.reset();
}

void neutralToAlly::breed(GameObject& mate) {
    GameManager* gm = manager();
    if (!gm) return;
    GameManager::PlayerData& p = gm->playerInfo;
    std::string line = "####Chilllld  " + std::to_string(p.childAmount);
    engine().log().info(line);
    auto* herd = mate.getComponent<allyScript>();
    if (!herd || herd->iFuckedWithYou) return;
    engine().log().info(line);
    if (p.childAmount <= 0) return;
    engine().log().info("FUCK");
    if (PlayerController* pc = controller()) ++pc->currentChild;
    p.MyChildren = saturatingAdd(p.MyChildren, 1);
    if (FadeRed* f = fadeToSex.get()) {
        if (auto* image = f->getComponent<Image>()) image->setEnabled(true);
        startRoutine(fade());
        f->StartFade();
    }
    herd->iFuckedWithYou = true;
    switchSensor(false);
    showButtons(false, false);
    timer = kTriggerOffSeconds;
    YoungAlly::create(engine(), hChild, mate.transform().position() + kBirthOffset, mate.transform().rotation(),
                      false);
    p.childAmount = saturatingAdd(p.childAmount, -1);
    saveHerd(p);
}

// The herd's counters are stored as soon as they change, so that a run that ends without a save
// keeps its recruits and births and the points they cost.
void neutralToAlly::saveHerd(const GameManager::PlayerData& p) {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("allyAmount", p.allyAmount);
    saved.setInt("childAmount", p.childAmount);
    saved.setInt("MyAlly", p.MyAlly);
    saved.setInt("MyChildren", p.MyChildren);
}

Routine neutralToAlly::fade() {
    co_await WaitSeconds{kFadeSeconds};
    // Fetched again after the wait, since the object may have gone in the meantime.
    if (FadeRed* f = fadeToSex.get())
        if (auto* image = f->getComponent<Image>()) image->setEnabled(false);
}

}  // namespace bl
