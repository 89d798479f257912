/*
 * Works out where a rectangle lies by walking up its parents to the canvas. Sizes and pivots are
 * resolved against the parent's own size, localToCanvas chains them into one matrix, and
 * canvasToScreen takes points on to the screen, through a camera for a world-space canvas. Nothing
 * is cached, so a changed field or screen size shows in the next call.
 */
#include "platform/ui/Rect.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace tl {

namespace {
glm::mat3 translation(const Vec2& t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1);
  return m;
}
// Scales first, then turns: the columns are the rotated axes, each stretched by its own factor.
glm::mat3 rotationScale(float degrees, const Vec2& s) {
  float c = std::cos(glm::radians(degrees)), n = std::sin(glm::radians(degrees));
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * s.x, n * s.x, 0);
  m[1] = glm::vec3(-n * s.y, c * s.y, 0);
  return m;
}
Vec2 apply(const glm::mat3& m, const Vec2& p) { return Vec2(m * glm::vec3(p, 1)); }

// No canvas counts as screen space, so where this is false the canvas pointer is not null.
bool screenSpace(const Canvas* c) { return !c || c->renderMode != CanvasMode::WorldSpace; }
}  // namespace

Vec2 Rect::up() const {
  float r = glm::radians(rotation);
  return {-std::sin(r), std::cos(r)};
}

void Rect::setUp(const Vec2& u) {
  if (glm::dot(u, u) < 1e-12f) return;
  // The inverse of up(): (-1, 0) gives atan2(1, 0), which is 90 degrees.
  rotation = glm::degrees(std::atan2(-u.x, u.y));
}

Rect* Rect::parentRect() const {
  // A canvas starts a new tree, so a nested one ignores the rectangles above it.
  if (gameObject().getComponent<Canvas>()) return nullptr;
  GameObject* p = gameObject().parent();
  return p ? p->getComponentInParent<Rect>() : nullptr;
}

Canvas* Rect::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

void Rect::parentFrame(Vec2& lowerLeft, Vec2& extent) const {
  Rect* p = parentRect();
  extent = p ? p->rectSize() : Vec2(0.0f);
  // Local points are measured from the pivot: a 200 by 100 parent pivoted at its centre starts at
  // (-100, -50).
  lowerLeft = p ? -p->pivot * extent : Vec2(0.0f);
}

Vec2 Rect::rectSize() const {
  if (Canvas* own = gameObject().getComponent<Canvas>(); own && screenSpace(own))
    return Input::of(engine()).screenSize() / own->scaleFactor();
  Vec2 lowerLeft, extent;
  parentFrame(lowerLeft, extent);
  // Anchors 0 and 1 with a size of -20 in a 200 wide parent give 180.
  return (anchorMax - anchorMin) * extent + size;
}

Vec2 Rect::pivotInParent() const {
  Vec2 lowerLeft, extent;
  parentFrame(lowerLeft, extent);
  Vec2 a0 = lowerLeft + anchorMin * extent, a1 = lowerLeft + anchorMax * extent;
  return a0 + (a1 - a0) * pivot + anchoredPosition;
}

glm::mat3 Rect::localToCanvas() const {
  if (Canvas* own = gameObject().getComponent<Canvas>()) {
    if (!screenSpace(own)) return glm::mat3(1.0f);
    Vec2 screen = Input::of(engine()).screenSize();
    return translation(pivot * screen) * rotationScale(0, Vec2(own->scaleFactor()));
  }
  glm::mat3 parent = parentRect() ? parentRect()->localToCanvas() : glm::mat3(1.0f);
  // Read from the right: scale and turn about the pivot, move to the pivot's place in the parent,
  // then apply the parent's matrix.
  return parent * translation(pivotInParent()) * rotationScale(rotation, localScale);
}

Vec3 Rect::canvasToScreen(const Vec2& p) const {
  Canvas* c = canvas();
  return canvasToScreen(p, c, screenSpace(c) ? nullptr : c->camera());
}

Vec3 Rect::canvasToScreen(const Vec2& p, const Canvas* c, const Camera* cam) const {
  if (screenSpace(c)) return {p, c && c->renderMode == CanvasMode::CameraSpace ? c->planeDistance : 0.0f};
  if (!cam) return {0, 0, -1};
  return cam->worldToScreenPoint(c->gameObject().transformPoint(Vec3(p, 0)));
}

std::array<Vec2, 4> Rect::screenCorners() const {
  glm::mat3 m = localToCanvas();
  Vec2 s = rectSize();
  Vec2 lo = -pivot * s, hi = lo + s;
  Vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  // The canvas and its camera are found once for the four corners (the camera is a scene search).
  const Canvas* c = canvas();
  const Camera* cam = screenSpace(c) ? nullptr : c->camera();
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Vec2(canvasToScreen(apply(m, local[i]), c, cam));
  return out;
}

bool Rect::inFrontOfCamera() const {
  const Canvas* c = canvas();
  if (screenSpace(c)) return true;
  const Camera* cam = c ? c->camera() : nullptr;
  if (!cam) return false;
  glm::mat3 m = localToCanvas();
  Vec2 s = rectSize();
  Vec2 lo = -pivot * s, hi = lo + s;
  for (const Vec2& corner : {Vec2(lo.x, lo.y), Vec2(lo.x, hi.y), Vec2(hi.x, hi.y), Vec2(hi.x, lo.y)})
    if (canvasToScreen(apply(m, corner), c, cam).z <= 0) return false;
  return true;
}

bool Rect::containsScreenPoint(const Vec2& pixel) const {
  if (!inFrontOfCamera()) return false;  // reaching behind the camera
  auto c = screenCorners();
  // Inside a convex quad: the point is on the same side of every edge.
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 e = c[(i + 1) % 4] - c[i], d = pixel - c[i];
    // Zero on the edge itself, which counts for neither side, so the border is inside. A mirrored
    // scale reverses the signs, which the final test accepts too.
    float cross = e.x * d.y - e.y * d.x;
    positive += cross > 0;
    negative += cross < 0;
  }
  // A rectangle shrunk to a point gives only zero crosses and would otherwise contain every pixel.
  Vec2 span = glm::abs(c[2] - c[0]) + glm::abs(c[3] - c[1]);
  if (span.x <= 0 || span.y <= 0) return false;  // degenerate rectangle
  return positive == 0 || negative == 0;
}

Vec3 Rect::screenPosition() const { return canvasToScreen(apply(localToCanvas(), Vec2(0.0f))); }

void Rect::setScreenPosition(const Vec2& pixel) {
  if (!screenSpace(canvas()) || gameObject().getComponent<Canvas>()) return;
  glm::mat3 parent = parentRect() ? parentRect()->localToCanvas() : glm::mat3(1.0f);
  Vec2 local = apply(glm::inverse(parent), pixel);
  // anchoredPosition adds straight into pivotInParent(), so adding the gap lands the pivot on the
  // point.
  anchoredPosition += local - pivotInParent();
}

}  // namespace tl
