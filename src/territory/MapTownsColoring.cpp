/*
 * Colours the regions of a campaign map according to the level being played. onStart flattens the
 * towns into one list of regions and starts the colour() routine, which paints the regions already
 * won and then either blinks the current one or, on the end screen, celebrates it and moves the
 * blinking on. colour() checks the region index before it calls conquer(), blink() and
 * playStars(), which index the list unchecked.
 */
#include "territory/MapTownsColoring.h"

#include "framework/SceneProgression.h"
#include "platform/core/Log.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace territory {

namespace {
constexpr float kBlinkSeconds = 0.75f;
constexpr float kBlinkDelay = 0.35f;
constexpr double kEndScreenPause = 0.45;
constexpr float kConquerDelay = 0.75f;
constexpr float kConquerSeconds = 0.75f;

// Gives nullptr both for a region that is gone and for one without an image, so callers need a
// single check.
tl::Image* imageOf(const tl::Ref<tl::GameObject>& region) {
  tl::GameObject* o = region.tryGet();
  return o ? o->getComponent<tl::Image>() : nullptr;
}

// The getter and setter hold the image by reference and must not run after it is destroyed.
tl::Tween colourTween(tl::Image& image, const tl::Color& to, float seconds) {
  return tl::tween::tweenColor(image, [&image] { return image.color; }, [&image](tl::Color c) { image.color = c; }, to, seconds);
}
}  // namespace

bool MapTownsColoring::inRandomReplay(int sceneCount) {
  return game::SceneProgression::TotalFinishedScenes() >= sceneCount;
}

void MapTownsColoring::onStart() {
  collect();
  startRoutine(colour(), "MapTownsColoring");
}

// Regions are numbered straight through the towns in child order: after a first town with 3
// regions, the second town's first region is k = 3. Reordering children therefore changes which
// level a region stands for.
void MapTownsColoring::collect() {
  towns.clear();
  regions.clear();
  for (tl::GameObject* town : gameObject().children()) {
    towns.emplace_back(town);
    for (tl::GameObject* region : town->children()) regions.emplace_back(region);
  }
}

void MapTownsColoring::conquer(int k) {
  if (tl::Image* image = imageOf(regions[static_cast<size_t>(k)])) image->color = conquerColor;
}

void MapTownsColoring::blink(int k) {
  blinking_ = k;
  // Runs from the region's own colour to the conquered one and back without end, so the region
  // must not already have the conquered colour or no blink would show.
  if (tl::Image* image = imageOf(regions[static_cast<size_t>(k)]))
    colourTween(*image, conquerColor, kBlinkSeconds).setDelay(kBlinkDelay).setLoops(-1, tl::LoopType::Yoyo);
}

void MapTownsColoring::playStars(int k) {
  tl::GameObject* stars = particleStars.tryGet();
  tl::GameObject* region = regions[static_cast<size_t>(k)].tryGet();
  if (!stars || !region) return;
  // Held by the region, so the stars stay on it while the screen grows in.
  stars->setParent(region, false);
  stars->setActive(true);
  if (tl::Rect* starRect = stars->getComponent<tl::Rect>()) {
    starRect->anchorMin = starRect->anchorMax = tl::Vec2(0.5f);
    starRect->anchoredPosition = tl::Vec2(0.0f);
    starRect->localScale = tl::Vec2(0.2f);
    // The stars grow for 0.75 + 0.75 = 1.5 s, which covers both the delay and the fade of the
    // region's colour in colour().
    tl::tween::tweenVec2(*starRect, [starRect] { return starRect->localScale; },
                         [starRect](tl::Vec2 v) { starRect->localScale = v; }, tl::Vec2(1.0f), kConquerDelay + kConquerSeconds);
  }
  if (auto* effect = stars->getComponent<tl::ParticleEffect>()) effect->play();
}

tl::Routine MapTownsColoring::colour() {
  const int count = static_cast<int>(regions.size());
  const int c = currentRegion(engine().activeBuildIndex());
  // Build index 4 gives c = 3, so regions 0 to 2 are painted and region 3 is current. Build index
  // 0 gives -1 and ends here with the warning.
  if (c < 0 || c >= count) {
    tl::log::warning("MapTownsColoring on '" + gameObject().name() + "': the map has " + std::to_string(count) +
                     " regions and none for build index " + std::to_string(engine().activeBuildIndex()));
    co_return;
  }
  const bool replay = inRandomReplay(engine().sceneCount());
  // Every region won before this level; in the replay, every region but the one replayed.
  for (int k = 0; k < count; ++k)
    if (k < c || (replay && k != c)) conquer(k);
  if (!isEndScreen) {
    blink(c);
    co_return;
  }
  co_await tl::waitSeconds(kEndScreenPause);
  playStars(c);
  tl::Image* image = imageOf(regions[static_cast<size_t>(c)]);
  if (!image) co_return;
  // In the replay the other regions are already painted, and after the last region there is no c +
  // 1 to index.
  const bool next = !replay && c + 1 < count;
  colourTween(*image, conquerColor, kConquerSeconds)
      .setDelay(kConquerDelay)
      .onComplete(
          [this, next, c] {
            if (next) blink(c + 1);
          },
          tl::Ref<tl::Object>(this));
}

}  // namespace territory
