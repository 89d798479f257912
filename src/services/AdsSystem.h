#pragma once
// Shows an advertisement through the process-wide provider and reports whether it completed.
// The first AdsSystem made installs the stand-by provider; no game component asks for an
// advertisement.
#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "services/IAdsProvider.h"

namespace game {

class AdsSystem : public tl::Component {
 public:
  std::string_view typeName() const override { return "AdsSystem"; }

  bool IsAvailable() const;
  // Stops the show under way, if any, and starts a new one; onFinish(true) when the provider
  // showed it to the end, onFinish(false) when no advertisement could be shown.
  void ShowAds(std::function<void(bool)> onFinish);

  static IAdsProvider* provider() { return _adsProvider.get(); }
  // Replaces the provider (tests, a real provider).
  static void installProvider(std::unique_ptr<IAdsProvider> provider) { _adsProvider = std::move(provider); }

 protected:
  void onCreate() override;
  // Installs the stand-by provider.
  virtual void Init();

 private:
  tl::Routine show(std::function<void(bool)> onFinish);

  static std::unique_ptr<IAdsProvider> _adsProvider;
  tl::RoutineHandle _current;
};

}  // namespace game
