/*
 * Takes a dollar through three tweened phases: a hop, an endless bob, and one jump to the leader
 * when the level is complete. The hop starts in onStart, or in the frame handler if a landing move
 * was still active then. hopped_ tells the frame handler that it has begun.
 */
#include "economy/DollarAnimator.h"

#include "framework/SharedFacts.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterMovement.h"

namespace game {

void DollarAnimator::onStart() {
  playerChar = scene().findObjectOfType<player::CharacterMovement>();
  if (!landing_.isActive()) hop();
}

void DollarAnimator::hop() {
  hopped_ = true;
  tl::GameObject& self = gameObject();
  tl::Ref<DollarAnimator> me(this);
  tl::tween::jump(self, self.position() + tl::Vec3(0, 0.5f, 0), 2, 1, 1).onComplete([me] {
    DollarAnimator* a = me.tryGet();
    if (!a) return;
    a->bobbing_ = true;
    tl::GameObject& o = a->gameObject();
    // The yoyo loop swings between two heights: from y = 1.5 down to 1.25 and back.
    tl::tween::moveAxis(o, tl::tween::Axis::Y, o.position().y - 0.25f, 1.5f)
        .setEase(tl::Ease::InSine)
        .setLoops(-1, tl::LoopType::Yoyo);
  }, me);
}

void DollarAnimator::onFrame() {
  if (currentGameState != GameState::LevelComplete) {
    if (!hopped_ && !landing_.isActive()) hop();
    gameObject().rotate(tl::Vec3(0, 0.5f, 0), true);
    return;
  }
  if (isNearPlayer) return;
  isNearPlayer = true;
  auto* leader = playerChar.tryGet();
  if (!leader) return;
  // Without this the endless bob would keep pulling at the height during the jump.
  tl::tween::kill(gameObject());
  bobbing_ = false;
  tl::tween::jump(gameObject(), leader->gameObject().position() + tl::Vec3(0, 1.5f, 0), 1, 1, 1)
      .setDelay(engine().random().range(0.01f, 0.25f));
}

}  // namespace game
