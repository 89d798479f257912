/*
 * Makes palette files and three service components known to the level-data registry. Two of the
 * components need only a name and a description; the settings panel also lists the fields that
 * level data fills, its operations and its signal table.
 */
#include "services/ServicesTypes.h"

#include "framework/FrameworkTypes.h"
#include "platform/data/Registry.h"
#include "services/AdsSystem.h"
#include "services/AnalyticsHandler.h"
#include "services/ColourPalette.h"
#include "services/SettingsHandler.h"

namespace game {

void registerServicesTypes() {
  tl::reg::assetKind({"palette",
                      [](const std::string& rel) {
                        const std::string tail = ".palette.json";
                        // The length test comes first because the subtraction is unsigned: for the
                        // 6-character "x.json", 6 - 13 would wrap to a huge position and compare
                        // would throw.
                        return rel.size() >= tail.size() && rel.compare(rel.size() - tail.size(), tail.size(), tail) == 0;
                      },
                      [](const std::string& file) { services::ColourPalette::read(file); }});
  tl::reg::type<AnalyticsHandler>("AnalyticsHandler",
                                  "the scene's analytics fan-out: level starts, and the first end event of the scene");
  tl::reg::type<AdsSystem>("AdsSystem", "shows advertisements through the process-wide provider (the stand-by one)");
  auto settings = tl::reg::type<SettingsHandler>("SettingsHandler",
                                                 "the settings panel of the level screen: haptics switch and privacy text");
  // The quoted names are separate from the members they are bound to, so a renamed member must
  // keep its old string or level data that uses it no longer matches.
  settings.field("_url", &SettingsHandler::_url, "the privacy text, a path under the content folder")
      .field("_view", &SettingsHandler::_view, "the settings panel")
      .field("_root", &SettingsHandler::_root, "the settings button shown during play")
      .field("_hapticOn", &SettingsHandler::_hapticOn, "shown while haptics are off; switches them on")
      .field("_hapticOff", &SettingsHandler::_hapticOff, "shown while haptics are on; switches them off")
      .op("OpenView", &SettingsHandler::OpenView)
      .op("OnEnableHaptic", &SettingsHandler::OnEnableHaptic)
      .op("OnDisableHaptic", &SettingsHandler::OnDisableHaptic)
      .op("OpenPrivacyPolicy", &SettingsHandler::OpenPrivacyPolicy)
      .op("ShowRoot", &SettingsHandler::ShowRoot)
      .op("HideRoot", &SettingsHandler::HideRoot);
  // Takes the same static table that injectionClass() returns, so the registry and the live
  // component work from one list of handlers.
  listInjection(settings, SettingsHandler::injectionTable());
}

}  // namespace game
