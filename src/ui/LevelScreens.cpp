/*
 * Builds the level's UI as a tree: one canvas object with the `UIManager` on it, below it the four
 * screens, and on those the labels and buttons that small helpers place. The manager is made first
 * because each button binds its click to it; the screens are handed to it at the end. The main
 * menu and HUD begin active and the two end screens inactive, and from then on the manager
 * switches them.
 */
#include "ui/LevelScreens.h"

#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "ui/FinalUIScaler.h"
#include "ui/MoneyShower.h"
#include "ui/RestartButtonDisabler.h"
#include "ui/UIManager.h"

namespace game {

// The cast is unchecked, so the type name given to the loader and the class in the cast have to
// stay the same type.
std::shared_ptr<RefreshCitiesLvls> gameTownBorders() {
  return std::static_pointer_cast<RefreshCitiesLvls>(
      tl::data::library(contentDir()).loadSettings(kTownBordersAsset, "RefreshCitiesLvls"));
}

namespace {

const tl::Color kButtonColor{0.16f, 0.42f, 0.85f, 1.0f};
const tl::Color kPanelColor{0.08f, 0.09f, 0.12f, 0.88f};
const tl::Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.6f};

// A rectangle covering its parent.
tl::Rect& stretch(tl::GameObject& o) {
  auto& r = o.addComponent<tl::Rect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  return r;
}

// A rectangle pinned at `anchor` of its parent (fractions), its centre `offset` pixels away.
tl::Rect& pinned(tl::GameObject& o, tl::Vec2 anchor, tl::Vec2 offset, tl::Vec2 size) {
  auto& r = o.addComponent<tl::Rect>();
  // With both anchors on one point, the size is absolute and doesn't follow the parent. The HUD's
  // restart button, 160 wide at {1, 1} with offset {-110, -110}, has its centre 110 from the right
  // edge, which leaves a margin of 30.
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = offset;
  r.size = size;
  return r;
}

tl::GameObject& screen(tl::Scene& s, tl::GameObject& canvas, const char* name, bool active) {
  auto& o = s.createObject(name, &canvas);
  stretch(o);
  o.setActive(active);
  return o;
}

tl::GameObject& label(tl::Scene& s, tl::GameObject& parent, const char* name, tl::Vec2 anchor, tl::Vec2 offset,
                      tl::Vec2 size, const char* text) {
  auto& o = s.createObject(name, &parent);
  pinned(o, anchor, offset, size);
  o.addComponent<tl::Label>().text = text;
  return o;
}

// A button whose click runs `operation` of the manager.
tl::GameObject& button(tl::Scene& s, tl::GameObject& parent, const char* name, tl::Vec2 anchor, tl::Vec2 offset,
                       tl::Vec2 size, const char* text, UIManager& manager, const char* operation,
                       void (UIManager::*fn)()) {
  auto& o = s.createObject(name, &parent);
  pinned(o, anchor, offset, size);
  auto& image = o.addComponent<tl::Image>();
  image.sprite = "button";
  image.color = kButtonColor;
  tl::Ref<UIManager> target(&manager);
  // The operation is given twice, by name and as a callable. The name matches the one registered
  // for UIManager in `registerScreenTypes`, so a rename has to reach both places.
  o.addComponent<tl::Button>().onClick.add(
      tl::OperationBinding{tl::Ref<tl::Component>(&manager), operation, [target, fn] { (target.get()->*fn)(); }});
  // The caption fills the button, and its font follows the button's height: a height of 160 gives
  // 35.2.
  label(s, o, "Text", {0.5f, 0.5f}, {0, 0}, size, text).getComponent<tl::Label>()->fontSize = size.y * 0.22f;
  return o;
}

}  // namespace

LevelScreens buildLevelScreens(tl::Scene& scene, std::shared_ptr<RefreshCitiesLvls> towns) {
  LevelScreens out;
  auto& canvasObject = scene.createObject("UI");
  canvasObject.addComponent<tl::Canvas>();
  canvasObject.addComponent<tl::Rect>();
  out.canvas = &canvasObject;
  // The canvas component is already on the object here; `UIManager::onCreate` looks it up there
  // and needs it later to change the render mode.
  auto& manager = canvasObject.addComponent<UIManager>();
  out.manager = &manager;

  // Main menu: never entered by the game's own flow, hidden on the first frame.
  out.mainMenu = &screen(scene, canvasObject, "MainMenu", true);
  out.playButton = &button(scene, *out.mainMenu, "PlayButton", {0.5f, 0.3f}, {0, 0}, {480, 160}, "PLAY",
                           manager, "OnPlayButton", &UIManager::OnPlayButton);

  out.hud = &screen(scene, canvasObject, "HUD", true);
  label(scene, *out.hud, "MoneyCaption", {0, 1}, {60, -90}, {120, 90}, "$");
  label(scene, *out.hud, "GunMoneyCaption", {0, 1}, {60, -200}, {120, 90}, "GUNS");
  // The "$" caption is an object of its own because MoneyShower replaces the whole text of its
  // label every frame. The "0" stands only until the first write.
  out.moneyLabel = &label(scene, *out.hud, "MoneyLabel", {0, 1}, {200, -90}, {320, 90}, "0");
  out.moneyLabel->addComponent<MoneyShower>();
  out.gunMoneyLabel = &label(scene, *out.hud, "GunMoneyLabel", {0, 1}, {200, -200}, {320, 90}, "0");
  out.gunMoneyLabel->addComponent<MoneyGunShower>();
  out.hudRestartButton = &button(scene, *out.hud, "RestartButton", {1, 1}, {-110, -110}, {160, 160}, "RESTART",
                                 manager, "RestartLevel", &UIManager::RestartLevel);
  // `towns` is moved from and null after this line, so other users of the borders must take them
  // earlier.
  out.hudRestartButton->addComponent<RestartButtonDisabler>()._refreshCitiesLvls = {kTownBordersAsset, std::move(towns)};

  out.levelComplete = &screen(scene, canvasObject, "LevelComplete", false);
  out.finalPanel = &scene.createObject("Panel", out.levelComplete);
  pinned(*out.finalPanel, {0.5f, 0.5f}, {0, 0}, {900, 1100});
  auto& panel = out.finalPanel->addComponent<tl::Image>();
  panel.sprite = "panel";
  panel.color = kPanelColor;
  // The pop-in is set off by the scaler's onStart alone; nothing in it replays the effect when the
  // screen is shown again.
  out.finalPanel->addComponent<FinalUIScaler>();
  label(scene, *out.finalPanel, "Title", {0.5f, 1}, {0, -150}, {800, 160}, "LEVEL COMPLETE");
  out.nextButton = &button(scene, *out.finalPanel, "NextButton", {0.5f, 0}, {0, 200}, {480, 160}, "NEXT",
                           manager, "LoadNextLevel", &UIManager::LoadNextLevel);

  out.levelLose = &screen(scene, canvasObject, "LevelLose", false);
  out.levelLose->addComponent<tl::Image>().color = kBackdropColor;  // and it takes the taps meant for the level
  label(scene, *out.levelLose, "Title", {0.5f, 0.7f}, {0, 0}, {800, 160}, "LEVEL FAILED");
  out.loseRestartButton = &button(scene, *out.levelLose, "RestartButton", {0.5f, 0.3f}, {0, 0}, {480, 160},
                                  "RESTART", manager, "RestartLevel", &UIManager::RestartLevel);

  // A screen left out here doesn't stop the game: `UIManager::show` logs a warning and skips it.
  manager.mainMenuScreen = out.mainMenu;
  manager.hudScreen = out.hud;
  manager.levelCompleteScreen = out.levelComplete;
  manager.levelLoseScreen = out.levelLose;
  return out;
}

}  // namespace game
