/*
 * Condenses the run's summary, the leader's ground position and the next button to tap into one
 * line of text, reading the engine without changing it.
 */
#include "StatusLine.h"

#include <cstdio>
#include <optional>

#include "game/HeadlessRunner.h"
#include "game/autoplay/Sight.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvents.h"

namespace desktop {

namespace {

// The attack zone's button, while it is shown and a tap on its centre reaches it.
std::optional<tl::Vec2> attackButton(const tl::Scene& scene) {
  tl::GameObject* o = scene.findObject("HomeArea/AttackZone/AttackHUD/AttackButton");
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  auto* image = o->getComponent<tl::Image>();
  auto* button = o->getComponent<tl::Button>();
  auto* rect = o->getComponent<tl::Rect>();
  if (!image || !image->enabled() || !button || !rect) return std::nullopt;
  const tl::Vec3 p = rect->screenPosition();
  const tl::Vec2 centre(p.x, p.y);
  // The hit test must return this very button: if another one lies over the centre, a tap there
  // would not attack, so none is offered.
  if (tl::buttonAt(scene, centre) != button) return std::nullopt;
  return centre;
}

}  // namespace

std::string statusLine(const tl::Engine& engine) {
  const game::RunSummary s = game::summarize(engine);
  // Without a scene these defaults stand, and the line ends in "leader 0.00 0.00 tap none".
  float x = 0, z = 0;
  std::optional<tl::Vec2> tap;
  if (engine.hasScene()) {
    const game::autoplay::Sight sight = game::autoplay::look(engine.scene());
    x = sight.leader.x;
    z = sight.leader.z;
    // Pop-ups come before the attack button, which is looked up only when neither kind of pop-up
    // offers one.
    tap = sight.popUpButton ? sight.popUpButton : sight.townPopUpButton ? sight.townPopUpButton : attackButton(engine.scene());
  }
  // snprintf cuts a longer line to 223 characters plus the terminator, so an overlong state name
  // would cost the fields after it.
  char buf[224];
  if (tap)
    std::snprintf(buf, sizeof buf, "status time %.2f scale %.2f scene %d state %s leader %.2f %.2f tap %.1f %.1f",
                  s.gameTime, engine.time().timeScale(), s.buildIndex, s.gameState.c_str(), x, z, tap->x, tap->y);
  else
    std::snprintf(buf, sizeof buf, "status time %.2f scale %.2f scene %d state %s leader %.2f %.2f tap none", s.gameTime,
                  engine.time().timeScale(), s.buildIndex, s.gameState.c_str(), x, z);
  return buf;
}

}  // namespace desktop
