#pragma once
// Hides the restart button on the first two levels of each new town: the levels that close a
// town and the ones that open the next.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "territory/RefreshCitiesLvls.h"

namespace game {

class RestartButtonDisabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "RestartButtonDisabler"; }

  // Level data: the town borders.
  tl::SettingsRef<RefreshCitiesLvls> _refreshCitiesLvls;

  // Whether the restart button is hidden at this build index.
  static bool hiddenAt(int buildIndex, const RefreshCitiesLvls& towns);

 protected:
  void onStart() override;
};

}  // namespace game
