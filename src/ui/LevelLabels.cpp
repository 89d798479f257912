/*
 * Keeps the HUD's money panel and number labels. MoneyView opens its panel on the level's start
 * signal and closes it on the finish signal, while LevelText and MoneyText write their labels at
 * sync start from the scene progression and the wallet.
 */
#include "ui/LevelLabels.h"

#include "economy/MoneySystem.h"
#include "framework/SceneProgression.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"

namespace game {

const InjectionClass& MoneyView::injectionTable() {
  static const InjectionClass table = InjectionClass("MoneyView", &InjectedMono::injectionTable())
                                          .sub("OnStart", &MoneyView::OnStart)
                                          .sub("OnFinishLevel", &MoneyView::OnFinishLevel);
  return table;
}

void MoneyView::OnSyncStart() {
  if (tl::GameObject* root = _root.tryGet()) root->setActive(false);
}

void MoneyView::OnStart(StartMenu::OnStartLevel) {
  if (tl::GameObject* root = _root.tryGet()) root->setActive(true);
}

// The signal's content is ignored, so a win and a loss both close the panel, and at once, ahead of
// the delay FinishLevelHandler puts before its screen.
void MoneyView::OnFinishLevel(FinishLevelHandler::FinishSignal) {
  if (tl::GameObject* root = _root.tryGet()) root->setActive(false);
}

const InjectionClass& LevelText::injectionTable() {
  static const InjectionClass table =
      InjectionClass("LevelText", &InjectedMono::injectionTable()).get("_text", &LevelText::_text);
  return table;
}

// For 7 this gives "LEVEL 7" with the prefix and "7" without.
std::string LevelText::labelFor(int n, bool usePrefix) {
  return usePrefix ? "LEVEL " + std::to_string(n) : std::to_string(n);
}

void LevelText::OnSyncStart() {
  if (tl::Label* text = _text.tryGet()) text->text = labelFor(SceneProgression::TotalFinishedScenes(), _usePrefix);
  else tl::log::warning("LevelText on '" + gameObject().name() + "': no label on its object");
}

const InjectionClass& MoneyText::injectionTable() {
  static const InjectionClass table = InjectionClass("MoneyText", &InjectedMono::injectionTable())
                                          .in("_money", &MoneyText::_money)
                                          .get("_text", &MoneyText::_text);
  return table;
}

// Needs both references filled in beforehand. The full number is written, not the shortened form
// of the finish screen, and this class does not follow later changes of the wallet.
void MoneyText::OnSyncStart() {
  tl::Label* text = _text.tryGet();
  MoneySystem* money = _money.tryGet();
  if (text && money) text->text = std::to_string(money->PlayerMoney());
  else tl::log::warning("MoneyText on '" + gameObject().name() + "': no label or no MoneySystem");
}

}  // namespace game
