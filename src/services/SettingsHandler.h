#pragma once
// The settings panel of the level screen: its button opens and closes the panel, the panel
// switches haptics on and off and opens the privacy text. A tap outside any UI element closes
// the open panel. The haptics switch is saved under "Haptic": 0 (or nothing saved) is on, 1 is
// off, so a new player has haptics on.
#include <string>

#include "framework/InjectedMono.h"
#include "persistence/Keys.h"

namespace tl {
class GameObject;
}

namespace game {

class SettingsHandler final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "SettingsHandler"; }

  static constexpr keys::IntKey HapticId = keys::Haptic;
  // Read from and written to the saved state on every access.
  static bool IsHaptic();
  static void SetIsHaptic(bool on);

  // Level data.
  std::string _url;  // the privacy text, under the content folder
  tl::Ref<tl::GameObject> _view;
  tl::Ref<tl::GameObject> _root;
  tl::Ref<tl::GameObject> _hapticOn;   // shown while haptics are off: switches them on
  tl::Ref<tl::GameObject> _hapticOff;  // shown while haptics are on: switches them off

  // Button operations.
  void OpenView();
  void OnEnableHaptic();
  void OnDisableHaptic();
  void OpenPrivacyPolicy();
  // The settings button shows at the level's start and hides at its end.
  void ShowRoot();
  void HideRoot();
  // Signal handlers: the level's start shows the settings button, its finish hides it. The
  // records belong to the screens, a folder above this one, so the table that subscribes these
  // handlers to them is built in src/game/SettingsHandlerSignals.cpp.
  template <class StartSignal>
  void OnStart(StartSignal) {
    ShowRoot();
  }
  template <class FinishSignal>
  void OnFinishLevel(FinishSignal) {
    HideRoot();
  }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  bool isOpen() const { return _isOpen; }
  void OnSyncStart() override;

 protected:
  void onAfterFrame() override;

 private:
  void close();
  void updateView();

  bool _isOpen = false;
};

}  // namespace game
