#pragma once
// The unit level's label: "LVL " and the unit level counted from 1, shown again whenever it
// changes.
#include "platform/scene/Component.h"

namespace tl {
class Label;
}

namespace army {

class UnitLvlTextShower final : public tl::Component {
 public:
  std::string_view typeName() const override { return "UnitLvlTextShower"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  int shownLevel() const;
  void show(int lvl);
  tl::Ref<tl::Component> _unitSpawnController;
  tl::Ref<tl::Label> label;
  int previousLvl = -1;
};

}  // namespace army
