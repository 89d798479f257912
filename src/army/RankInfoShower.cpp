/*
 * Asks GetRankInfo for the rank in onFrame and switches the children to match.
 */
#include "army/RankInfoShower.h"

#include "platform/scene/Engine.h"

namespace army {

namespace {
const bool registered = [] {
  tl::statics::registerReset("RankInfoShower", [] { RankInfoShower::GetRankInfo.reset(); });
  return true;
}();
}  // namespace

void RankInfoShower::onCreate() {
  // The answer 0 matches no child, because child 0 needs rank 1. RankIconsManager also takes 0 as
  // the sign to add its own answer.
  GetRankInfo.reset([] { return 0; });
  rankObjects.clear();
  for (tl::GameObject* child : gameObject().children()) rankObjects.emplace_back(child);
}

void RankInfoShower::onFrame() {
  const int rank = GetRankInfo();
  for (size_t i = 0; i < rankObjects.size(); ++i)
    if (tl::GameObject* o = rankObjects[i].tryGet()) o->setActive(rank == static_cast<int>(i) + 1);
}

}  // namespace army
