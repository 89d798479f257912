#pragma once
// The chest: gun money starts at 0 in every level, so the leader may store up to 20 guns here and
// take them out in a later level. The chest shows only after a pub has been bought in this load,
// and only in levels from build index 3 on. Holding guns from an earlier level it glows, and the
// leader walking in empties it into the gun-money wallet. Otherwise, once the leader lifts the
// finger inside, one gun a tenth of a second moves from the wallet into the chest.
#include <memory>
#include <string>

#include "persistence/Keys.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
class Label;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace game {

class ChestGunsHandler final : public tl::Component {
 public:
  static constexpr keys::IntKey countGunMoneyInChestPrefsId = keys::PlayerCountGunsInChest;
  static constexpr int kCapacity = 20;
  static constexpr int kFirstLevelWithChest = 3;
  static constexpr float kStoreStepSeconds = 0.1f;
  std::string_view typeName() const override { return "ChestGunsHandler"; }

  // Level data
  tl::Ref<tl::GameObject> chest;
  tl::Ref<tl::ParticleEffect> glow;
  tl::TemplateRef gun;  // the token thrown into the chest
  tl::Ref<tl::Image> _image;
  tl::Ref<tl::GameObject> textForSavingGuns;
  tl::Ref<tl::SoundSource> _audioSource;
  tl::Ref<tl::Label> gunsNumber;

  int GunMoneyInChest() const { return gunMoneyInChest; }
  void SetGunMoneyInChest(int v);
  // Writes `gunMoney` as the stored count and reads it back into the chest.
  void SaveGuns(int gunMoney);

  int lvl() const { return lvl_; }
  bool isChestWithMoney() const { return isChestWithMoney_; }
  bool isShown() const { return shown_; }
  bool isStoring() const { return isStoring_; }

  void onTriggerEnter(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine opening();
  tl::Routine storing(tl::Ref<tl::GameObject> leader);
  void emptyIntoWallet();
  void fadeImage(float alpha);
  void throwToken(const tl::GameObject& leader);

  int gunMoneyInChest = 0;
  int lvl_ = 0;
  bool isChestWithMoney_ = false;
  bool shown_ = false;
  bool isStoring_ = false;
  tl::RoutineHandle storing_;
};

}  // namespace game
