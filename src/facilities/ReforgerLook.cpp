/*
 * Animates a reforging run out of overlapping tweens that are queued together and kept in order by
 * their delays alone. play puts the moves, turns and press stroke on one clock, and the end of the
 * last turn triggers the puff, the reset and the caller's callback. A leg whose object or point is
 * missing is skipped, and callbacks work on copies of the Machine.
 */
#include "facilities/ReforgerLook.h"

#include <optional>

#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace facilities::reforger_look {

namespace {
tl::GameObject* point(const Machine& m, size_t i) { return i < m.points.size() ? m.points[i].tryGet() : nullptr; }

void moveTo(const Machine& m, size_t i, float duration, float delay) {
  tl::GameObject* carried = m.weaponsParent.tryGet();
  tl::GameObject* p = point(m, i);
  if (carried && p) tl::tween::move(*carried, p->position(), duration).setEase(tl::Ease::Linear).setDelay(delay);
}

std::optional<tl::Tween> lookTo(const Machine& m, size_t i, float duration, float delay) {
  tl::GameObject* carried = m.weaponsParent.tryGet();
  tl::GameObject* p = point(m, i);
  if (!carried || !p) return std::nullopt;
  return tl::tween::lookAt(*carried, p->position(), duration).setEase(tl::Ease::Linear).setDelay(delay);
}
}  // namespace

std::vector<tl::Ref<tl::GameObject>> childrenOf(const tl::Ref<tl::GameObject>& parent) {
  std::vector<tl::Ref<tl::GameObject>> out;
  if (tl::GameObject* p = parent.tryGet())
    for (tl::GameObject* c : p->children()) out.emplace_back(c);
  return out;
}

void showOnly(const Machine& m, int index) {
  for (size_t i = 0; i < m.weapons.size(); ++i)
    if (tl::GameObject* w = m.weapons[i].tryGet()) w->setActive(static_cast<int>(i) == index);
}

void reset(const Machine& m) {
  tl::GameObject* carried = m.weaponsParent.tryGet();
  tl::GameObject* start = point(m, 0);
  if (!carried || !start) return;
  carried->setPosition(start->position());
  // The position jumps at once but the turn is a 0.01 s tween, so the facing settles only after
  // reset has returned.
  if (tl::GameObject* next = point(m, 1)) tl::tween::lookAt(*carried, next->position(), 0.01f).setEase(tl::Ease::Linear);
}

void press(const Machine& m, int weaponLvl, float delay) {
  tl::GameObject* hand = m.pressHand.tryGet();
  if (!hand) {
    showOnly(m, weaponLvl);
    return;
  }
  // Kept as the height the hand returns to, so a press must begin with the hand at rest; begun
  // mid-stroke, it would make the lower height the new rest.
  const float up = hand->localPosition().y;
  tl::Ref<tl::GameObject> handRef(hand);
  Machine copy = m;
  tl::tween::localMoveAxis(*hand, tl::tween::Axis::Y, up - kPressDepth, 0.25f)
      .setEase(tl::Ease::InOutElastic)
      .setDelay(delay)
      .onComplete([handRef, copy, weaponLvl, up] {
        if (tl::ParticleEffect* s = copy.sparks.tryGet()) s->play();
        if (tl::GameObject* h = handRef.tryGet())
          tl::tween::localMoveAxis(*h, tl::tween::Axis::Y, up, 0.25f).setEase(tl::Ease::InOutElastic).setDelay(0.01f);
        showOnly(copy, weaponLvl);
      });
}

void play(const Machine& m, int weaponLvl, std::function<void()> done) {
  reset(m);
  showOnly(m, 0);
  moveTo(m, 0, 0.01f, 0);
  moveTo(m, 1, 0.5f, 0.01f);
  moveTo(m, 2, 0.2f, 0.51f);
  lookTo(m, 1, 0.1f, 0);
  lookTo(m, 2, 0.1f, 0.45f);
  // The hand goes down from 0.75 to 1.00 s, after the carried object has arrived at 0.51 + 0.2 =
  // 0.71 s; the way out starts at 1.25 s and the final turn ends at 1.7 + 0.1 = 1.8 s.
  press(m, weaponLvl, 0.75f);
  moveTo(m, 3, 0.1f, 1.25f);
  moveTo(m, 4, 0.35f, 1.35f);
  lookTo(m, 3, 0.1f, 1.25f);
  Machine copy = m;
  if (std::optional<tl::Tween> last = lookTo(m, 4, 0.1f, 1.7f)) {
    last->onComplete([copy, done] {
      if (tl::ParticleEffect* p = copy.poof.tryGet()) {
        if (tl::GameObject* carried = copy.weaponsParent.tryGet()) p->gameObject().setPosition(carried->position());
        p->play();
      }
      reset(copy);
      if (done) done();
    });
  } else if (done) {
    // Without a carried object or a point 4 there is no last turn to wait for, so the callback
    // runs before play returns, with no puff.
    done();
  }
}

void scrollBelt(tl::MeshRenderer* belt, float y) {
  if (!belt) return;
  if (tl::MaterialPtr m = belt->material()) m->textureOffset = tl::Vec2(0, y);
}

}  // namespace facilities::reforger_look
