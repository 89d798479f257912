#pragma once
// The pointer over the UI: the hit test and the UI event system that turns presses and releases
// into button clicks. Clicks run during the input sample at the start of the frame, so they work
// at time scale 0.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace tl {

class Button;
class Graphic;

struct UiHit {
  Ref<Graphic> graphic;
  // A hit is valid while its graphic lives.
  bool valid() const { return graphic.alive(); }
};

// Every raycast-target graphic under the screen point, topmost first: overlay canvases above the
// others, then higher sort order, then later in the hierarchy.
void raycastUi(const Scene& scene, const Vec2& pixel, std::vector<UiHit>& results);
std::vector<UiHit> raycastUi(const Scene& scene, const Vec2& pixel);
// The interactable, enabled button that owns the topmost hit, if any.
Button* buttonAt(const Scene& scene, const Vec2& pixel);

class UiEventSystem final : public EngineModule {
 public:
  explicit UiEventSystem(Engine& engine);
  void sceneUnloading(Scene&) override { pressed_.reset(); }

 private:
  void afterSample();
  Engine& engine_;
  Ref<Button> pressed_;
};

}  // namespace tl
