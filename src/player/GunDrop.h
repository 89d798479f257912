#pragma once
// The gun a fallen fighter other than the leader drops: the loot under the fighter's object.
namespace player {

class GunDrop {
 public:
  virtual ~GunDrop() = default;
  virtual void DropGun() = 0;
};

}  // namespace player
