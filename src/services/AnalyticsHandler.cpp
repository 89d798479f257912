/*
 * Passes level events on to the providers made in onCreate(), which also clears the flag that lets
 * only the first end event of a level through.
 */
#include "services/AnalyticsHandler.h"

#include "services/OutsideServices.h"

namespace game {

void AnalyticsHandler::onCreate() {
  _wasSentTransition = false;
  _providers.clear();
  _providers.push_back(std::make_unique<VaroAnalytics>());
}

void AnalyticsHandler::StartOutsideServices() {
  services::OutsideService& social = services::socialService();
  if (social.isInitialised()) social.logActivation();
  else social.initialise();
  // Made only for its constructor, which initialises the tracker; it is not added to _providers,
  // so level events do not reach it.
  GameAnalyticsProvider provider;
}

void AnalyticsHandler::LevelStart(int index) {
  for (auto& p : _providers) p->LevelStart(index);
}

// The first end event wins: a Restart after a LevelFinish reaches no provider.
template <class Fn>
void AnalyticsHandler::endEvent(Fn&& forward) {
  if (_wasSentTransition) return;
  for (auto& p : _providers) forward(*p);
  _wasSentTransition = true;
}

void AnalyticsHandler::LevelFinish(int index, int totalSeconds) {
  endEvent([&](IAnalytics& p) { p.LevelFinish(index, totalSeconds); });
}

void AnalyticsHandler::LevelFail(int index, int totalSeconds) {
  endEvent([&](IAnalytics& p) { p.FailLevel(index, totalSeconds); });
}

void AnalyticsHandler::Restart(int index, int totalSeconds) {
  endEvent([&](IAnalytics& p) { p.Restart(index, totalSeconds); });
}

void AnalyticsHandler::CustomEvent(const std::string&) {}

}  // namespace game
