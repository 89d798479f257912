#pragma once
// Level data on disk: project settings, scenes, templates and settings assets under one content
// folder. Every file is checked whole before anything is made from it; a file with problems
// throws DataError listing each one (file, object path, field).
//
//   project   {"layers": {"Default": 0, ...}, "tags": [...], "collisions": [["PlayerLayer", "EnemyLayer"], ...]
//              (pairs that do not collide), "physicsStep": 0.02, "targetFrameRate": 60, "shadowQuality": "All"}  (Disable, HardOnly, All)
//   build     {"scenes": ["scenes/Boot.json", "scenes/Level01.json", ...]}   (index 0 boots)
//   scene     {"name": "Level01", "objects": [object, ...]}
//   template  {"root": object}
//   settings  {"type": "TimerScriptableObject", "fields": {...}}
//   object    {"id", "name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
//              "components": [{"type", "enabled", "fields": {...}}], "children": [object, ...]}
//   instance  {"template": "templates/X.json", "id", "name", "active", "transform",
//              "overrides": [{"object": "Child/Path" or "", "component": "Type", "field": "f", "value": v}]}
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Context.h"
#include "platform/scene/Engine.h"

namespace tl::data {

struct ComponentDoc {
  std::string type;
  bool enabled = true;
  Json fields = Json::object();
};

struct OverrideDoc {
  std::string object;
  std::string component;
  std::string field;
  Json value;
  // {"object": "Child/Path", "active": false} shows or hides a part instead of setting a field.
  std::optional<bool> active;
};

struct ObjectDoc {
  std::string id;
  std::string name;
  std::string tag = "Untagged";
  std::string layer = "Default";
  bool active = true;
  bool hasTransform = false;
  Vec3 position{0.0f};
  Vec3 euler{0.0f};
  Vec3 scale{1.0f};
  std::vector<ComponentDoc> components;
  std::vector<ObjectDoc> children;
  // Template instances
  std::shared_ptr<const TemplateAsset> instanceOf;
  std::vector<OverrideDoc> overrides;
};

class ContentLibrary;

class TemplateAsset {
 public:
  std::string path;  // relative to the content folder
  ObjectDoc root;
  // Object ids of the template and the component types on each.
  std::map<std::string, std::vector<std::string>> ids;
  ContentLibrary* library = nullptr;
  // Builds a copy (hooks held back by the caller's scope) and returns its root.
  GameObject& build(Scene& scene, GameObject* parent) const;
};

struct SceneDoc {
  ContentLibrary* library = nullptr;
  std::string path;
  std::string name;
  std::vector<ObjectDoc> objects;
};

struct ProjectSettings {
  LayerTable layers;
  std::vector<std::string> tags;
  float physicsStep = 0.02f;
  int targetFrameRate = 60;
  std::string shadowQuality = "All";
  bool hasTag(const std::string& tag) const;
  void applyTo(Engine& engine) const;
};

// One content folder. Libraries live for the whole process, so templates and settings assets
// are loaded once and shared by every scene and engine.
class ContentLibrary {
 public:
  explicit ContentLibrary(std::string dir);
  const std::string& dir() const { return dir_; }
  // Loads project.json on first use (built-in defaults when the file is missing).
  const ProjectSettings& project();

  SceneDoc loadScene(const std::string& path);
  // Checks an already parsed scene as if it were the file `path`.
  SceneDoc parseScene(const std::string& path, const Json& j);
  std::shared_ptr<const TemplateAsset> loadTemplate(const std::string& path);
  // The shared instance of a settings asset of registered type `typeName` ("" accepts any).
  std::shared_ptr<void> loadSettings(const std::string& path, const std::string& typeName = "");
  // The scenes of build.json by build index.
  std::vector<SceneEntry> buildList();
  std::vector<std::string> buildScenePaths();

  // Reads and parses a JSON file; throws DataError naming the file.
  Json readJson(const std::string& path) const;
  // Parses `text` as the file `path` would be: DataError when it is not JSON or nests deeper
  // than the limit (found while parsing, so no too-deep document is ever built).
  static Json parseJson(const std::string& path, const std::string& text);
  bool exists(const std::string& path) const;
  // Field loading for objects made from this folder.
  LoadContext loadContext(const LayerTable& layers);

 private:
  friend class TemplateAsset;
  struct TemplateEntry {
    bool loading = false;
    std::shared_ptr<const TemplateAsset> asset;
    std::vector<Problem> problems;
  };
  struct SettingsEntry {
    std::string typeName;
    std::shared_ptr<void> asset;
    std::vector<Problem> problems;
  };
  CheckContext checkContext(const std::string& file, const std::map<std::string, std::vector<std::string>>* ids,
                            std::vector<std::string>* templateChain);
  std::shared_ptr<const TemplateAsset> loadTemplateFor(const std::string& path, std::vector<std::string>& chain,
                                                       std::vector<Problem>& problems, const std::string& file,
                                                       const std::string& object);

  std::string dir_;
  bool projectLoaded_ = false;
  ProjectSettings project_;
  std::map<std::string, TemplateEntry> templates_;
  std::map<std::string, SettingsEntry> settings_;
  friend struct DocReader;
};

// The process-lived library of a folder.
ContentLibrary& library(const std::string& dir);
// Forgets every library (and with them the shared settings assets); for tests.
void resetLibraries();

// Fills `scene` (inside its build scope) with the objects of a checked scene.
void buildScene(const SceneDoc& doc, Scene& scene);
// Writes a live scene in the scene format (template instances come out as plain objects).
Json saveScene(const Scene& scene);

// A copy of a live object and its subtree as a new root at `position`/`rotation` under `parent`,
// made like a template copy (creation and enable hooks inside the call). References inside the
// subtree point at the copy's own parts; others at what the original points at.
GameObject& cloneObject(const GameObject& original, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
// Writes a settings asset of registered type `typeName` in the settings asset format.
Json saveSettings(const std::string& typeName, const void* asset, const LayerTable& layers);

// A level scene (one of the build list) with navigation agents, placed or in templates its
// components make, and no walkable ground for its navigation mesh: one problem naming the file.
// The build list and the content check refuse such a level.
std::vector<Problem> checkSceneNavigation(ContentLibrary& lib, const SceneDoc& doc);

// Every problem of every scene, template and settings asset under `dir`, one per line.
std::vector<Problem> checkContent(const std::string& dir);

}  // namespace tl::data
