#pragma once
// The army's capacity label: "CAPACITY " and the number of unlocked squad positions, shown again
// whenever it changes. Once every squad position is unlocked the count icon is hidden and the max
// label shown.
#include "platform/scene/Component.h"

namespace tl {
class Image;
class Label;
}  // namespace tl

namespace army {

class CapacityTextShower final : public tl::Component {
 public:
  std::string_view typeName() const override { return "CapacityTextShower"; }

  // Level data
  tl::Ref<tl::Image> countImageIcon;
  tl::Ref<tl::GameObject> textMaxObj;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine checkAfterFrame();
  int capacity() const;
  void show(int count);
  void checkMax(int count);

  tl::Ref<tl::Component> _unitSpawnController;
  tl::Ref<tl::Label> label;
  int previousLength = -1;
};

}  // namespace army
