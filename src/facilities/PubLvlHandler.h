#pragma once
// A bought pub, where the army's units come out. Its level starts at 0 in every load; buying the
// pub's fight ring raises it by one and shows the ring, and the level picks the unit template the
// pub sends out.
#include <string>

#include "persistence/Keys.h"
#include "platform/scene/Component.h"

namespace facilities {

class PubLvlHandler final : public tl::Component {
 public:
  static constexpr keys::IntKeyPrefix pubLvlPrefsID = keys::PubLvlPrefs;
  std::string_view typeName() const override { return "PubLvlHandler"; }

  // Level data
  int pubID = 0;  // suffix of the saved level key
  tl::Ref<tl::GameObject> fightRing;
  tl::Ref<tl::GameObject> spawnPoint;

  int PubLvl() const { return pubLvl; }
  // Stored and written under "PubLvlPrefs" + pubID (written only: a load starts at level 0).
  void SetPubLvl(int value);
  tl::GameObject* SpawnPoint() const { return spawnPoint.tryGet(); }

  // The fight ring is bought: one level up, and the ring is shown.
  void BuildFightRing();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void showRing();

  int pubLvl = 0;
};

}  // namespace facilities
