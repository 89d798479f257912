/*
 * Reads scene and template objects from JSON into ObjectDoc trees and checks them before anything
 * is built. The steps have a fixed order: readObject builds the tree and drops unknown components
 * and fields, collectIds maps ids to component types, and checkValues tests field values and
 * overrides against those ids. Faults go to the shared problems list with the object's path, and
 * reading carries on where it can. A template instance keeps a pointer to its loaded template
 * instead of a copy of its parts, which partsOf and findDoc follow.
 */
#include "platform/data/DocReader.h"

namespace tl::data {

namespace {
// Returns nothing for a wrong length or a non-number and reports no problem itself, as only the
// caller knows the key.
std::optional<Vec3> readVec3(const Json& j) {
  if (!j.is_array() || j.size() != 3) return std::nullopt;
  Vec3 v;
  for (int i = 0; i < 3; ++i) {
    if (!isFloat(j[i])) return std::nullopt;
    v[i] = j[i].get<float>();
  }
  return v;
}

// Holds the keys of plain objects and of instances together; readObject refuses the wrong mixtures
// separately.
const std::set<std::string> kObjectKeys{"id", "name", "tag", "layer", "active", "transform", "components", "children",
                                        "template", "overrides"};
}  // namespace

// Follows instances of instances to the object that really holds components and children. If d is
// an instance of a template whose root is itself an instance, the result is the inner template's
// root. The walk ends because loadTemplateFor refuses template cycles.
const ObjectDoc& partsOf(const ObjectDoc& d) {
  const ObjectDoc* at = &d;
  while (at->instanceOf) at = &at->instanceOf->root;
  return *at;
}

// Walks a path one name at a time; an empty path gives the root, and among children of equal name
// the first wins. For "Gun/Barrel" the first round takes "Gun" and sets start to 4, the second
// takes "Barrel", finds no further slash and stops.
const ObjectDoc* findDoc(const ObjectDoc& root, const std::string& relativePath, std::string* missing) {
  const ObjectDoc* at = &root;
  size_t start = 0;
  while (!relativePath.empty()) {
    size_t slash = relativePath.find('/', start);
    std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // A nested instance's parts are those of its template, as they are once it is built.
    const ObjectDoc* next = nullptr;
    for (auto& c : partsOf(*at).children)
      if (c.name == part) {
        next = &c;
        break;
      }
    if (!next) {
      // Filled only when an earlier part was found: "Gun/Scope" gives "'Gun' has no part 'Scope'".
      // If the first name fails, the caller's own message already says enough.
      if (missing && start > 0) *missing = "'" + relativePath.substr(0, start - 1) + "' has no part '" + part + "'";
      return nullptr;
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

// Reads one object and, through itself, its children. A fault is reported and the rest is still
// read, so the result may be incomplete and is fit for use only while problems is empty.
ObjectDoc DocReader::readObject(const Json& j, const std::string& parentPath, size_t index, int depth) {
  ObjectDoc d;
  // Until a name is known the object goes by its index, as in "Gun/#2".
  std::string path = parentPath + (parentPath.empty() ? "" : "/") + "#" + std::to_string(index);
  if (!j.is_object()) {
    problem(path, "", "an object must be a JSON object");
    return d;
  }
  if (j.contains("name") && j["name"].is_string()) {
    d.name = j["name"].get<std::string>();
    path = parentPath + (parentPath.empty() ? "" : "/") + d.name;
  }
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.count(key)) problem(path, key, "unknown key");
  if (j.contains("name") && !j["name"].is_string()) problem(path, "name", "expects a string");

  if (j.contains("template")) {
    // Passing file and path lets a failed load be reported at this object. instanceOf is then
    // null, which later code has to test.
    if (!j["template"].is_string()) problem(path, "template", "expects a template path");
    else d.instanceOf = lib.loadTemplateFor(j["template"].get<std::string>(), chain, problems, file, path);
    // An instance without a name takes that of its template's root, so paths and lookups by name
    // work for it too.
    if (d.instanceOf && d.name.empty()) d.name = d.instanceOf->root.name;
    for (const char* k : {"components", "children", "tag", "layer"})
      if (j.contains(k)) problem(path, k, "a template instance changes its parts through overrides");
  } else if (!j.contains("name")) {
    problem(path, "name", "expects a string");
  }

  if (j.contains("id")) {
    if (j["id"].is_string() && !j["id"].get<std::string>().empty()) d.id = j["id"].get<std::string>();
    else problem(path, "id", "expects a non-empty string");
  }
  if (j.contains("tag")) {
    // The tag is assigned inside the test, so d.tag holds the name for the message even when it is
    // unknown.
    if (!j["tag"].is_string()) problem(path, "tag", "expects a string");
    else if (!lib.project().hasTag(d.tag = j["tag"].get<std::string>())) problem(path, "tag", "unknown tag '" + d.tag + "'");
  }
  if (j.contains("layer")) {
    if (!j["layer"].is_string()) problem(path, "layer", "expects a layer name");
    else if (lib.project().layers.index(d.layer = j["layer"].get<std::string>()) < 0)
      problem(path, "layer", "unknown layer '" + d.layer + "'");
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean()) d.active = j["active"].get<bool>();
    else problem(path, "active", "expects a bool");
  }
  if (j.contains("transform")) {
    const Json& t = j["transform"];
    // Set even when only some of the three keys are given. {"position": [1, 2, 3]} leaves the
    // rotation at 0 and the scale at 1.
    d.hasTransform = true;
    if (!t.is_object()) problem(path, "transform", "expects {\"position\", \"rotation\", \"scale\"}");
    else
      for (auto& [key, value] : t.items()) {
        auto v = readVec3(value);
        Vec3* slot = key == "position" ? &d.position : key == "rotation" ? &d.euler : key == "scale" ? &d.scale : nullptr;
        if (!slot) problem(path, "transform." + key, "unknown key");
        else if (!v) problem(path, "transform." + key, "expects an array of 3 numbers");
        else *slot = *v;
      }
  }
  if (j.contains("components")) {
    if (!j["components"].is_array()) problem(path, "components", "expects a list");
    else
      for (auto& cj : j["components"]) {
        ComponentDoc c;
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          problem(path, "components", "a component needs a \"type\" name");
          continue;
        }
        c.type = cj["type"].get<std::string>();
        const TypeInfo* info = registry().find(c.type);
        // A registered type that cannot make a component is refused like an unknown one. Skipping
        // it keeps d.components to types that can be looked up again without a null test.
        if (!info || !info->makeComponent) {
          problem(path, "components", "unknown component type '" + c.type + "'");
          continue;
        }
        for (auto& [key, value] : cj.items())
          if (key != "type" && key != "enabled" && key != "fields") problem(path, c.type + "." + key, "unknown key");
        if (cj.contains("enabled")) {
          if (cj["enabled"].is_boolean()) c.enabled = cj["enabled"].get<bool>();
          else problem(path, c.type + ".enabled", "expects a bool");
        }
        if (cj.contains("fields")) {
          if (!cj["fields"].is_object()) problem(path, c.type + ".fields", "expects an object");
          else
            for (auto& [key, value] : cj["fields"].items()) {
              // Only registered fields are stored; checkValues relies on this when it uses the
              // field lookup directly.
              if (!info->field(key)) problem(path, c.type + "." + key, "unknown field of " + c.type);
              else c.fields[key] = value;
            }
        }
        d.components.push_back(std::move(c));
      }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) problem(path, "children", "expects a list");
    else if (depth >= kMaxObjectNesting && !j["children"].empty())
      problem(path, "children", "objects nested deeper than " + std::to_string(kMaxObjectNesting) + " levels");
    else
      for (size_t i = 0; i < j["children"].size(); ++i)
        d.children.push_back(readObject(j["children"][i], path, i, depth + 1));
  }
  if (j.contains("overrides")) {
    if (!d.instanceOf && !j.contains("template")) problem(path, "overrides", "only template instances have overrides");
    else if (!j["overrides"].is_array()) problem(path, "overrides", "expects a list");
    else
      for (auto& oj : j["overrides"]) {
        OverrideDoc o;
        // An entry with "active" and no "component" switches a part on or off; the others set a
        // field.
        const bool activity = oj.is_object() && oj.contains("active") && !oj.contains("component");
        if (activity) {
          // Exactly the two keys are allowed. The path must not be empty, since the instance's
          // root has its own "active" key outside the overrides.
          if (!oj["active"].is_boolean() || !oj.contains("object") || !oj["object"].is_string() ||
              oj["object"].get<std::string>().empty() || oj.size() != 2) {
            problem(path, "overrides", "expects {\"object\": \"Child/Path\", \"active\": true or false}");
            continue;
          }
          o.object = oj["object"].get<std::string>();
          o.active = oj["active"].get<bool>();
          d.overrides.push_back(std::move(o));
          continue;
        }
        bool shaped = oj.is_object() && oj.contains("component") && oj["component"].is_string() && oj.contains("field") &&
                      oj["field"].is_string() && oj.contains("value") && (!oj.contains("object") || oj["object"].is_string());
        if (!shaped) {
          problem(path, "overrides", "expects {\"object\", \"component\", \"field\", \"value\"}");
          continue;
        }
        o.object = oj.value("object", "");
        o.component = oj["component"].get<std::string>();
        o.field = oj["field"].get<std::string>();
        // Kept as raw JSON, because the field's type is looked up only in checkValues.
        o.value = oj["value"];
        d.overrides.push_back(std::move(o));
      }
  }
  return d;
}

// Records the component types of each object that has an id, going down through the children. An
// object without an id adds nothing for itself, and an instance without one leaves its template's
// ids out as well.
void DocReader::collectIds(const ObjectDoc& d, const std::string& path,
                           std::map<std::string, std::vector<std::string>>& ids) {
  std::string here = path.empty() ? d.name : path + "/" + d.name;
  if (!d.id.empty()) {
    if (ids.count(d.id)) problem(here, "id", "duplicate id '" + d.id + "'");
    std::vector<std::string> types;
    for (auto& c : (d.instanceOf ? d.instanceOf->root.components : d.components)) types.push_back(c.type);
    ids[d.id] = types;
    if (d.id.find('/') != std::string::npos) problem(here, "id", "an id cannot hold '/' (it names a part of an instance)");
    // Ids inside a template are reached through the instance's id: "gun1" with an inner "barrel"
    // adds "gun1/barrel". Two instances of one template thus stay apart, and a plain id must not
    // contain a slash.
    if (d.instanceOf)
      for (auto& [inner, innerTypes] : d.instanceOf->ids) ids[d.id + "/" + inner] = innerTypes;
  }
  for (auto& c : d.children) collectIds(c, here, ids);
}

// Needs a tree that readObject finished without problems and the ids of the complete file, because
// the lookups below are not tested for null.
void DocReader::checkValues(const ObjectDoc& d, const std::string& path, const CheckContext& ctx) {
  std::string here = path.empty() ? d.name : path + "/" + d.name;
  for (auto& c : d.components) {
    const TypeInfo* info = registry().find(c.type);
    for (auto& [key, value] : c.fields.items())
      if (auto e = info->field(key)->check(value, ctx)) problem(here, c.type + "." + key, *e);
  }
  // The template's own values were checked when it was loaded, so only the overrides are left to
  // check.
  if (d.instanceOf) {
    // An override's reference names the instance's own part first, then an object around it.
    std::map<std::string, std::vector<std::string>> ids = d.instanceOf->ids;
    // insert keeps entries that are already there, so an id found in both maps means the
    // template's part.
    if (ctx.ids) ids.insert(ctx.ids->begin(), ctx.ids->end());
    // A copy of the context, so that the wider id map applies to these overrides and not to the
    // children checked later.
    CheckContext inner = ctx;
    inner.ids = &ids;
    for (auto& o : d.overrides) {
      std::string where = o.active ? "active" : o.component + "." + o.field;
      std::string missing;
      const ObjectDoc* target = findDoc(d.instanceOf->root, o.object, &missing);
      if (!target) {
        problem(here, where, "the template has no object '" + o.object + "'" + (missing.empty() ? "" : ": " + missing));
        continue;
      }
      // Showing or hiding a part needs nothing more than an existing target.
      if (o.active) continue;
      bool has = false;
      // The target may be a nested instance, whose components are listed on its template's root.
      for (auto& c : partsOf(*target).components) has = has || c.type == o.component;
      const TypeInfo* info = registry().find(o.component);
      const FieldInfo* f = info ? info->field(o.field) : nullptr;
      if (!has) problem(here, where, "the template object has no " + o.component);
      else if (!f) problem(here, where, "unknown field of " + o.component);
      else if (auto e = f->check(o.value, inner)) problem(here, where, *e);
    }
  }
  for (auto& c : d.children) checkValues(c, here, ctx);
}

}  // namespace tl::data
