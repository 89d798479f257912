#pragma once
// Something that took a copy of a side's colours and takes them again when the palette changes
// (the colour-blind palette): the barracks and the enemy bases.
namespace services {

class SideLook {
 public:
  virtual ~SideLook() = default;
  virtual void refreshLook() = 0;
};

}  // namespace services
