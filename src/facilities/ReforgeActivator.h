#pragma once
// The reforger is part of a level only from the build index `weapomReforgerLvl` on: below it,
// its object is switched off at start for the whole load.
#include "facilities/FacilitySettings.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace facilities {

class ReforgeActivator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ReforgeActivator"; }

  // Level data
  tl::SettingsRef<BaseUtilitesLvlsUnlocking> _baseUtilitesLvlsUnlocking;

 protected:
  void onStart() override {
    if (_baseUtilitesLvlsUnlocking && scene().buildIndex() < _baseUtilitesLvlsUnlocking->weapomReforgerLvl)
      gameObject().setActive(false);
  }
};

}  // namespace facilities
