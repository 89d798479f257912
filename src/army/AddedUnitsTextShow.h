#pragma once
// The label that tells how many squad positions a count upgrade just added ("+ 1").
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

  void ShowText(int numberOfUnits);

 protected:
  void onStart() override;
};

}  // namespace army
