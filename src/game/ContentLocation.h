#pragma once
// Where the game's content folder is. In order: the folder asked for by --content, else
// $TURFLINE_CONTENT; else the installed content beside the binary (../share/turfline/content from
// the folder the binary is in); else the content of the source tree the binary was built from. A
// folder asked for is used or refused, never passed over; the other two are looked at in turn. A
// folder is content when it holds build.json.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// No content folder: the message names every place looked at and why it was looked at.
class ContentNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ContentSearch {
  std::optional<std::string> option;       // --content
  std::optional<std::string> environment;  // $TURFLINE_CONTENT (empty counts as unset)
  std::filesystem::path executable;        // the running binary; empty: nothing beside it
  std::string besideBinary;                // relative to the binary's folder
  std::string sourceTree;                  // empty: the binary has none
};

struct ContentPlace {
  std::filesystem::path dir;
  std::string reason;  // "--content", "TURFLINE_CONTENT", "beside the binary", "the source tree"
};

// The places a search looks at, in order.
std::vector<ContentPlace> contentPlaces(const ContentSearch& search);
// The first place holding content; throws ContentNotFound.
ContentPlace findContent(const ContentSearch& search);

// This binary's search: `option`, the environment, /proc/self/exe and what the build compiled in.
ContentSearch contentSearch(const std::optional<std::string>& option);
std::filesystem::path runningExecutable();

}  // namespace game
