/*
 * Describes the screens' components, settings and enumerations to the registry, giving each a
 * name, usually a line of description, and the members it exposes. `registerScreenTypes` is the
 * entry point: it registers the town borders and the plain HUD types itself, then calls one
 * function per group and finishes with the tutorial and town map types. Components that receive
 * injected services also pass their injection table to `listInjection`. The registered names are
 * strings separate from the C++ identifiers, so renaming a member in its class leaves its
 * registered name as it was.
 */
#include "ui/ScreenTypes.h"

#include "framework/FrameworkTypes.h"
#include "platform/data/Registry.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "territory/RefreshCitiesLvls.h"
#include "territory/TownMapTypes.h"
#include "ui/FinalUIScaler.h"
#include "ui/FinishScreens.h"
#include "ui/LevelIntro.h"
#include "ui/LevelLabels.h"
#include "ui/MoneyShower.h"
#include "ui/MusicDirector.h"
#include "platform/audio/SoundSource.h"
#include "ui/WalletFlight.h"
#include "ui/RestartButtonDisabler.h"
#include "ui/StartMenu.h"
#include "ui/TutorialTypes.h"
#include "ui/UIManager.h"
#include "ui/UiProgressView.h"

namespace game {

namespace {

// The track list lives in two parallel vectors, the file paths and the loaded clips. It is
// therefore registered with three callbacks instead of one member pointer: the first hands out the
// paths, the second fills both vectors, and the third copies both from one component to another.
void registerMusicTypes() {
  tl::reg::type<MusicDirector>("MusicDirector", "plays the town's track in play and the menus' track while a menu is up")
      .field("menuMusic", &MusicDirector::menuMusic, "the source of the menus' track")
      .field("townMusic", &MusicDirector::townMusic, "the source given the town's track")
      .asset(
          "townTracks", "sound", [](const MusicDirector& m) { return m.townTrackFiles; },
          [](MusicDirector& m, const std::vector<std::string>& paths, const std::vector<std::string>& files) {
            // The paths are stored apart from `files`, which serves only to load the clips; the
            // first callback returns these stored paths.
            m.townTrackFiles = paths;
            // Emptied first, so that setting the list a second time replaces the clips and does
            // not append to them.
            m.townTracks.clear();
            // An empty file name still adds a null entry, which keeps entry k the track of town k:
            // three files with the second one empty give clip, null, clip.
            for (const std::string& file : files)
              m.townTracks.push_back(file.empty() ? nullptr : m.engine().moduleOrAdd<tl::AudioModule>().clip(file));
          },
          [](const MusicDirector& from, MusicDirector& to) {
            // Both vectors are copied together so they stay in step. The clips are shared
            // pointers, so the copy uses the same loaded sounds and loads nothing again.
            to.townTrackFiles = from.townTrackFiles;
            to.townTracks = from.townTracks;
          },
          "one music file per town (*.ogg), in town order")
      .field("_refreshCitiesLvls", &MusicDirector::_refreshCitiesLvls, "the town borders (RefreshCitiesLvls)")
      .field("fadeSeconds", &MusicDirector::fadeSeconds, "seconds one track takes to fade into the other");
}

// For the injected components, the result of `type` is kept in a local, because it is needed
// twice: for the fields and then for `listInjection`. The two progress types at the end pass no
// injection table and are written as one chain.
void registerLevelFlowTypes() {
  // `OnClick` is exposed as an op although the menu's own frame check calls it too. Its guard
  // makes the second caller harmless: once a tap is being answered or the level has started, a
  // further call returns at once.
  auto startMenu = tl::reg::type<StartMenu>(
      "StartMenu", "the tap-to-start menu over the running level; the first release starts the level (OnStartLevel)");
  startMenu.field("_view", &StartMenu::_view, "the menu's panel, shown one frame in")
      .field("IsTap", &StartMenu::IsTap, "a release of the pointer starts the level")
      .field("_squashObject", &StartMenu::_squashObject, "optional: pressed in for a moment before the level starts")
      .op("OnClick", &StartMenu::OnClick);
  listInjection(startMenu, StartMenu::injectionTable());

  // Several references are marked optional in their help text, so a win screen and a lose screen
  // can use this one type with different parts filled in.
  auto finishView = tl::reg::type<FinishView>("FinishView", "a win or lose screen of the framework's finish");
  finishView.field("_earn", &FinishView::_earn, "optional: the earned panel")
      .field("_earnText", &FinishView::_earnText, "optional: the earned amount")
      .field("_levelText", &FinishView::_levelText, "optional: \"Level N\"")
      .field("_view", &FinishView::_view, "the screen's root, hidden at start")
      .field("_onPress", &FinishView::_onPress, "actions run by OnCollect")
      .op("OnCollect", &FinishView::OnCollect);
  listInjection(finishView, FinishView::injectionTable());

  auto finish = tl::reg::type<FinishLevelHandler>(
      "FinishLevelHandler", "answers the first finish signal: pays the reward and opens the win or lose screen later");
  finish.field("_success", &FinishLevelHandler::_success, "the win screen")
      .field("_fail", &FinishLevelHandler::_fail, "the lose screen")
      .field("_delayOnWin", &FinishLevelHandler::_delayOnWin, "seconds before the win screen opens")
      .field("_delayOnLose", &FinishLevelHandler::_delayOnLose, "seconds before the lose screen opens")
      .op("OnPressReplay", &FinishLevelHandler::OnPressReplay)
      .op("OnPressNext", &FinishLevelHandler::OnPressNext);
  listInjection(finish, FinishLevelHandler::injectionTable());

  // Only the panel is exposed. The methods that take the start and finish signals are not listed
  // as ops.
  auto moneyView = tl::reg::type<MoneyView>("MoneyView", "shows its money panel from the level's start to its finish");
  moneyView.field("_root", &MoneyView::_root, "the money panel");
  listInjection(moneyView, MoneyView::injectionTable());
  auto levelText = tl::reg::type<LevelText>("LevelText", "writes the level number into the label on its object");
  // The member starts out true in the class, which gives "LEVEL 3" for level 3; false gives "3".
  levelText.field("_usePrefix", &LevelText::_usePrefix, "\"LEVEL 3\" rather than \"3\"");
  listInjection(levelText, LevelText::injectionTable());
  // No fields are listed here, since the wallet and label references are private members of the
  // class.
  auto moneyText = tl::reg::type<MoneyText>("MoneyText", "writes the framework wallet into the label on its object, once");
  listInjection(moneyText, MoneyText::injectionTable());

  // The bar is registered ahead of the view that refers to it through `_viewBar`.
  tl::reg::type<UiProgressViewBar>("UiProgressViewBar", "a filled bar between two level numbers")
      .field("_currentLevelText", &UiProgressViewBar::_currentLevelText, "the current level's label")
      .field("_nextLevelText", &UiProgressViewBar::_nextLevelText, "the next level's label")
      .field("_bar", &UiProgressViewBar::_bar, "the filled bar's rectangle; its width at creation is the full width");
  tl::reg::type<UiProgressView>("UiProgressView", "shows or hides its progress panel and passes the progress on")
      .field("_panel", &UiProgressView::_panel, "the panel")
      .field("_viewBar", &UiProgressView::_viewBar, "the bar");
}

void registerLevelIntroTypes() {
  // Both lists are offset by one from the build index, as index 0 is the boot scene and has no
  // entry: the level with build index 5 uses entry 4 of `names` and entry 4 of `goals`. The two
  // lists must keep the same order.
  tl::reg::settings<LevelDescriptions>("LevelDescriptions", "every level's name and goal line, by build index")
      .field("names", &LevelDescriptions::names, "entry k: the name of the level with build index k + 1")
      .field("goals", &LevelDescriptions::goals, "entry k: the goal of that level, in one line");
  // Registered before `LevelIntroText`, whose `part` field holds a value of this enumeration.
  // `WalletKind` and `WalletFlight` follow the same order further down.
  tl::reg::enumeration<LevelIntroPart>("LevelIntroPart", {{"Name", LevelIntroPart::Name}, {"Goal", LevelIntroPart::Goal}});
  tl::reg::type<LevelIntroText>("LevelIntroText", "writes the level's name or goal into the label on its object")
      .field("_descriptions", &LevelIntroText::_descriptions, "the table (LevelDescriptions)")
      .field("part", &LevelIntroText::part, "Name or Goal");
  auto banner = tl::reg::type<GoalBanner>("GoalBanner", "shows its panel when the level starts, for a few seconds");
  // This duration is given in game seconds, while the music's `fadeSeconds` runs on unscaled time,
  // so stopped game time affects the two differently.
  banner.field("_root", &GoalBanner::_root, "the panel")
      .field("_showSeconds", &GoalBanner::_showSeconds, "game seconds it stays up");
  listInjection(banner, GoalBanner::injectionTable());
  tl::reg::type<ControlsText>("ControlsText", "writes how to play with the device in use into the label on its object")
      .field("keysText", &ControlsText::keysText, "for keys and mouse")
      .field("touchText", &ControlsText::touchText, "for a touch screen")
      .field("gamepadText", &ControlsText::gamepadText, "for a gamepad");
}

}  // namespace

// The town borders come first because types registered later refer to them. Keep that order when
// adding a type that holds a reference to these settings.
void registerScreenTypes() {
  // Both borders are inclusive. With 5 and 10, `MusicDirector::townOf` puts levels up to 5 in town
  // 0, levels 6 to 10 in town 1 and level 11 onward in town 2.
  tl::reg::settings<RefreshCitiesLvls>("RefreshCitiesLvls", "the levels after which a new town begins")
      .field("firstTownLvl", &RefreshCitiesLvls::firstTownLvl, "the last level of the first town")
      .field("secondTownLvl", &RefreshCitiesLvls::secondTownLvl, "the last level of the second town");

  // The screens are exposed as fields and the state changes as ops. `RestartLevel` is also called
  // directly by the pause menu, so a change to it affects more than the buttons.
  tl::reg::type<UIManager>("UIManager", "the game state and the four screens of a level, on its UI canvas")
      .field("mainMenuScreen", &UIManager::mainMenuScreen, "shown in Menu, hidden in Game")
      .field("hudScreen", &UIManager::hudScreen, "the in-game HUD")
      .field("levelCompleteScreen", &UIManager::levelCompleteScreen, "shown 1.5 s after a win")
      .field("levelLoseScreen", &UIManager::levelLoseScreen, "shown when the level is lost")
      .op("OnPlayButton", &UIManager::OnPlayButton)
      .op("RestartLevel", &UIManager::RestartLevel)
      .op("LoadNextLevel", &UIManager::LoadNextLevel)
      .op("OnMenuStart", &UIManager::OnMenuStart)
      .op("OnGameStart", &UIManager::OnGameStart)
      .op("OnLevelComplete", &UIManager::OnLevelComplete)
      .op("OnLevelLose", &UIManager::OnLevelLose);

  // Uses the same settings type as `MusicDirector`. Where both are given the same asset, moving a
  // border shifts the change of music and the levels without a restart button together.
  tl::reg::type<RestartButtonDisabler>("RestartButtonDisabler",
                                       "hides its restart button on the first two levels of each new town")
      .field("_refreshCitiesLvls", &RestartButtonDisabler::_refreshCitiesLvls, "the town borders (RefreshCitiesLvls)");
  // The type exposes no fields, so its timing cannot be set through the registry. The two
  // durations in the description are plain text and must be edited by hand if the timing changes.
  tl::reg::type<FinalUIScaler>("FinalUIScaler", "pops its element in from nothing after 0.15 s, over 0.5 s");
  // This type and the next two expose nothing to set: they find their label on their own object at
  // start, so they belong on an object that has one.
  tl::reg::type<MoneyShower>("MoneyShower", "writes the level's money into the label on its object");
  tl::reg::type<MoneyGunShower>("MoneyGunShower", "writes the level's gun money into the label on its object");
  tl::reg::type<MoneyEarnedShower>("MoneyEarnedShower", "writes the money earned in the level into the label on its object");
  tl::reg::enumeration<WalletKind>("WalletKind", {{"Money", WalletKind::Money}, {"Guns", WalletKind::Guns}});
  tl::reg::type<WalletFlight>("WalletFlight", "copies of its icon fly from the leader into it as the wallet rises")
      .field("wallet", &WalletFlight::wallet, "Money or Guns");

  // The groups run after the town borders are registered, which the music director names as well.
  registerLevelFlowTypes();
  registerMusicTypes();
  registerLevelIntroTypes();
  registerTutorialTypes();
  territory::registerTownMapTypes();  // after RefreshCitiesLvls, which the pop-up names
}

}  // namespace game
