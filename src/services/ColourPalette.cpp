/*
 * Swaps the colours of shared materials between the palette's and their own. load() fills the
 * table of entries from the content folder, and apply() then walks it, loading each material and
 * setting both its colours. Each entry also remembers the material's own colours, so load() has to
 * come before apply() for anything to change.
 */
#include "services/ColourPalette.h"

#include <exception>

#include "platform/core/Error.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace services {

namespace {
tl::Color colorOf(const tl::JsonReader& r) {
  if (r.size() != 4) throw tl::EngineError(r.file() + ": " + r.where() + ": expects [r, g, b, a]");
  return {r[0].asFloat(), r[1].asFloat(), r[2].asFloat(), r[3].asFloat()};
}
}  // namespace

std::map<std::string, ColourPalette::Look> ColourPalette::read(const std::filesystem::path& file) {
  std::map<std::string, Look> out;
  tl::JsonReader doc = tl::JsonReader::open(file.string());
  tl::JsonReader materials = doc["materials"];
  if (!materials.isObject()) throw tl::EngineError(file.string() + ": materials: expects an object of material paths");
  for (const auto& [path, value] : materials.json().items()) {
    tl::JsonReader entry = materials[path];
    out[path] = Look{colorOf(entry["color"]), colorOf(entry["emission"])};
  }
  return out;
}

void ColourPalette::load(const std::filesystem::path& contentDir) {
  contentDir_ = contentDir;
  entries_.clear();
  const std::filesystem::path file = contentDir / kFile;
  if (!std::filesystem::exists(file)) return;
  try {
    for (const auto& [path, look] : read(file)) entries_[path] = Entry{look.color, look.emission, {}, {}, false};
  } catch (const std::exception& e) {
    entries_.clear();
    tl::log::error(std::string("colour-blind palette: ") + e.what() + "; the palette changes nothing");
  }
}

void ColourPalette::apply(bool on) {
  on_ = on;
  for (auto& [path, entry] : entries_) {
    tl::MaterialPtr m;
    try {
      m = tl::materials::load(contentDir_ / path);
    } catch (const std::exception& e) {
      tl::log::warning(std::string("colour-blind palette: ") + e.what());
      continue;
    }
    // Own colours are taken once, before this entry first changes the material. Taken on each
    // call, a second apply(true) would record the palette's colours as the material's own, and
    // switching off would restore nothing.
    if (!entry.haveOwn) {
      entry.ownColor = m->color();
      entry.ownEmission = m->getColor("_EmissionColor");
      entry.haveOwn = true;
    }
    m->setColor(on ? entry.color : entry.ownColor);
    m->setColor("_EmissionColor", on ? entry.emission : entry.ownEmission);
  }
}

}  // namespace services
