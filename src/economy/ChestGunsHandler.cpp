/*
 * Moves gun money between the level's wallet and a count kept in the saved state. The opening
 * routine loads that count and, once the pub gate opens in a late enough level, sets shown_, which
 * both trigger handlers require. An entering leader then goes one of two ways on
 * isChestWithMoney_: a chest filled before opening pays out whole, otherwise the storing routine
 * runs until the leader leaves, the wallet is empty or the chest is full. The frame handler
 * mirrors the count into the label.
 */
#include "economy/ChestGunsHandler.h"

#include "economy/LevelWallets.h"
#include "economy/LootGates.h"
#include "framework/SaturatingMath.h"
#include "framework/SavedState.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.75f;
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }
void setActive(const tl::Ref<tl::GameObject>& o, bool active) {
  if (tl::GameObject* g = o.tryGet()) g->setActive(active);
}
}  // namespace

void ChestGunsHandler::SetGunMoneyInChest(int v) {
  gunMoneyInChest = v;
  savedState().set(countGunMoneyInChestPrefsId, v);
}

void ChestGunsHandler::SaveGuns(int gunMoney) {
  savedState().set(countGunMoneyInChestPrefsId, gunMoney);
  gunMoneyInChest = savedState().get(countGunMoneyInChestPrefsId, gunMoney);
}

void ChestGunsHandler::onStart() { startRoutine(opening(), "ChestGunsHandler.opening"); }

tl::Routine ChestGunsHandler::opening() {
  gunMoneyInChest = savedState().get(countGunMoneyInChestPrefsId, 0);
  lvl_ = scene().buildIndex();
  setActive(chest, false);
  setActive(textForSavingGuns, false);
  co_await tl::waitUntil([] { return loot_gates::pubBoughtInThisLoad(); });
  // On build index 0 to 2 the routine ends here with shown_ still false, so both triggers ignore
  // the leader.
  if (lvl_ < kFirstLevelWithChest) co_return;
  shown_ = true;
  setActive(chest, true);
  setActive(textForSavingGuns, true);
  // Only guns found at opening set the flag. Guns stored later in this level leave it false, so
  // walking in again goes on storing instead of handing them back.
  if (gunMoneyInChest > 0) {
    isChestWithMoney_ = true;
    setActive(textForSavingGuns, false);
    if (auto* g = glow.tryGet()) g->play();
  }
}

void ChestGunsHandler::onFrame() {
  if (auto* label = gunsNumber.tryGet()) label->text = std::to_string(gunMoneyInChest) + "/" + std::to_string(kCapacity);
}

void ChestGunsHandler::onTriggerEnter(tl::Collider& other) {
  if (!shown_ || !isLeader(other)) return;
  if (isChestWithMoney_) {
    emptyIntoWallet();
    return;
  }
  if (!loot_gates::pubBoughtInThisLoad() || GunMoneySystem::CountOfGunMoney() <= 0) return;
  // Stopping the earlier routine first keeps two of them from draining the wallet side by side.
  stopRoutine(storing_);
  storing_ = startRoutine(storing(tl::Ref<tl::GameObject>(&other.gameObject())), "ChestGunsHandler.storing");
}

void ChestGunsHandler::onTriggerExit(tl::Collider& other) {
  if (!shown_ || !isLeader(other)) return;
  fadeImage(0);
  stopRoutine(storing_);
  // A stopped routine never reaches its own last line, so the flag is cleared here.
  isStoring_ = false;
}

void ChestGunsHandler::emptyIntoWallet() {
  // The chest count has to be read before it is zeroed: 3 in the wallet and 12 in the chest make
  // 15.
  GunMoneySystem::SetCountOfGunMoney(addSat(GunMoneySystem::CountOfGunMoney(), gunMoneyInChest));
  SetGunMoneyInChest(0);
  if (auto* a = _audioSource.tryGet()) a->play();
  if (auto* g = glow.tryGet()) g->stop();
  setActive(textForSavingGuns, true);
  if (tl::GameObject* c = chest.tryGet()) {
    tl::tween::ShakeOptions shake;
    shake.duration = 0.75f;
    shake.strength = tl::Vec3(0.35f);
    shake.vibrato = 5;
    shake.randomness = 90;
    shake.fadeOut = true;
    tl::tween::shakeScale(*c, shake);
  }
  isChestWithMoney_ = false;
}

tl::Routine ChestGunsHandler::storing(tl::Ref<tl::GameObject> leader) {
  isStoring_ = true;
  co_await tl::waitUntil([this] { return tl::Input::of(engine()).pointerReleased(); });
  fadeImage(1);
  // With 7 in the wallet and 15 in the chest, five steps fill the chest to 20 and leave 2 in the
  // wallet.
  while (GunMoneySystem::CountOfGunMoney() > 0 && gunMoneyInChest < kCapacity) {
    co_await tl::waitSeconds(kStoreStepSeconds);
    GunMoneySystem::SetCountOfGunMoney(GunMoneySystem::CountOfGunMoney() - 1);
    SetGunMoneyInChest(addSat(gunMoneyInChest, 1));
    tl::SoundSource* audio = _audioSource.tryGet();
    // The gun has already moved by now; while the last sound still plays only the token and the
    // sound are skipped, so fewer tokens fly than guns are stored.
    if (audio && audio->isPlaying()) continue;
    if (const tl::GameObject* l = leader.tryGet()) throwToken(*l);
    if (audio) audio->play();
  }
  // The image stays shown after a run that ends by itself, until the leader walks out.
  isStoring_ = false;
}

void ChestGunsHandler::throwToken(const tl::GameObject& leader) {
  if (!gun) return;
  tl::GameObject& token = gun.instantiateWithOwnRotation(scene(), leader.position());
  // The callback holds a reference and looks the token up again, as it may be gone before the jump
  // ends.
  tl::Ref<tl::GameObject> made(&token);
  const tl::GameObject* target = chest.tryGet();
  const tl::Vec3 to = target ? target->position() : gameObject().position();
  tl::tween::jump(token, to, 2, 1, 0.35f).onComplete([made] {
    if (tl::GameObject* t = made.tryGet()) t->scene().destroy(*t);
  });
}

void ChestGunsHandler::fadeImage(float alpha) {
  tl::Image* image = _image.tryGet();
  if (!image) return;
  tl::Ref<tl::Image> ref(image);
  auto get = [ref] { return ref.tryGet() ? ref->color : tl::Color{}; };
  auto set = [ref](tl::Color c) {
    if (auto* i = ref.tryGet()) i->color = c;
  };
  tl::tween::tweenFade(*image, get, set, alpha, kFadeSeconds);
}

}  // namespace game
