/*
 * Fills in the texts that introduce a level. Names and goals are looked up by the active build
 * index when a label is enabled, the goal banner opens on the start signal and closes through a
 * routine, and the control hints follow the input device.
 */
#include "ui/LevelIntro.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
std::string entryFor(const std::vector<std::string>& list, int buildIndex) {
  // Build index 1 reads entry 0. Index 0 gives -1, which the range check turns into an empty text,
  // as it does an index past the end.
  const int k = buildIndex - 1;
  return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : std::string();
}
}  // namespace

std::string LevelDescriptions::nameFor(int buildIndex) const { return entryFor(names, buildIndex); }
std::string LevelDescriptions::goalFor(int buildIndex) const { return entryFor(goals, buildIndex); }

void LevelIntroText::onEnable() {
  auto* label = getComponent<tl::Label>();
  if (!label || !_descriptions) {
    tl::log::warning("LevelIntroText on '" + gameObject().name() + "': needs a label on its object and _descriptions");
    return;
  }
  const int b = engine().activeBuildIndex();
  label->text = part == LevelIntroPart::Name ? _descriptions->nameFor(b) : _descriptions->goalFor(b);
}

const InjectionClass& GoalBanner::injectionTable() {
  static const InjectionClass table =
      InjectionClass("GoalBanner", &InjectedMono::injectionTable()).sub("OnStart", &GoalBanner::OnStart);
  return table;
}

void GoalBanner::OnSyncStart() {
  if (tl::GameObject* root = _root.tryGet()) root->setActive(false);
}

void GoalBanner::OnStart(StartMenu::OnStartLevel) {
  tl::GameObject* root = _root.tryGet();
  if (!root) return;
  root->setActive(true);
  startRoutine(hideLater(), "GoalBanner.hide");
}

tl::Routine GoalBanner::hideLater() {
  co_await tl::waitSeconds(_showSeconds);
  // Looked up again after the wait, since the panel may have been destroyed meanwhile.
  if (tl::GameObject* root = _root.tryGet()) root->setActive(false);
}

// Rewritten each frame so that the text follows a change of device during play.
void ControlsText::onFrame() {
  auto* label = getComponent<tl::Label>();
  if (!label) return;
  switch (tl::Input::of(engine()).device()) {
    case tl::InputDevice::KeysAndMouse: label->text = keysText; break;
    case tl::InputDevice::Touch: label->text = touchText; break;
    case tl::InputDevice::Gamepad: label->text = gamepadText; break;
  }
}

}  // namespace game
