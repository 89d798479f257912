#pragma once
// The stand-by provider the game installs: no advertisement is ever requested and nothing goes
// over the network; a show succeeds at once.
#include "services/IAdsProvider.h"

namespace game {

class FakeAdsProvider final : public IAdsProvider {
 public:
  void Init() override {}
  bool IsAvailable() override { return true; }
  void ShowAds(std::function<void(bool)> onFinish) override {
    if (onFinish) onFinish(true);
  }
};

}  // namespace game
