/*
 * Opens and closes the settings panel and keeps its two haptics buttons in step with the saved
 * state. The button operations write the switch first and then call updateView, which reads it
 * back, so the saved value alone decides which button shows.
 */
#include "services/SettingsHandler.h"

#include "framework/SavedState.h"
#include "framework/UiHelper.h"
#include "persistence/Keys.h"
#include "platform/device/Documents.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {
// A reference that leads to no object is skipped, so the panel works with parts left unset.
void setShown(const tl::Ref<tl::GameObject>& object, bool shown) {
  if (tl::GameObject* o = object.tryGet()) o->setActive(shown);
}
}  // namespace

bool SettingsHandler::IsHaptic() { return savedState().get(keys::Haptic, 0) != 1; }

void SettingsHandler::SetIsHaptic(bool on) { savedState().set(keys::Haptic, on ? 0 : 1); }

void SettingsHandler::OnSyncStart() {
  close();
  updateView();
}

void SettingsHandler::close() {
  setShown(_view, false);
  _isOpen = false;
}

void SettingsHandler::updateView() {
  const bool on = IsHaptic();
  setShown(_hapticOn, !on);
  setShown(_hapticOff, on);
}

void SettingsHandler::OpenView() {
  if (_isOpen) {
    close();
    return;
  }
  setShown(_view, true);
  _isOpen = true;
}

void SettingsHandler::onAfterFrame() {
  if (!_isOpen || !tl::Input::of(engine()).pointerReleased()) return;
  if (!UiHelper::IsOnUi()) close();
  // Runs after a release whether or not it closed the panel, so the buttons also follow a value
  // that other code saved through SetIsHaptic.
  updateView();
}

void SettingsHandler::OnEnableHaptic() {
  SetIsHaptic(true);
  updateView();
}

void SettingsHandler::OnDisableHaptic() {
  SetIsHaptic(false);
  updateView();
}

void SettingsHandler::OpenPrivacyPolicy() { tl::documents().open(_url); }

void SettingsHandler::ShowRoot() { setShown(_root, true); }

void SettingsHandler::HideRoot() { setShown(_root, false); }

}  // namespace game
