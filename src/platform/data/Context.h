#pragma once
// What a field sees while a file is checked, loaded or saved, and the errors that checks report.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/Layers.h"

namespace tl {
class Component;
class GameObject;
}  // namespace tl

namespace tl::data {

using Json = nlohmann::ordered_json;
class TemplateAsset;

// One fault in a content file: "scenes/Level01.json: object 'Gun/Barrel': field 'speed': expects a float".
struct Problem {
  std::string file;
  std::string object;
  std::string field;
  std::string message;
  std::string line() const;
};

class DataError : public EngineError {
 public:
  explicit DataError(std::vector<Problem> problems);
  const std::vector<Problem>& problems() const { return problems_; }

 private:
  std::vector<Problem> problems_;
};

// Checking a value before anything is created. `ids` maps every object id of the file to the
// registered component types on that object.
struct CheckContext {
  const LayerTable* layers = nullptr;
  std::string contentDir;  // where asset paths resolve ("" for the working folder)
  const std::map<std::string, std::vector<std::string>>* ids = nullptr;
  // Error text for a template path that does not load, or nothing.
  std::function<std::optional<std::string>(const std::string& path)> checkTemplate;
  // Error text for a settings asset path that does not load as `typeName`, or nothing.
  std::function<std::optional<std::string>(const std::string& path, const std::string& typeName)> checkSettings;
  // Error text for a plain asset path that does not exist, or nothing.
  std::function<std::optional<std::string>(const std::string& path)> checkAsset;
};

// Filling fields of freshly made components. References resolve through `ids`.
struct LoadContext {
  const LayerTable* layers = nullptr;
  std::string contentDir;  // where asset paths resolve ("" for the working folder)
  std::map<std::string, GameObject*> ids;
  std::function<std::shared_ptr<const TemplateAsset>(const std::string&)> loadTemplate;
  std::function<std::shared_ptr<void>(const std::string& path)> loadSettings;
};

// Writing fields out. `idOf` names an object of the saved set ("" for one outside it).
struct SaveContext {
  const LayerTable* layers = nullptr;
  std::function<std::string(const GameObject*)> idOf;
};

}  // namespace tl::data
