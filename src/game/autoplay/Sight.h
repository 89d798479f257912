#pragma once
// What the autoplayer sees of the scene in one frame: the leader, the enemies it can shoot, and
// the places of the level it plays for (bases, guards, payment points, the flag, barracks, pay
// zones). It only reads the scene; nothing here changes game state.
//
// The places are found by the type names of their components (the roles table in Sight.cpp), and
// their state is read through the fields their types register for level data, so a role whose
// component type is not in this build is simply never seen.
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/FeatureSight.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Ref.h"

namespace tl {
class GameObject;
class Scene;
}  // namespace tl

namespace game::autoplay {

// Which way a level is won, from the win controller its scene carries.
enum class LevelKind {
  Targets,   // no win controller: enemies to shoot down, nothing more
  Base,      // won by conquering every base and raising the flag
  Barracks,  // won by owning every barracks, lost when the enemy owns them all
};
const char* levelKindName(LevelKind kind);

struct Place {
  tl::Ref<tl::GameObject> object;
  tl::Vec3 position{0.0f};
};

struct Barracks : Place {
  std::string owner = "None";  // "None", "Player" or "Enemy"
  tl::Vec3 circle{0.0f};       // the capture circle (its first child), where the gang must stand
};

struct PayPoint : Place {
  int dollarsLying = 0;  // dollars waiting at the point
};

// A pay zone still to be bought, with what it asks and what the leader can pay from.
struct PayZoneSight : Place {
  int price = 0;    // what is left to pay
  int wallet = 0;   // the balance of the wallet it drains
  bool paying = false;  // a payment run is going or paused with its progress kept
};

// A pub's pay zone.
struct PubZone : Place {
  bool bought = false;
  bool locked = true;
  bool paying = false;
  int remaining = 0;  // gun money still to pay
};

// The home area's unit-count pad and the army it grows.
struct CountPad : Place {
  bool maxed = false;   // this level's count upgrades are used up, or there is none left to buy
  bool paying = false;  // the leader stands on it and pays
  int remaining = 0;    // money still to pay for the next one
  int rank = 0;         // the army rank count
  int cap = 0;          // the rank this level allows
};

struct Sight {
  bool inGame = false;  // the game state is `Game`
  LevelKind kind = LevelKind::Targets;
  bool hasLeader = false;
  bool leaderDown = false;  // killed, waiting to rise again
  tl::Vec3 leader{0.0f};
  float sightRange = 8;  // how near the leader must be to fire by itself
  std::vector<Place> enemies;  // every living enemy fighter
  std::vector<Place> guards;   // the living base guards among them
  int bases = 0, conqueredBases = 0;
  std::vector<PayPoint> payPoints;
  std::optional<Place> flag;
  std::vector<Barracks> barracks;
  std::vector<Place> payZones;
  std::optional<PayZoneSight> headquarters;  // the headquarters' zone while it is not bought
  std::optional<PayZoneSight> weaponHouse;   // the weapon house's zone while it is open and not bought
  int money = 0, gunMoney = 0;
  std::vector<Place> caches;  // one-off pick-ups not yet taken (the starter cache)
  std::vector<PubZone> pubZones;
  std::optional<CountPad> countPad;
  // The open rank pop-up's close button, in screen pixels.
  std::optional<tl::Vec2> popUpButton;
  // The tap-to-start menu is up; a tap anywhere (the screen's centre) starts the level.
  bool startMenu = false;
  tl::Vec2 screenCentre{0.0f};
  // The open new-town pop-up's close button, in screen pixels, once a tap reaches it.
  std::optional<tl::Vec2> townPopUpButton;
  // The level-complete screen's button that goes on to the next level, once the screen shows.
  std::optional<tl::Vec2> nextLevelButton;
  int closedGates = 0;  // gates that have not swung open yet
  // A tutorial's yard wall is up: the leader cannot leave the home until the tutorial ends.
  bool yardWalled = false;
  Features features;    // the home area's other facilities and the army's attack
};

// Reads `scene` as it stands.
Sight look(const tl::Scene& scene);

}  // namespace game::autoplay
