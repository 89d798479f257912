#pragma once
// What the player is told about a level: its name and its goal in one line ("Take the outpost
// and raise the flag"), kept for every level in one table (settings/LevelDescriptions.json), and
// the controls of the device in use. The start menu shows them; `GoalBanner` puts the goal on
// the HUD for a few seconds when the level starts.
#include <string>
#include <vector>

#include "framework/InjectedMono.h"
#include "platform/data/Values.h"
#include "ui/StartMenu.h"

namespace tl {
class Label;
}

namespace game {

// Entry k of each list belongs to the level with build index k + 1.
struct LevelDescriptions {
  std::vector<std::string> names;
  std::vector<std::string> goals;

  // "" when the table has no entry for the build index.
  std::string nameFor(int buildIndex) const;
  std::string goalFor(int buildIndex) const;
};

enum class LevelIntroPart { Name, Goal };

// Writes the name or the goal of the level being played into the label on its object.
class LevelIntroText final : public tl::Component {
 public:
  std::string_view typeName() const override { return "LevelIntroText"; }

  // Level data
  tl::SettingsRef<LevelDescriptions> _descriptions;
  LevelIntroPart part = LevelIntroPart::Name;

 protected:
  // Written whenever its panel shows.
  void onEnable() override;
};

// Shows its panel when the level starts and hides it `_showSeconds` of game time later.
class GoalBanner final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "GoalBanner"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  // Level data
  tl::Ref<tl::GameObject> _root;
  float _showSeconds = 5;

  void OnSyncStart() override;
  void OnStart(StartMenu::OnStartLevel signal);

 private:
  tl::Routine hideLater();
};

// Writes how to play with the device in use into the label on its object, every frame.
class ControlsText final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ControlsText"; }

  // Level data
  std::string keysText;
  std::string touchText;
  std::string gamepadText;

 protected:
  void onFrame() override;
};

}  // namespace game
