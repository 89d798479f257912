/*
 * Measures the gap between the stored tick count and the present one on each update, and passes a
 * gap above the minimum to the registered handlers.
 */
#include "persistence/MissingDetector.h"

#include <algorithm>

#include "persistence/StoredMoment.h"
#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"

namespace game {

MissingDetector::MissingDetector(SavableAPI& savableApi, TimeService& timeService, uint16_t saveId)
    : _savableApi(savableApi), timeService_(timeService), timeServiceLifetime_(timeService.lifetime()), _id(saveId) {
  timeService.Register(*this);
}

MissingDetector::~MissingDetector() {
  // The time service may be destroyed first; the expired token then keeps its dangling reference
  // from being used.
  if (!timeServiceLifetime_.expired()) timeService_.UnRegister(*this);
}

void MissingDetector::Register(IMissingHandler& handler) { _list.push_back(&handler); }

void MissingDetector::UnRegister(IMissingHandler& handler) {
  auto it = std::find(_list.begin(), _list.end(), &handler);
  if (it != _list.end()) _list.erase(it);
}

void MissingDetector::OnUpdate(float) {
  const int64_t now = tl::Engine::current().clock().nowTicks();
  // On the first run nothing is stored, so now is stored and returned, and the gap is 0.
  const int64_t last = _savableApi.GetLong(_id, now);
  // A clock set back gives a negative difference: nothing to report.
  const double secondsMissing = ticksBetween(last, now) / static_cast<double>(tl::kTicksPerSecond);
  if (secondsMissing > kMinimumAbsenceSeconds)
    for (size_t i = 0; i < _list.size(); ++i) _list[i]->OnMissing(secondsMissing);
  _savableApi.SaveLong(_id, now);
}

}  // namespace game
