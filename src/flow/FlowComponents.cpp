/*
 * Ties each component class of the folder to a string name in the content registry, through one
 * function that the caller runs with its own registry. Nothing is created here; the calls only
 * pair types with names.
 */
#include "flow/FlowComponents.h"

#include "flow/AnimMenu.h"
#include "flow/BtnPrivacyPolicy.h"
#include "flow/ButtonUrl.h"
#include "flow/EventController.h"
#include "flow/GameManager.h"
#include "flow/IfYouBuyItIGiveYouMoney.h"
#include "flow/Init.h"
#include "flow/LevelLoader.h"
#include "flow/LoadingAnim.h"
#include "flow/MenuManager.h"
#include "flow/OpenBrowser.h"
#include "flow/SceneSwaper.h"
#include "flow/PauseKeyHelp.h"
#include "flow/SettingsScreen.h"
#include "flow/TutorSc.h"
#include "flow/TutorialPanel.h"
#include "flow/imurroryou.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

// Each string is spelled exactly as its class, odd spellings such as SceneSwaper and imurroryou
// included. Renaming a class leaves its string unchanged, so the two must be kept in step by hand.
void registerFlowComponents(ComponentRegistry& r) {
    r.add<GameManager>("GameManager");
    r.add<IfYouBuyItIGiveYouMoney>("IfYouBuyItIGiveYouMoney");
    r.add<TutorialPanel>("TutorialPanel");
    r.add<MenuManager>("MenuManager");
    r.add<SceneSwaper>("SceneSwaper");
    r.add<LevelLoader>("LevelLoader");
    r.add<Init>("Init");
    r.add<TutorSc>("TutorSc");
    r.add<AnimMenu>("AnimMenu");
    r.add<OpenBrowser>("OpenBrowser");
    r.add<ButtonUrl>("ButtonUrl");
    r.add<BtnPrivacyPolicy>("BtnPrivacyPolicy");
    r.add<LoadingAnim>("LoadingAnim");
    r.add<EventController>("EventController");
    r.add<SettingsScreen>("SettingsScreen");
    r.add<PauseKeyHelp>("PauseKeyHelp");
    r.add<imurroryou>("imurroryou");
}

}  // namespace bl
