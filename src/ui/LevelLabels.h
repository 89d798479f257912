#pragma once
// The labels and the money panel of the framework's level flow: `LevelText` writes the level
// number ("LEVEL 3"), `MoneyText` the framework wallet, and `MoneyView` shows its panel from the
// start of the level (`StartMenu::OnStartLevel`) until a finish signal.
#include "framework/InjectedMono.h"
#include "ui/FinishScreens.h"
#include "ui/StartMenu.h"

namespace tl {
class Label;
}

namespace game {

class MoneySystem;

class MoneyView final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "MoneyView"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  tl::Ref<tl::GameObject> _root;  // level data: the money panel

  void OnSyncStart() override;
  void OnStart(StartMenu::OnStartLevel signal);
  void OnFinishLevel(FinishLevelHandler::FinishSignal signal);
};

class LevelText final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "LevelText"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  bool _usePrefix = true;

  // The label for level number `n`: "LEVEL n", or "n" without the prefix.
  static std::string labelFor(int n, bool usePrefix);
  // Writes the level number the player is on ("TotalFinishedScenes").
  void OnSyncStart() override;

 private:
  tl::Ref<tl::Label> _text;
};

class MoneyText final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "MoneyText"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  // Writes the framework wallet's balance, once.
  void OnSyncStart() override;

 private:
  tl::Ref<MoneySystem> _money;
  tl::Ref<tl::Label> _text;
};

}  // namespace game
