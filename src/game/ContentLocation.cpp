/*
 * Picks the folder the game reads its content from. contentSearch gathers the inputs from the
 * running process, contentPlaces turns them into an ordered list of candidates, and findContent
 * returns the first one that passes holdsContent or throws. The ordering itself depends only on
 * the ContentSearch passed in.
 */
#include "game/ContentLocation.h"

#include <cstdlib>
#include <system_error>

#include "buildinfo/BuildInfo.h"

namespace game {

namespace {
bool holdsContent(const std::filesystem::path& dir) {
  // With the error code, a folder that is missing or cannot be read counts as holding no content
  // instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "build.json", ec);
}
}  // namespace

std::vector<ContentPlace> contentPlaces(const ContentSearch& search) {
  if (search.option) return {{*search.option, "--content"}};
  if (search.environment && !search.environment->empty()) return {{*search.environment, "TURFLINE_CONTENT"}};
  std::vector<ContentPlace> places;
  // With /opt/bin/turfline and ../share/x this gives /opt/share/x; normalising drops the "bin/.."
  // from the path shown in messages.
  if (!search.executable.empty() && !search.besideBinary.empty())
    places.push_back({(search.executable.parent_path() / search.besideBinary).lexically_normal(), "beside the binary"});
  if (!search.sourceTree.empty()) places.push_back({search.sourceTree, "the source tree"});
  return places;
}

ContentPlace findContent(const ContentSearch& search) {
  std::vector<ContentPlace> places = contentPlaces(search);
  for (const ContentPlace& place : places)
    if (holdsContent(place.dir)) return place;
  std::string message;
  // One place alone does not prove it was asked for: a default search can also be down to one, so
  // the source is checked too.
  if (places.size() == 1 && (search.option || (search.environment && !search.environment->empty()))) {
    message = "no content folder at " + places[0].dir.string() + " (given by " + places[0].reason + "): it has no build.json";
  } else {
    message = "no content folder found; looked at";
    for (size_t i = 0; i < places.size(); ++i)
      message += (i ? ", " : " ") + places[i].dir.string() + " (" + places[i].reason + ")";
    if (places.empty()) message += " nothing";
    message += "; none has a build.json. Name one with --content DIR or TURFLINE_CONTENT";
  }
  throw ContentNotFound(message);
}

std::filesystem::path runningExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

ContentSearch contentSearch(const std::optional<std::string>& option) {
  ContentSearch search;
  search.option = option;
  if (const char* env = std::getenv("TURFLINE_CONTENT")) search.environment = env;
  search.executable = runningExecutable();
  search.besideBinary = TURFLINE_CONTENT_FROM_BIN;
  search.sourceTree = buildinfo::sourceContentDir();
  return search;
}

}  // namespace game
