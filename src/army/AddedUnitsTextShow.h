#pragma once
// The label that tells how many squad positions a count upgrade just added ("+ 1"), shown for
// `kShowSeconds` of game time and then cleared (a later upgrade shows it afresh).
#include "platform/scene/Component.h"

namespace tl {
class Label;
}

namespace army {

class AddedUnitsTextShow final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AddedUnitsTextShow"; }
  // Level data
  tl::Ref<tl::Label> text;

  static constexpr double kShowSeconds = 1.5;

  void ShowText(int numberOfUnits);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  double hideAt_ = -1;  // game time the shown text clears at; negative while nothing shows
};

}  // namespace army
