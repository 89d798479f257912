#pragma once
// What the autoplayer sees of the home area's facilities beyond the pubs and the count pad: the
// special attacks' pads (rocket launcher, sniper post), the car and the motorbike, the exchanger,
// the reforger, the unit-level and vehicle pads, the facilities still to buy with gun money, and
// the attack zone with its button. Like the rest of its sight it only reads the scene.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Ref.h"

namespace tl {
class GameObject;
class Scene;
}  // namespace tl

namespace game::autoplay {

struct Spot {
  tl::Ref<tl::GameObject> object;
  tl::Vec3 position{0.0f};
};

// A pad that starts one run per stay once its cooldown is over (rocket launcher, sniper post, car).
struct RunPad : Spot {
  bool ready = false;  // its cooldown is over
  bool onPad = false;  // the leader stands on it
  bool used = false;   // a run was started during this stay
};

struct RocketSight : RunPad {
  bool striking = false;  // a strike is under way (aiming or the rocket flying)
  bool aiming = false;    // the circle is up and follows the stick
  tl::Vec3 circle{0.0f};
  float radius = 0;
  float reach = 0;
  tl::Vec3 muzzle{0.0f};
};

struct SniperSight : RunPad {
  bool sniping = false;  // the leader is at the post
  bool aiming = false;   // the scope is up: a release fires
  tl::Vec3 eye{0.0f}, forward{0, 0, 1};  // the camera, where the shot goes
};

struct CarSight : RunPad {
  bool driving = false;
  bool home = true;  // parked in the garage (not driving and not on the way back)
};

// A gun-money facility still to buy (garage, motorbike, reforger, sniper towers, fight rings).
struct FacilityZone : Spot {
  std::string kind;  // the zone's component type
  int price = 0;     // what is left to pay
  bool paying = false;
};

// A pad paid with gun money (the unit level, the vehicles), while it has something to sell.
struct GunPad : Spot {
  int price = 0;  // left to pay for the next step
  bool paying = false;
};

struct AttackZoneSight : Spot {
  bool started = false;  // the army is fighting
  bool onZone = false;
  int units = 0;      // units in the squad
  int positions = 0;  // squad positions open (the most the squad can hold)
};

struct Features {
  std::optional<RocketSight> rocket;
  std::optional<SniperSight> sniper;
  std::optional<CarSight> car;
  std::optional<Spot> bikeMount;  // the bike's mount area, while the bike stands there to ride
  bool riding = false;
  std::optional<Spot> exchanger;
  bool exchanging = false;
  std::optional<Spot> exchangedGuns;  // the exchanger's stack area, while guns lie on it
  std::optional<Spot> reforger;  // the feed zone, while the stack has room
  int reforgePrice = 0;          // gun money still to feed for the next weapon
  int reforged = 0;              // weapons on its stack
  bool reforging = false;
  std::optional<GunPad> levelPad;
  std::optional<GunPad> vehiclePad;
  std::vector<FacilityZone> zones;
  std::optional<AttackZoneSight> attackZone;
  std::optional<tl::Vec2> attackButton;  // the shown attack button's centre, once a tap reaches it
  // Not seen but remembered: the goals (a bit for each, by number) whose facility the leader has
  // not used yet in this run of the autoplayer.
  unsigned untried = 0;
  int unitLevel = -1;  // the army's unit level, where its pad is seen
  int vehicles = -1;   // its vehicle count, where a vehicle pad is seen
};


// Adds what `o` shows of the facilities to `f`.
void lookAtFeatures(const tl::Scene& scene, tl::GameObject& o, Features& f);

}  // namespace game::autoplay
