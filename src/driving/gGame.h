#pragma once
// One driving level: it creates the level's content, counts the time and the score, checks the
// level's win and lose rule, rates a win with stars and keeps the mode's progress. It sits on the
// scene object "Camera", where the car controllers find it and read their pedals from it.

#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace bl {

class ContentCheck;

class gGame : public Component {
public:
    std::vector<Ref<GameObject>> stars;  // star pictures by count, 0 to 3: children of screenWin's "stars"
    std::vector<std::string> tutStr;     // tutorial text of level n at n - 1
    int p_currentLevel = 1;
    int p_endedLevel = 0;
    int p_Score = 0;
    int p_ScoreNeed = 0;
    int p_Money = 0;   // kept; no rule reads it
    int p_maxLevel = 6;  // the number of levels: a saved "pclevel" outside 1 to it opens level 1
    int p_Time = 0;      // whole seconds left
    int p_TimeNeed = 0;  // carried
    int p_levelStars = 0;
    float myTimer = 0;  // seconds left
    bool pause = false;
    std::vector<std::string> level;  // template of level n at n - 1
    Ref<GameObject> player;
    int tt = 0;  // unpaused frames
    float moveUp = 0, moveDown = 0, moveRot = 0;  // carried
    bool moveTrans = true;                        // carried
    Ref<GameObject> screenGame, screenPause, screenWin, screenLose, screenTut;
    Ref<Text> textScore, textTime;
    float m_lpedal = 0, m_rpedal = 0, m_wheel = 0;
    bool m_moveUp = true;

    template <class T> static void describe(T& t) {
        t.field("stars", &gGame::stars)
            .field("tutStr", &gGame::tutStr)
            .field("p_currentLevel", &gGame::p_currentLevel)
            .field("p_endedLevel", &gGame::p_endedLevel)
            .field("p_Score", &gGame::p_Score)
            .field("p_ScoreNeed", &gGame::p_ScoreNeed)
            .field("p_Money", &gGame::p_Money)
            .field("p_maxLevel", &gGame::p_maxLevel)
            .field("p_Time", &gGame::p_Time)
            .field("p_TimeNeed", &gGame::p_TimeNeed)
            .field("p_levelStars", &gGame::p_levelStars)
            .field("myTimer", &gGame::myTimer)
            .field("pause", &gGame::pause)
            .field("level", &gGame::level).namesTemplate()
            .field("player", &gGame::player)
            .field("tt", &gGame::tt)
            .field("moveUp", &gGame::moveUp)
            .field("moveDown", &gGame::moveDown)
            .field("moveRot", &gGame::moveRot)
            .field("moveTrans", &gGame::moveTrans)
            .field("screenGame", &gGame::screenGame)
            .field("screenPause", &gGame::screenPause)
            .field("screenWin", &gGame::screenWin)
            .field("screenLose", &gGame::screenLose)
            .field("screenTut", &gGame::screenTut)
            .field("textScore", &gGame::textScore)
            .field("textTime", &gGame::textTime)
            .field("m_lpedal", &gGame::m_lpedal)
            .field("m_rpedal", &gGame::m_rpedal)
            .field("m_wheel", &gGame::m_wheel)
            .field("m_moveUp", &gGame::m_moveUp)
            .method("SetPause", &gGame::SetPause)
            .method("LoadMenu", &gGame::LoadMenu)
            .method("LoadLevelsMenu", &gGame::LoadLevelsMenu)
            .method("ReloadLevel", &gGame::ReloadLevel)
            .method("AddScore", &gGame::AddScore)
            .check(&gGame::checkContent);
    }
    // Each of the six levels needs content that can end it: a level won when no "Uroz" object
    // is left holds one, the others hold a prize to score.
    static void checkContent(const gGame& g, ContentCheck& k);

    void SetPause(bool state);
    void LoadMenu();
    void LoadLevelsMenu();
    void ReloadLevel();
    bool isPaused() const { return pause; }
    int GetLevel() const { return p_currentLevel; }
    // The best stars saved for the current level, 0 if none.
    int GetLevelStar() const;
    void AddScore(int score);
    void SetLevelStar(int count);

    // Stars for a win with `secondsLeft` whole seconds on the clock.
    static int starsFor(int secondsLeft);
    // The clock of every level, in minutes and seconds: "Time: 3:55". Its stars hang on the
    // time left, so each level shows it (once only level 6 did, as "235:62").
    static std::string timeLabel(float secondsLeft);
    // Stars as stars: filled for the ones won, hollow for the rest ("★★☆").
    static std::string starsLabel(int stars);

    void start() override;
    void update() override;

private:
    void timerStep();
    void ruleCheck();
    void win();
    void lose();
    void refreshScore();
    bool scoreShowsNeed() const;
    void leave(int buildIndex);
    std::string levelKey() const { return "lvl" + std::to_string(p_currentLevel); }
};

}  // namespace bl
