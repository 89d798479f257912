// turfline settings list|get NAME|set NAME VALUE [--config-dir DIR]
#include <cstdio>

#include "Commands.h"
#include "game/HeadlessRunner.h"
#include "platform/prefs/ConfigDir.h"
#include "services/GameSettings.h"

namespace cli {

int settingsCommand(const SettingsArgs& args) {
  // The tool, unlike the game, fails when the directory cannot be used.
  services::GameSettings& s = services::openSettings(tl::resolveConfigDir(args.configDir));
  if (!s.file()) return 1;
  if (args.action == "list") {
    for (const services::SettingSpec& spec : services::settingSpecs())
      std::printf("%s %s\n", spec.name.c_str(), s.text(spec.name).c_str());
    return 0;
  }
  if (args.action == "get") {
    if (!services::findSettingSpec(args.name)) {
      std::fprintf(stderr, "turfline: settings get: unknown option '%s' (turfline settings list shows them)\n",
                   args.name.c_str());
      return 1;
    }
    std::printf("%s\n", s.text(args.name).c_str());
    return 0;
  }
  // A refused value is a refused command line (exit 2), and the file is left as it was.
  const services::SettingSpec* spec = services::findSettingSpec(args.name);
  std::string error;
  if (!spec) throw game::RunRequestError("settings set: unknown option '" + args.name + "' (turfline settings list shows them)");
  if (!services::GameSettings::normalise(*spec, args.value, &error))
    throw game::RunRequestError("settings set " + args.name + ": " + error);
  if (!s.set(args.name, args.value, &error)) {
    std::fprintf(stderr, "turfline: settings set: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s %s\n", args.name.c_str(), s.text(args.name).c_str());
  return 0;
}

}  // namespace cli
