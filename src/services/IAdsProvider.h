#pragma once
// What shows advertisements: set up once, asked whether one can be shown, and asked to show one,
// answering through the callback whether it was watched to the end.
#include <functional>

namespace game {

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual void Init() = 0;
  virtual bool IsAvailable() = 0;
  virtual void ShowAds(std::function<void(bool)> onFinish) = 0;
};

}  // namespace game
