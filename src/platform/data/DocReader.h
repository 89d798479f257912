#pragma once
// Reads the object trees of scene and template files into documents, noting every problem.
#include <set>

#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace tl::data {

// Objects inside one another in one file, and template instances inside templates; the game's
// own scenes nest about 5 deep.
inline constexpr int kMaxObjectNesting = 32;
inline constexpr size_t kMaxTemplateNesting = 8;

struct DocReader {
  ContentLibrary& lib;
  std::string file;
  std::vector<Problem>& problems;
  std::vector<std::string>& chain;  // templates being loaded, outermost first

  void problem(const std::string& object, const std::string& field, const std::string& message) {
    problems.push_back({file, object, field, message});
  }
  // `depth` counts the object itself (1 for a root).
  ObjectDoc readObject(const Json& j, const std::string& parentPath, size_t index, int depth = 1);
  // Object ids and the registered component types on each; duplicate ids are problems.
  void collectIds(const ObjectDoc& d, const std::string& path, std::map<std::string, std::vector<std::string>>& ids);
  // Every field value and override, against the file's ids.
  void checkValues(const ObjectDoc& d, const std::string& path, const CheckContext& ctx);
};

// "Parent/Child" from the root of a document to a descendant document, or nullptr (with
// `missing` saying where the path stops). A path goes on through a nested template instance by
// the instance's name into the parts of its template.
const ObjectDoc* findDoc(const ObjectDoc& root, const std::string& relativePath, std::string* missing = nullptr);
// The document whose components and children an object has once built: a template instance's
// are its template root's.
const ObjectDoc& partsOf(const ObjectDoc& d);

}  // namespace tl::data
