/*
 * Registers the analytics handler under the same name its typeName returns, with a short
 * description for the registry.
 */
#include "services/ServicesTypes.h"

#include "platform/data/Registry.h"
#include "services/AnalyticsHandler.h"

namespace game {

void registerServicesTypes() {
  tl::reg::type<AnalyticsHandler>("AnalyticsHandler",
                                  "the scene's analytics fan-out: level starts, and the first end event of the scene");
}

}  // namespace game
