#pragma once
// The information panel of the current rank: child i is shown exactly while the rank ladder
// stands at icon i + 1.
#include <vector>

#include "framework/StaticHook.h"
#include "platform/scene/Component.h"

namespace army {

class RankInfoShower final : public tl::Component {
 public:
  std::string_view typeName() const override { return "RankInfoShower"; }
  // Answers the rank ladder's position (0 until a ladder has stepped).
  inline static game::StaticHook<int()> GetRankInfo;

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  std::vector<tl::Ref<tl::GameObject>> rankObjects;
};

}  // namespace army
