#include <cstdio>

#include "Commands.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace cli {

// Checks every scene, template and settings asset of a content folder; one line per problem.
int checkCommand(const CheckArgs& args) {
  // A folder named is checked as it is (a missing one is a problem found); else the game's own.
  std::string dir = args.dir ? *args.dir : contentFolder(std::nullopt);
  tl::registerPlatformTypes();
  game::registerGameTypes();
  auto problems = tl::data::checkContent(dir);
  for (auto& p : problems) std::fprintf(stderr, "%s\n", p.line().c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "turfline: %zu problem(s) in %s\n", problems.size(), dir.c_str());
    return 1;
  }
  std::printf("turfline: %s is sound\n", dir.c_str());
  return 0;
}

}  // namespace cli
