#include <cstdio>
#include <stdexcept>

#include "Commands.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace cli {

// Checks every scene, template and settings asset of a content folder; one line per problem.
int checkCommand(const Args& args) {
  auto unknown = args.unknown({}, {"--content"});
  if (!unknown.empty()) throw std::invalid_argument("check: unknown option " + unknown.front());
  std::string dir = game::contentDir();
  if (auto v = args.value("--content")) dir = *v;
  if (!args.words().empty()) dir = args.words().front();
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
