/*
 * Turns the JSON files of one content folder into checked documents, shared assets and project
 * settings. Text passes a nesting check before it is parsed; its structure is then read, object
 * ids are gathered, and values are checked against those ids only if the structure had no
 * problems. Template and settings results, failures included, are kept by path, so later requests
 * get the same asset or the same problems. Checks and loads call back into the library through
 * context objects, which is how a field in one file can bring in another. Library pointers in the
 * results are not owning, so the library must outlive them.
 */
#include "platform/data/Content.h"


#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/JsonLimits.h"
#include "platform/data/DocReader.h"
#include "platform/render/Quality.h"

namespace fs = std::filesystem;

namespace tl::data {

namespace {
// Reported like any other problem: at the scene object the deep part belongs to (its names from
// the root, "#i" for one without a name) and the way on from there.
void refuseDeepNesting(const std::string& file, const Json& j) {
  // Each step pairs a value with the label leading to it, such as ".objects" or "[2]". Without a
  // trail the function simply returns, so a caller that already knows the text is too deep needs
  // its own throw afterwards.
  auto trail = deepestTrail(j);
  if (!trail) return;
  std::vector<std::string> objects;
  std::vector<std::string> rest;
  const auto& steps = trail->steps;
  // For ".objects", "[0]", ".children", "[2]", ".components", "[1]", ".fields" the object path
  // takes item 0 and its child 2, and the last three labels stay in the rest as the field.
  for (size_t i = 1; i < steps.size(); ++i) {
    const std::string& parentLabel = steps[i - 1].second;
    const bool isObject = steps[i].first->is_object() && steps[i].second[0] == '[' &&
                          (parentLabel == ".objects" || parentLabel == ".children" || (i == 2 && parentLabel == ".root"));
    const bool isRoot = steps[i].first->is_object() && steps[i].second == ".root" && i == 1;
    // On reaching a scene object at most one label, the list just entered, can be waiting. Two or
    // more mean the trail has gone into something like components, where a key that happens to be
    // called "children" must not count as scene objects.
    if ((isObject || isRoot) && rest.size() <= 1) {
      rest.clear();
      const Json& o = *steps[i].first;
      objects.push_back(o.contains("name") && o["name"].is_string()
                            ? o["name"].get<std::string>()
                            : "#" + steps[i].second.substr(1, steps[i].second.size() - 2));
      continue;
    }
    rest.push_back(steps[i].second);
  }
  std::string objectPath;
  // Twenty names become the first 4, "..." and the last 4, while 12 or fewer stay whole. The erase
  // needs at least 8 names, which the size test guarantees.
  if (objects.size() > 12) objects.erase(objects.begin() + 4, objects.end() - 4), objects.insert(objects.begin() + 4, "...");
  for (auto& o : objects) objectPath += (objectPath.empty() ? "" : "/") + o;
  throw DataError({{file, objectPath, JsonTrail<Json>::joinLabels(rest),
                    "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects"}});
}
}  // namespace

bool ProjectSettings::hasTag(const std::string& tag) const {
  for (auto& t : tags)
    if (t == tag) return true;
  return false;
}

void ProjectSettings::applyTo(Engine& engine) const {
  // Replaces the engine's whole layer table, names and collision pairs alike, rather than merging
  // into it.
  engine.layers() = layers;
  engine.time().setFixedDeltaTime(physicsStep);
  Quality& quality = Quality::of(engine);
  quality.setTargetFrameRate(targetFrameRate);
  // Any text other than the two named here selects All; project() refuses unknown names before
  // they can get this far.
  quality.shadowQuality = shadowQuality == "Disable"    ? ShadowQuality::Disable
                          : shadowQuality == "HardOnly" ? ShadowQuality::HardOnly
                                                        : ShadowQuality::All;
}

ContentLibrary::ContentLibrary(std::string dir) : dir_(std::move(dir)) {}

// A folder of that name does not count, only a regular file.
bool ContentLibrary::exists(const std::string& path) const { return fs::is_regular_file(fs::path(dir_) / path); }

Json ContentLibrary::readJson(const std::string& path) const {
  // Binary mode keeps line endings as they are on disk, so the parser sees the file's own bytes
  // and positions in its messages match them.
  std::ifstream in(fs::path(dir_) / path, std::ios::binary);
  if (!in) throw DataError({{path, "", "", "cannot open the file"}});
  std::stringstream text;
  text << in.rdbuf();
  return parseJson(path, text.str());
}

Json ContentLibrary::parseJson(const std::string& path, const std::string& text) {
  // Depth first, before any document exists: building one that is too deep could itself
  // exhaust the stack.
  if (auto deep = findTooDeep<Json>(text)) {
    // The cut document shows which scene object the deep part belongs to.
    Json cut = parseCutAtDepth<Json>(text);
    // Cut text can still be malformed further on, in which case no object can be named. The throw
    // below then reports the place found by the text scan, and it also covers a cut document that
    // yields no trail.
    if (!cut.is_discarded()) refuseDeepNesting(path, cut);
    throw DataError({{path, "", *deep, "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects"}});
  }
  // With exceptions off, bad text comes back as a discarded value, so only malformed text pays for
  // the second, throwing parse.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    // Parse again with exceptions for the position of the fault.
    try {
      Json again = Json::parse(text);
      (void)again;
    } catch (const std::exception& e) {
      throw DataError({{path, "", "", std::string("malformed JSON: ") + e.what()}});
    }
    throw DataError({{path, "", "", "malformed JSON"}});
  }
  return j;
}

const ProjectSettings& ContentLibrary::project() {
  if (projectLoaded_) return project_;
  projectLoaded_ = true;
  // These stand when the file is missing or has no "tags" key; a "tags" list replaces them whole.
  project_.tags = {"Untagged", "MainCamera", "Player", "Respawn", "Finish", "EditorOnly", "GameController"};
  if (!exists("project.json")) return project_;
  const std::string file = "project.json";
  Json j = readJson(file);
  std::vector<Problem> problems;
  auto bad = [&](const std::string& field, const std::string& message) { problems.push_back({file, "", field, message}); };
  if (!j.is_object()) throw DataError({{file, "", "", "expects a JSON object"}});
  // Keys are handled in the order they are written, which ordered_json keeps. Collision pairs are
  // looked up by name at once, so "layers" has to come before a "collisions" list that uses its
  // names.
  for (auto& [key, value] : j.items()) {
    if (key == "layers") {
      if (!value.is_object()) {
        bad(key, "expects {\"name\": index}");
        continue;
      }
      // Clears the built-in names first, so an index the file leaves out ends up without a name
      // instead of keeping its default one.
      for (int i = 0; i < LayerTable::kCount; ++i) project_.layers.setName(i, "");
      for (auto& [name, index] : value.items()) {
        if (!isWholeNumberIn(index, 0, LayerTable::kCount - 1))
          bad("layers." + name, "expects an index 0..31");
        else project_.layers.setName(index.get<int>(), name);
      }
    } else if (key == "tags") {
      if (!value.is_array()) bad(key, "expects a list of names");
      else {
        project_.tags.clear();
        for (auto& t : value) {
          if (t.is_string()) project_.tags.push_back(t.get<std::string>());
          else bad(key, "expects a list of names");
        }
      }
    } else if (key == "collisions") {
      // Pairs that do not collide: [["PlayerLayer", "EnemyLayer"], ...]
      if (!value.is_array()) bad(key, "expects a list of layer pairs that do not collide");
      else
        for (auto& pair : value) {
          if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            bad(key, "expects a list of layer pairs that do not collide");
            continue;
          }
          int a = project_.layers.index(pair[0].get<std::string>()), b = project_.layers.index(pair[1].get<std::string>());
          if (a < 0 || b < 0) bad(key, "unknown layer in " + pair.dump());
          else project_.layers.setCollides(a, b, false);
        }
    } else if (key == "physicsStep") {
      // Zero is refused and exactly 1 is accepted; 0.02 gives 50 steps per second of game time.
      if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > 1) bad(key, "expects seconds in (0, 1]");
      else project_.physicsStep = value.get<float>();
    } else if (key == "targetFrameRate") {
      if (!isWholeNumberIn(value, 1, 1000))
        bad(key, "expects a positive int up to 1000");
      else project_.targetFrameRate = value.get<int>();
    } else if (key == "shadowQuality") {
      static const std::vector<std::string> kQualities{"Disable", "HardOnly", "All"};
      if (!value.is_string() || std::find(kQualities.begin(), kQualities.end(), value.get<std::string>()) == kQualities.end())
        bad(key, "expects Disable, HardOnly or All");
      else project_.shadowQuality = value.get<std::string>();
    } else {
      bad(key, "unknown key");
    }
  }
  // Objects that give no tag get "Untagged", so the list must hold it even when the file's own
  // list does not.
  if (!project_.hasTag("Untagged")) project_.tags.insert(project_.tags.begin(), "Untagged");
  // Valid keys have already been written into the settings by now. Resetting both the flag and the
  // settings drops that half-applied state and makes the next call read the file again.
  if (!problems.empty()) {
    projectLoaded_ = false;
    project_ = {};
    throw DataError(problems);
  }
  return project_;
}

CheckContext ContentLibrary::checkContext(const std::string&, const std::map<std::string, std::vector<std::string>>* ids,
                                          std::vector<std::string>* chain) {
  CheckContext ctx;
  ctx.layers = &project().layers;
  ctx.contentDir = dir_;
  ctx.ids = ids;
  // The callback keeps its own copy because the caller's chain shrinks again once its template is
  // done, and each check then starts from the same chain. Templates named in fields therefore
  // count towards the nesting limit too.
  std::vector<std::string> chainCopy = chain ? *chain : std::vector<std::string>{};
  ctx.checkTemplate = [this, chainCopy](const std::string& path) -> std::optional<std::string> {
    // A template that names itself or one being loaded (a spawner of its own kind) is fine.
    if (templates_.count(path) && templates_[path].loading) return std::nullopt;
    std::vector<std::string> chain = chainCopy;
    std::vector<Problem> problems;
    auto asset = loadTemplateFor(path, chain, problems, "", "");
    // The empty file name means no referring object is reported; this callback words that message
    // itself and quotes just the first problem.
    if (problems.empty() && asset) return std::nullopt;
    return "template '" + path + "' does not load" + (problems.empty() ? "" : ": " + problems.front().line());
  };
  ctx.checkSettings = [this](const std::string& path, const std::string& typeName) -> std::optional<std::string> {
    try {
      loadSettings(path, typeName);
      return std::nullopt;
    } catch (const DataError& e) {
      return "settings asset '" + path + "' does not load: " + e.problems().front().line();
    }
  };
  // Tests only that the file is there; its content is not read.
  ctx.checkAsset = [this](const std::string& path) -> std::optional<std::string> {
    if (exists(path)) return std::nullopt;
    return "missing asset file '" + path + "'";
  };
  return ctx;
}

LoadContext ContentLibrary::loadContext(const LayerTable& layers) {
  LoadContext ctx;
  // Keeps a pointer, so the caller's table must outlive the context. The id map is left empty for
  // the caller to fill.
  ctx.layers = &layers;
  ctx.contentDir = dir_;
  ctx.loadTemplate = [this](const std::string& path) { return loadTemplate(path); };
  ctx.loadSettings = [this](const std::string& path) { return loadSettings(path); };
  return ctx;
}

std::shared_ptr<const TemplateAsset> ContentLibrary::loadTemplateFor(const std::string& path, std::vector<std::string>& chain,
                                                                     std::vector<Problem>& problems, const std::string& file,
                                                                     const std::string& object) {
  // The chain holds the templates around this one, so with a limit of 8 a ninth level is refused.
  // This comes before the lookup, so a refusal here is not stored against the template, which may
  // load well from a shallower place.
  if (chain.size() >= kMaxTemplateNesting) {
    problems.push_back({file, object, "template",
                        "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels at '" + path + "'"});
    return nullptr;
  }
  TemplateEntry& entry = templates_[path];
  // Meeting an entry that is still loading means the template contains itself. With A holding B
  // and B holding A, the chain is A, B when A comes up again, and the message reads "A -> B -> A".
  if (entry.loading) {
    std::string cycle;
    for (auto& c : chain) cycle += c + " -> ";
    problems.push_back({file, object, "template", "template cycle: " + cycle + path});
    return nullptr;
  }
  // A finished entry has either an asset or problems. Both are answered from here without reading
  // the file again.
  if (entry.asset || !entry.problems.empty()) {
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    return entry.problems.empty() ? entry.asset : nullptr;
  }
  // Kept apart from the caller's list, which may already hold faults of other files; only this
  // list decides whether the template failed and what is stored for it.
  std::vector<Problem> own;
  auto asset = std::make_shared<TemplateAsset>();
  asset->path = path;
  asset->library = this;
  // Flag and chain must be set before the root is read, since nested instances are loaded during
  // that read and rely on both to detect cycles and depth.
  entry.loading = true;
  chain.push_back(path);
  try {
    Json j = readJson(path);
    if (!j.is_object() || !j.contains("root")) throw DataError({{path, "", "", "a template file is {\"root\": object}"}});
    for (auto& [key, value] : j.items())
      if (key != "root") own.push_back({path, "", key, "unknown key"});
    DocReader reader{*this, path, own, chain};
    asset->root = reader.readObject(j["root"], "", 0);
    // Ids must be complete before values are checked, because a reference may name an object that
    // appears later in the tree.
    reader.collectIds(asset->root, "", asset->ids);
    if (own.empty()) reader.checkValues(asset->root, "", checkContext(path, &asset->ids, &chain));
  } catch (const DataError& e) {
    own.insert(own.end(), e.problems().begin(), e.problems().end());
  }
  // Placed after the catch so that the chain is restored and the loading flag cleared when a
  // DataError ended the read as well.
  chain.pop_back();
  TemplateEntry& done = templates_[path];
  done.loading = false;
  // When another document refers to this template, the referring object is named first and the
  // template's own faults follow.
  if (!file.empty() && !own.empty()) problems.push_back({file, object, "template", "template '" + path + "' does not load"});
  problems.insert(problems.end(), own.begin(), own.end());
  done.problems = own;
  if (own.empty()) done.asset = asset;
  return done.asset;
}

std::shared_ptr<const TemplateAsset> ContentLibrary::loadTemplate(const std::string& path) {
  std::vector<std::string> chain;
  std::vector<Problem> problems;
  auto asset = loadTemplateFor(path, chain, problems, "", "");
  if (!problems.empty()) throw DataError(problems);
  return asset;
}

std::shared_ptr<void> ContentLibrary::loadSettings(const std::string& path, const std::string& typeName) {
  auto it = settings_.find(path);
  if (it == settings_.end()) {
    // Built on the side and added to the map only once it is finished, whether it loaded or
    // failed.
    SettingsEntry entry;
    try {
      Json j = readJson(path);
      if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw DataError({{path, "", "type", "a settings asset is {\"type\": name, \"fields\": {...}}"}});
      entry.typeName = j["type"].get<std::string>();
      const TypeInfo* info = registry().find(entry.typeName);
      if (!info || !info->isSettings) throw DataError({{path, "", "type", "unknown settings asset type '" + entry.typeName + "'"}});
      for (auto& [key, value] : j.items())
        if (key != "type" && key != "fields") entry.problems.push_back({path, "", key, "unknown key"});
      // A missing "fields" key counts as an empty object, so the asset keeps the values
      // makeSettings gives it.
      Json fields = j.value("fields", Json::object());
      if (!fields.is_object()) throw DataError({{path, "", "fields", "expects an object"}});
      // No ids are passed, as a settings file has no scene objects to refer to.
      CheckContext check = checkContext(path, nullptr, nullptr);
      for (auto& [key, value] : fields.items()) {
        const FieldInfo* f = info->field(key);
        if (!f) entry.problems.push_back({path, "", key, "unknown field of " + entry.typeName});
        else if (auto e = f->check(value, check)) entry.problems.push_back({path, "", key, *e});
      }
      // The instance is made only after every field has passed, so none is left half filled. That
      // also makes the unguarded field lookup in the loop below valid, since each key was found
      // once already.
      if (entry.problems.empty()) {
        entry.asset = info->makeSettings();
        LoadContext load = loadContext(project().layers);
        for (auto& [key, value] : fields.items()) info->field(key)->read(entry.asset.get(), value, load);
      }
    } catch (const DataError& e) {
      entry.problems = e.problems();
    }
    it = settings_.emplace(path, std::move(entry)).first;
  }
  const SettingsEntry& e = it->second;
  if (!e.problems.empty()) throw DataError(e.problems);
  // The type is compared on every call and not stored as a problem: asking for the wrong type
  // throws, yet a later call with the right type still gets the asset.
  if (!typeName.empty() && typeName != e.typeName)
    throw DataError({{path, "", "type", "is a " + e.typeName + ", not a " + typeName}});
  return e.asset;
}

SceneDoc ContentLibrary::loadScene(const std::string& path) { return parseScene(path, readJson(path)); }

SceneDoc ContentLibrary::parseScene(const std::string& path, const Json& j) {
  SceneDoc doc;
  doc.library = this;
  doc.path = path;
  std::vector<Problem> problems;
  std::vector<std::string> chain;
  // Documents handed in directly have not been through parseJson, so depth is tested here again
  // before the recursive reading starts.
  refuseDeepNesting(path, j);
  if (!j.is_object()) throw DataError({{path, "", "", "a scene file is {\"name\": ..., \"objects\": [...]}"}});
  for (auto& [key, value] : j.items())
    if (key != "name" && key != "objects") problems.push_back({path, "", key, "unknown key"});
  if (!j.contains("name") || !j["name"].is_string()) problems.push_back({path, "", "name", "expects a string"});
  else doc.name = j["name"].get<std::string>();
  if (!j.contains("objects") || !j["objects"].is_array()) problems.push_back({path, "", "objects", "expects a list"});
  else {
    DocReader reader{*this, path, problems, chain};
    for (size_t i = 0; i < j["objects"].size(); ++i) doc.objects.push_back(reader.readObject(j["objects"][i], "", i));
    std::map<std::string, std::vector<std::string>> ids;
    // Ids of all root objects go into one map before any value is checked, so a reference can
    // reach any part of the scene and ids are compared across the whole file.
    for (auto& o : doc.objects) reader.collectIds(o, "", ids);
    // Values are checked only when the structure had no problems, since faults there would cause
    // misleading follow-on messages about ids.
    if (problems.empty()) {
      CheckContext ctx = checkContext(path, &ids, &chain);
      for (auto& o : doc.objects) reader.checkValues(o, "", ctx);
    }

  }
  if (!problems.empty()) throw DataError(problems);
  return doc;
}

std::vector<std::string> ContentLibrary::buildScenePaths() {
  const std::string file = "build.json";
  Json j = readJson(file);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
    throw DataError({{file, "", "scenes", "expects a list of scene paths, the boot scene first"}});
  std::vector<std::string> paths;
  std::vector<Problem> problems;
  for (auto& s : j["scenes"]) {
    if (!s.is_string()) problems.push_back({file, "", "scenes", "expects scene paths"});
    else if (!exists(s.get<std::string>())) problems.push_back({file, "", "scenes", "missing scene '" + s.get<std::string>() + "'"});
    else paths.push_back(s.get<std::string>());
  }
  // A bad entry fails the whole list instead of being skipped; dropping one would shift the build
  // index of every scene after it.
  if (!problems.empty()) throw DataError(problems);
  return paths;
}

std::vector<SceneEntry> ContentLibrary::buildList() {
  std::vector<SceneEntry> list;
  std::vector<Problem> problems;
  for (auto& path : buildScenePaths()) {
    try {
      auto doc = std::make_shared<SceneDoc>(loadScene(path));
      // Only scenes of the build list get this check; loadScene alone accepts a level without
      // walkable ground.
      auto navigation = checkSceneNavigation(*this, *doc);
      if (!navigation.empty()) throw DataError(navigation);
      // The callback shares ownership of the parsed document, so each time the scene is built it
      // comes from memory and the file is not read again.
      list.push_back({doc->name, [doc](Scene& scene) { buildScene(*doc, scene); }});
    } catch (const DataError& e) {
      // Gathers the faults and goes on to the next scene, so one run reports on all of them.
      problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
  }
  if (!problems.empty()) throw DataError(problems);
  return list;
}

namespace {
std::map<std::string, std::unique_ptr<ContentLibrary>>& libraries() {
  // A static inside the function is made on first use, so it is ready even when called while other
  // globals are being initialised.
  static std::map<std::string, std::unique_ptr<ContentLibrary>> all;
  return all;
}
}  // namespace

ContentLibrary& library(const std::string& dir) {
  auto& all = libraries();
  // The folder text is compared as given: "content" and "./content" make two libraries, each with
  // its own settings instances.
  auto it = all.find(dir);
  if (it == all.end()) it = all.emplace(dir, std::make_unique<ContentLibrary>(dir)).first;
  return *it->second;
}

// References from library() and the library pointers in scene documents and template assets dangle
// after this, so drop them first. Settings assets still held through a shared pointer live on, but
// a new library loads its own instances.
void resetLibraries() { libraries().clear(); }

}  // namespace tl::data
