#pragma once
// The colour-blind palette: a content file (settings/ColourBlind.palette.json) naming material
// assets and the main colour and glow ("_EmissionColor") each takes while the palette is on.
// Materials are shared assets, so every renderer using one changes at once; switching the
// palette off gives each its colours back as the asset file has them.
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Color.h"

namespace services {

class ColourPalette {
 public:
  static constexpr const char* kFile = "settings/ColourBlind.palette.json";

  struct Look {
    tl::Color color, emission;
  };
  // The looks a palette file gives, by material path. Throws EngineError naming the file and the
  // field on bad input (the content check reads it so).
  static std::map<std::string, Look> read(const std::filesystem::path& file);

  // Reads the palette of the content folder; a missing or bad file is logged and leaves the
  // palette empty (nothing changes colour).
  void load(const std::filesystem::path& contentDir);
  void apply(bool on);
  bool isOn() const { return on_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    tl::Color color, emission;
    tl::Color ownColor, ownEmission;
    bool haveOwn = false;
  };
  std::filesystem::path contentDir_;
  std::map<std::string, Entry> entries_;
  bool on_ = false;
};

}  // namespace services
