/*
 * Finds which graphics lie under a screen point and turns pointer presses and releases into button
 * clicks. Enabling a button adds the event system, whose constructor hooks into the input
 * sampling. A press is remembered across samples, and its release clicks the button if that same
 * button is still the one found under the pointer.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <tuple>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace tl {

void Button::onEnable() { engine().moduleOrAdd<UiEventSystem>(); }

void raycastUi(const Scene& scene, const Vec2& pixel, std::vector<UiHit>& results) {
  results.clear();
  struct Candidate {
    std::tuple<int, int, int> order;
    Graphic* graphic;
  };
  std::vector<Candidate> found;
  int drawIndex = 0;
  scene.visit([&](GameObject& o) {
    for (Graphic* g : o.getComponents<Graphic>()) {
      // Counted before the filters, so it is the graphic's place in the visit and not among the
      // hits.
      ++drawIndex;
      if (!g->enabled() || !g->raycastTarget) continue;
      Rect* r = g->rect();
      Canvas* c = r ? r->canvas() : nullptr;
      if (!r || !c || !c->enabled()) continue;
      if (!r->containsScreenPoint(pixel)) continue;
      found.push_back({{c->renderMode == CanvasMode::Overlay ? 1 : 0, c->sortOrder, drawIndex}, g});
    }
  });
  // Compares overlay first, then sortOrder, then drawIndex: (1, 0, 3) comes before (0, 9, 8).
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.order > b.order; });
  for (auto& f : found) results.push_back({Ref<Graphic>(f.graphic)});
}

std::vector<UiHit> raycastUi(const Scene& scene, const Vec2& pixel) {
  std::vector<UiHit> out;
  raycastUi(scene, pixel, out);
  return out;
}

Button* buttonAt(const Scene& scene, const Vec2& pixel) {
  std::vector<UiHit> hits;
  raycastUi(scene, pixel, hits);
  if (hits.empty()) return nullptr;
  // Only the topmost graphic is asked, so one without a button blocks any button below it.
  Button* b = hits.front().graphic->gameObject().getComponentInParent<Button>();
  return b && b->enabled() && b->interactable ? b : nullptr;
}

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {
  Input::of(engine).setAfterSample([this] { afterSample(); });
}

void UiEventSystem::afterSample() {
  if (!engine_.hasScene()) return;
  const Input& in = Input::of(engine_);
  const Scene& scene = engine_.scene();
  // Only the pointer itself presses and clicks buttons: a stick or keys count as a held pointer
  // for gameplay, but their press and release land wherever the mouse last rested.
  if (in.devicePressed()) {
    if (Button* before = pressed_.tryGet()) before->held_ = false;
    pressed_ = buttonAt(scene, in.pointerPosition());
    if (Button* down = pressed_.tryGet()) down->held_ = true;
  }
  // Runs after the press step, so a press and release within one sample can still click.
  if (in.deviceReleased() || !in.deviceHeld()) {
    Button* down = pressed_.tryGet();
    // Cleared before click(), so the operations run with no press pending.
    pressed_.reset();
    if (down) down->held_ = false;
    // A cancelled pointer (no release of its own) lets the button go without a click.
    if (in.deviceReleased() && down && down == buttonAt(scene, in.pointerPosition())) down->click();
  }
}

}  // namespace tl
