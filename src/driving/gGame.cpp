/*
 * Runs one level from its saved number to its end screen. start reads the progress, creates the
 * content and leaves the game paused, so update does nothing until SetPause(false). From then on
 * each frame advances one counter, from which the clock refresh and the rule check take their
 * turns. win and lose both stop the game through the same pause flag and time scale, but only win
 * writes progress.
 */
#include "driving/gGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driving/CarController.h"
#include "platform/content/ContentCheck.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

constexpr float kLevelTime = 300;
constexpr float kLastLevelTime = 240;
constexpr int kBotLastPoint = 32;  // the bot of level 3 has done its round
constexpr size_t kLevels = 6;

// Levels 1 and 4 are won once no object tagged "Uroz" is left.
bool wonWhenCleared(size_t level) { return level == 1 || level == 4; }

void show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

// A missing object, or one without a Text, is skipped, so a screen may lack some of its labels.
void setText(GameObject* object, const std::string& text) {
    if (!object) return;
    if (Text* label = object->getComponent<Text>()) label->text = text;
}

}  // namespace

// Without its content a level would be won at its first check (nothing tagged "Uroz" is left)
// and saved with three stars, or could never be won at all.
void gGame::checkContent(const gGame& g, ContentCheck& k) {
    if (g.level.size() < kLevels)
        k.fail("level", "expected a template for each of the " + std::to_string(kLevels) + " levels, got " +
                            std::to_string(g.level.size()));
    // The list counts from 0 and the rules from 1: entry 0 is level 1 and needs an "Uroz" object,
    // entry 1 is level 2 and needs a gPrize.
    for (size_t i = 0; i < g.level.size(); ++i) {
        const std::string& path = g.level[i];
        std::string which = "level " + std::to_string(i + 1) + " (\"" + path + "\")";
        if (wonWhenCleared(i + 1)) {
            if (!k.templateHasTag(path, "Uroz"))
                k.fail("level/" + std::to_string(i), which + " is won once no object tagged \"Uroz\" is left, and holds none");
        } else if (!k.templateHasComponent(path, "gPrize")) {
            k.fail("level/" + std::to_string(i), which + " is won by its score, and holds no gPrize to collect");
        }
    }
}

// The bounds are strict: 101 seconds left give three stars, 100 give two, and 50 give none.
int gGame::starsFor(int secondsLeft) {
    if (secondsLeft > 100) return 3;
    if (secondsLeft > 70) return 2;
    if (secondsLeft > 50) return 1;
    return 0;
}

std::string gGame::timeLabel(float secondsLeft) {
    // Whole seconds as the rules count them (p_Time), never below nought.
    int whole = std::max(0, static_cast<int>(secondsLeft));
    char label[32];
    // 235.9 seconds are cut to 235, then split into 3 minutes and 55 seconds; %02d pads 65 seconds
    // to "1:05".
    std::snprintf(label, sizeof label, "Time: %d:%02d", whole / 60, whole % 60);
    return label;
}

std::string gGame::starsLabel(int stars) {
    std::string label;
    // With 2 stars, k = 0 and 1 are filled and k = 2 is hollow. A count above 3 fills all three
    // and a negative one fills none.
    for (int k = 0; k < 3; ++k) label += k < stars ? "\u2605" : "\u2606";
    return label;
}

void gGame::start() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    // A key that was never saved leaves the field at the value it already has.
    if (saved.hasKey("pclevel")) p_currentLevel = saved.getInt("pclevel");
    if (saved.hasKey("pelevel")) p_endedLevel = saved.getInt("pelevel");
    if (saved.hasKey("pscore")) p_Score = saved.getInt("pscore");
    if (saved.hasKey("pmoney")) p_Money = saved.getInt("pmoney");
    // A saved level with no content would open a level that can be neither won nor lost.
    if (p_currentLevel < 1 || p_currentLevel > p_maxLevel) {
        engine().log().warning("gGame: saved level " + std::to_string(p_currentLevel) + " is not a level; level 1 opens");
        p_currentLevel = 1;
    }
    // The range test above makes this 0 or more; the size test still matters when the list is
    // shorter than p_maxLevel.
    int index = p_currentLevel - 1;
    if (index >= 0 && index < static_cast<int>(level.size()))
        if (!engine().instantiate(level[static_cast<size_t>(index)]))
            engine().log().warning("gGame: no level template \"" + level[static_cast<size_t>(index)] + "\"");
    // Every level counts from 0, whatever score was saved; a carried score could meet p_ScoreNeed
    // at the first check.
    p_Score = 0;
    myTimer = kLevelTime;
    p_TimeNeed = static_cast<int>(kLevelTime);
    // Levels 1 and 4 set no needed score, as their rule looks for tagged objects instead.
    switch (p_currentLevel) {
        case 2: p_ScoreNeed = 185; break;
        case 3: p_ScoreNeed = 200; break;
        case 5: p_ScoreNeed = 125; break;
        case 6:
            p_ScoreNeed = 250;
            p_TimeNeed = static_cast<int>(kLastLevelTime);
            myTimer = kLastLevelTime;
            break;
        default: break;
    }
    if (Text* t = textTime.get()) {
        t->gameObject().setActive(true);
        t->text = timeLabel(myTimer);
    }
    Log& log = engine().log();
    log.info("p_currentLevel@");
    log.info(std::to_string(p_currentLevel));
    // Comes after the switch because the label shows p_ScoreNeed beside the score.
    refreshScore();
    pause = true;
    engine().setTimeScale(0);
    if (GameObject* tut = screenTut.get()) {
        std::string title = "LEVEL " + std::to_string(p_currentLevel);
        for (const char* name : {"Title", "TitleSh"})
            if (Transform* c = tut->transform().find(name)) setText(&c->gameObject(), title);
        // A level with no tutorial entry keeps the designer's text.
        if (index >= 0 && index < static_cast<int>(tutStr.size()))
            for (const char* name : {"Txt", "TxtSh"})
                if (Transform* c = tut->transform().find(name)) setText(&c->gameObject(), tutStr[static_cast<size_t>(index)]);
    }
}

void gGame::update() {
    if (pause) return;
    // The counter moves first and the clock runs before the rules. Every multiple of 30 is also
    // one of 5, so a rule check reads a p_Time refreshed in the same frame.
    tt += 1;
    timerStep();
    ruleCheck();
}

void gGame::timerStep() {
    myTimer -= engine().time().deltaTime;
    if (myTimer <= 0) myTimer = 0;
    // myTimer falls every frame, but p_Time and the label follow only each fifth one.
    if (tt % 5 != 0) return;
    p_Time = static_cast<int>(myTimer);
    if (Text* t = textTime.get()) t->text = timeLabel(myTimer);
}

void gGame::ruleCheck() {
    // A level can end only on every 30th unpaused frame, so a score that meets the need may wait
    // up to 30 frames for its win.
    if (tt % 30 != 0) return;
    Log& log = engine().log();
    auto completed = [&] {
        std::string line = "Level ";
        line += std::to_string(p_currentLevel);
        line += " completed";
        log.info(line);
    };
    switch (p_currentLevel) {
        case 1:
        case 4:
            if (!engine().findWithTag("Uroz")) {
                completed();
                win();
            }
            break;
        case 2:
        case 5:
            if (p_Score >= p_ScoreNeed) {
                completed();
                win();
            }
            break;
        case 3:
            if (p_Score >= p_ScoreNeed) {
                completed();
                win();
            }
            // The bot's round counts in the same check, won or not: its loss is the one left showing.
            if (GameObject* bot = engine().find("car1"))
                if (auto* cc = bot->getComponent<CarController>(); cc && cc->botPoint == kBotLastPoint) lose();
            break;
        case 6:
            // p_Time is whole seconds, so 0.9 seconds left already counts as 0 and loses. The two
            // tests on p_Time exclude each other, and a win and a loss can't meet in one check.
            if (p_Score >= p_ScoreNeed && p_Time >= 1) {
                completed();
                win();
            }
            if (p_Time <= 0) lose();
            break;
        default: break;
    }
}

void gGame::win() {
    Log& log = engine().log();
    log.info("Finished level:");
    log.info(std::to_string(p_currentLevel));
    // Replaying an earlier level must not take progress back: with level 5 ended, winning level 2
    // keeps 5.
    p_endedLevel = std::max(p_endedLevel, p_currentLevel);
    // Serves as the index of the one star picture to show, which is why the list has an entry for
    // no stars too.
    p_levelStars = starsFor(p_Time);
    if (GameObject* w = screenWin.get())
        if (w->transform().find("stars"))
            for (size_t i = 0; i < stars.size(); ++i)
                if (GameObject* s = stars[i].get())
                    s->setActive(static_cast<int>(i) == p_levelStars);
    SetLevelStar(p_levelStars);
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("pclevel", p_currentLevel);
    saved.setInt("pelevel", p_endedLevel);
    saved.setInt("pscore", p_Score);
    saved.setInt("pmoney", p_Money);
    // Comes after SetLevelStar and the setInt calls, so stars and progress go out in one save.
    engine().system<SaveKeeper>().save();
    show(screenWin, true);
    show(screenPause, false);
    show(screenGame, false);
    pause = true;
    engine().setTimeScale(0);
}

void gGame::lose() {
    Log& log = engine().log();
    log.info("losed level:");
    log.info(std::to_string(p_currentLevel));
    // In level 3 win may have run just before in the same check, so its screen is taken down
    // first.
    show(screenWin, false);
    show(screenPause, false);
    show(screenGame, false);
    show(screenLose, true);
    pause = true;
    engine().setTimeScale(0);
}

int gGame::GetLevelStar() const { return engine().system<SaveKeeper>().values().getInt(levelKey(), 0); }

void gGame::SetLevelStar(int count) {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    // Keeps the best result: with 2 saved, a 1 or another 2 changes nothing. A first win is stored
    // even with 0 stars. Only the value is set here; win does the saving.
    if (saved.hasKey(levelKey()) && saved.getInt(levelKey(), 0) >= count) return;
    saved.setInt(levelKey(), count);
    engine().log().info("saved stars: ");
    engine().log().info(std::to_string(count));
}

// Only counts and redraws; the win is found by the next ruleCheck.
void gGame::AddScore(int score) {
    p_Score += score;
    engine().log().info(std::to_string(p_Score));
    refreshScore();
}

bool gGame::scoreShowsNeed() const {
    // The same levels for which start sets p_ScoreNeed.
    return p_currentLevel == 2 || p_currentLevel == 3 || p_currentLevel == 5 || p_currentLevel == 6;
}

void gGame::refreshScore() {
    Text* label = textScore.get();
    if (!label) return;
    std::string text = "Score: ";
    text += std::to_string(p_Score);
    // Level 2 reads "Score: 40/185", level 1 just "Score: 40".
    if (scoreShowsNeed()) {
        text += '/';
        text += std::to_string(p_ScoreNeed);
    }
    label->text = text;
}

void gGame::SetPause(bool state) {
    // The two go together: the flag stops this level's clock and rules, the time scale stops
    // engine time.
    pause = state;
    engine().setTimeScale(state ? 0 : 1);
}

void gGame::leave(int buildIndex) {
    pause = false;
    // The scale is set on the engine and is 0 after a pause or an end screen, so it goes back to 1
    // before the next scene loads.
    engine().setTimeScale(1);
    engine().loadScene(buildIndex);
}

void gGame::LoadMenu() { leave(1); }
void gGame::LoadLevelsMenu() { leave(1); }
// Loads the scene gLevelSelect opens by default; start then reads "pclevel" again.
void gGame::ReloadLevel() { leave(2); }

}  // namespace bl
