/*
 * Hands each show request to one provider shared by every instance, running it as a routine so
 * that a newer request can stop the one before it.
 */
#include "services/AdsSystem.h"

#include "services/FakeAdsProvider.h"

namespace game {

std::unique_ptr<IAdsProvider> AdsSystem::_adsProvider;

void AdsSystem::onCreate() {
  if (!_adsProvider) Init();
}

void AdsSystem::Init() {
  _adsProvider = std::make_unique<FakeAdsProvider>();
  _adsProvider->Init();
}

bool AdsSystem::IsAvailable() const { return _adsProvider && _adsProvider->IsAvailable(); }

void AdsSystem::ShowAds(std::function<void(bool)> onFinish) {
  if (_current) stopRoutine(_current);
  _current = startRoutine(show(std::move(onFinish)), "ShowAds");
}

tl::Routine AdsSystem::show(std::function<void(bool)> onFinish) {
  // The callback gets false here, so the caller has an answer even without a provider.
  if (IsAvailable()) _adsProvider->ShowAds(onFinish);
  else if (onFinish) onFinish(false);
  co_return;
}

}  // namespace game
