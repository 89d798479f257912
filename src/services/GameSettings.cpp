/*
 * Keeps the options as normalised text in one map, checked against a single table that gives each
 * option's kind, range and default. The constructor fills the map from the table, load() overlays
 * what the file holds, and set() changes one value, raises the revision and writes the whole file
 * again. Text from the file and from callers both pass through normalise(), so the typed getters
 * can read the map without checking again. openSettings() and useDefaultSettings() swap in a new
 * object with a higher revision than the old one, so polling readers notice the swap.
 */
#include "services/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/prefs/ConfigDir.h"

namespace services {

namespace {

SettingSpec number(std::string name, int min, int max, int def, std::string label) {
  return {std::move(name), SettingKind::Number, std::to_string(def), min, max, {}, std::move(label)};
}
SettingSpec toggle(std::string name, bool def, std::string label) {
  return {std::move(name), SettingKind::Switch, def ? "true" : "false", 0, 0, {}, std::move(label)};
}
SettingSpec choice(std::string name, std::vector<std::string> choices, std::string def, std::string label) {
  return {std::move(name), SettingKind::Choice, std::move(def), 0, 0, std::move(choices), std::move(label)};
}
SettingSpec key(std::string name, std::string def, std::string label) {
  return {std::move(name), SettingKind::Key, std::move(def), 0, 0, {}, std::move(label)};
}

// Counted in bytes, so a name with non-ASCII letters reaches the limit sooner.
constexpr size_t kLongestKeyName = 32;

std::string lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// "keys.up" -> {"keys", "up"}
std::pair<std::string, std::string> splitName(const std::string& name) {
  // Splits at the first dot and relies on there being one. Without it both halves would be the
  // whole name, since npos + 1 wraps to 0.
  auto dot = name.find('.');
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

const std::vector<SettingSpec>& settingSpecs() {
  // Built once and never changed, so pointers from findSettingSpec() stay valid. Choices must be
  // written in lower case here, because normalise() lowers the player's text before comparing.
  // Names need the section.member form that save() splits.
  static const std::vector<SettingSpec> specs = {
      number("audio.master", 0, 100, 100, "Master volume"),
      number("audio.effects", 0, 100, 100, "Effects volume"),
      number("audio.music", 0, 100, 100, "Music volume"),
      toggle("audio.mute", false, "Mute"),
      toggle("display.fullscreen", false, "Fullscreen"),
      toggle("display.vsync", true, "Vertical sync"),
      choice("display.frameCap", {"30", "60", "120", "none"}, "60", "Frame cap"),
      choice("display.shadows", {"off", "hard", "all"}, "all", "Shadow quality"),
      toggle("controls.leftHand", false, "Joystick for the left hand"),
      key("keys.up", "W", "Move up"),
      key("keys.down", "S", "Move down"),
      key("keys.left", "A", "Move left"),
      key("keys.right", "D", "Move right"),
      key("keys.attack", "Space", "Attack"),
      key("keys.next", "N", "Next level"),
      key("keys.restart", "R", "Restart"),
      key("keys.play", "Return", "Play"),
      key("keys.popup", "E", "Pop-up button"),
      key("keys.settings", "O", "Settings panel"),
      key("keys.pause", "Escape", "Pause"),
      choice("pad.attack", padButtonNames(), "x", "Attack"),
      choice("pad.next", padButtonNames(), "a", "Next level"),
      choice("pad.restart", padButtonNames(), "y", "Restart"),
      choice("pad.play", padButtonNames(), "a", "Play"),
      choice("pad.popup", padButtonNames(), "b", "Pop-up button"),
      choice("pad.settings", padButtonNames(), "back", "Settings panel"),
      choice("pad.pause", padButtonNames(), "start", "Pause"),
      toggle("accessibility.colourBlind", false, "Colour-blind palette"),
      number("accessibility.textSize", 75, 200, 100, "Text size (%)"),
  };
  return specs;
}

const SettingSpec* findSettingSpec(const std::string& name) {
  for (const SettingSpec& s : settingSpecs())
    if (s.name == name) return &s;
  return nullptr;
}

const std::vector<std::string>& buttonActions() {
  static const std::vector<std::string> actions = {"attack", "next", "restart", "play", "popup", "settings", "pause"};
  return actions;
}

const std::vector<std::string>& padButtonNames() {
  static const std::vector<std::string> names = {"a",         "b",          "x",           "y",          "back",
                                                 "start",     "leftstick",  "rightstick",  "leftshoulder",
                                                 "rightshoulder", "dpup",   "dpdown",      "dpleft",     "dpright"};
  return names;
}

std::optional<std::string> GameSettings::normalise(const SettingSpec& spec, const std::string& value,
                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  switch (spec.kind) {
    case SettingKind::Number: {
      long long v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The end check refuses trailing text, so "80%" fails although 80 was parsed; a leading
      // space or plus sign fails as well. Returning the number printed again gives one spelling
      // for each value: "080" is stored as "80".
      if (ec != std::errc() || end != value.data() + value.size() || v < spec.min || v > spec.max)
        return fail("expects a whole number from " + std::to_string(spec.min) + " to " + std::to_string(spec.max) +
                    ", got " + quoted(value));
      return std::to_string(v);
    }
    case SettingKind::Switch: {
      const std::string v = lower(value);
      if (v == "true" || v == "on" || v == "1" || v == "yes") return std::string("true");
      if (v == "false" || v == "off" || v == "0" || v == "no") return std::string("false");
      return fail("expects on or off, got " + quoted(value));
    }
    case SettingKind::Choice: {
      const std::string v = lower(value);
      for (const std::string& c : spec.choices)
        if (c == v) return c;
      std::string list;
      for (const std::string& c : spec.choices) list += (list.empty() ? "" : ", ") + c;
      return fail("expects one of " + list + ", got " + quoted(value));
    }
    case SettingKind::Key: {
      // Only ASCII control characters are refused; bytes from 0x80 up pass, so UTF-8 names are
      // accepted. Unlike switches and choices, a key name keeps its case.
      bool printable = std::all_of(value.begin(), value.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
      if (value.empty() || value.size() > kLongestKeyName || !printable)
        return fail("expects a key name such as W, Space or Left, got " + quoted(value));
      return value;
    }
  }
  return fail("unknown kind");
}

GameSettings::GameSettings() {
  for (const SettingSpec& s : settingSpecs()) values_[s.name] = s.defaultValue;
}

GameSettings GameSettings::openIn(const std::filesystem::path& configDir) {
  std::error_code ec;
  std::filesystem::create_directories(configDir, ec);
  if (ec || !std::filesystem::is_directory(configDir))
    throw tl::EngineError("config directory " + configDir.string() + " cannot be used: " +
                          (ec ? ec.message() : std::string("not a directory")));
  GameSettings s;
  // Has to be set before load(), which reads the path from it.
  s.file_ = configDir / tl::kSettingsFileName;
  s.load();
  return s;
}

void GameSettings::report(const std::string& problem) {
  problems_.push_back(problem);
  tl::log::warning(problem);
}

void GameSettings::load() {
  const std::filesystem::path& path = *file_;
  std::error_code ec;
  // A missing file is the normal first run, so nothing is reported and the constructor's defaults
  // stand.
  if (!std::filesystem::exists(path, ec)) return;
  const std::string where = "settings " + path.string();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches together with valid JSON that is not an object, such as a bare list.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Kept for the player to look at; the next write starts a fresh file.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::filesystem::path aside = path;
    aside += std::string(".damaged-") + stamp;
    std::filesystem::rename(path, aside, ec);
    // Recorded only when the rename worked; otherwise the damaged file is still at its old path
    // and the report leaves out the move.
    if (!ec) movedAside_ = aside;
    report(where + ": " + (doc.is_discarded() ? "not valid JSON" : "not a JSON object") +
           "; every option is at its default" + (ec ? "" : " (the file was moved to " + aside.string() + ")"));
    return;
  }
  // Problems are handled one option at a time: a bad section or value is reported and skipped, and
  // the options around it still load.
  for (const auto& [section, members] : doc.items()) {
    if (!members.is_object()) {
      report(where + ": " + section + ": expects an object of options; its options keep their defaults");
      continue;
    }
    for (const auto& [member, value] : members.items()) {
      const std::string name = section + "." + member;
      const SettingSpec* spec = findSettingSpec(name);
      if (!spec) {
        report(where + ": " + name + ": unknown option, ignored");
        continue;
      }
      std::string asText;
      // Choices have no JSON type check below, so a frame cap written as the number 60 becomes
      // "60" and is accepted just like the quoted form.
      if (value.is_string()) asText = value.get<std::string>();
      else if (value.is_boolean()) asText = value.get<bool>() ? "true" : "false";
      else if (value.is_number_integer()) asText = std::to_string(value.get<long long>());
      else asText = value.dump();
      // Only a JSON boolean is a switch and only a JSON string names a key.
      std::string why;
      std::optional<std::string> ok;
      if (spec->kind == SettingKind::Switch && !value.is_boolean()) why = "expects true or false, got " + value.dump();
      else if (spec->kind == SettingKind::Key && !value.is_string()) why = "expects a key name in quotes, got " + value.dump();
      else if (spec->kind == SettingKind::Number && !value.is_number_integer())
        why = "expects a whole number from " + std::to_string(spec->min) + " to " + std::to_string(spec->max) +
              ", got " + value.dump();
      else ok = normalise(*spec, asText, &why);
      if (!ok) {
        report(where + ": " + name + ": " + why + "; using the default " + spec->defaultValue);
        continue;
      }
      // Stored directly and not through set(), which would write the file again for each option
      // while it is still being read.
      values_[name] = *ok;
    }
  }
}

bool GameSettings::save(std::string* error) const {
  if (!file_) return true;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // Only options in the table are written, so an unknown name that load() ignored is gone from the
  // file after the next save.
  for (const SettingSpec& s : settingSpecs()) {
    auto [section, member] = splitName(s.name);
    const std::string& v = values_.at(s.name);
    // std::stoi cannot throw here: number values are either the table's default or text that
    // normalise() has already checked against the range.
    if (s.kind == SettingKind::Number) doc[section][member] = std::stoi(v);
    else if (s.kind == SettingKind::Switch) doc[section][member] = v == "true";
    else doc[section][member] = v;
  }
  // The new text goes to a neighbouring file first and is then renamed over the real one, so a
  // write that fails half-way leaves the player's old settings intact.
  std::filesystem::path temp = *file_;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    // Closed before the test because buffered text may reach the disk only now; a full disk could
    // otherwise go unnoticed.
    out.close();
    if (!out) {
      if (error) *error = "settings " + file_->string() + ": cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, *file_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    if (error) *error = "settings " + file_->string() + ": cannot replace the file: " + ec.message();
    return false;
  }
  return true;
}

// The reference points into the map, so a later set() of the same option changes the text it
// shows.
const std::string& GameSettings::text(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw tl::EngineError("unknown option " + quoted(name));
  return it->second;
}

int GameSettings::number(const std::string& name) const {
  const std::string& v = text(name);
  int out = 0;
  // Text that is not a number leaves 0: display.frameCap gives 60 for "60" and 0 for "none".
  std::from_chars(v.data(), v.data() + v.size(), out);
  return out;
}

// Comparing with one word is enough, since normalise() stores "on", "1" and "yes" as "true".
bool GameSettings::on(const std::string& name) const { return text(name) == "true"; }

bool GameSettings::set(const std::string& name, const std::string& value, std::string* error) {
  const SettingSpec* spec = findSettingSpec(name);
  if (!spec) {
    if (error) *error = "unknown option " + quoted(name) + " (turfline settings list shows them)";
    return false;
  }
  std::string why;
  std::optional<std::string> ok = normalise(*spec, value, &why);
  if (!ok) {
    if (error) *error = name + ": " + why;
    return false;
  }
  // Compared after normalising, so setting 80 again as "080" neither raises the revision nor
  // touches the file.
  if (values_[name] == *ok) return true;
  values_[name] = *ok;
  // Raised before the write, because the new value is in force even when saving fails.
  ++revision_;
  std::string writeError;
  if (!save(&writeError)) {
    tl::log::error(writeError + "; the option holds until the game closes");
    if (error) *error = writeError;
    return false;
  }
  return true;
}

void GameSettings::resetAll() {
  for (const SettingSpec& s : settingSpecs()) values_[s.name] = s.defaultValue;
  // Raised even if every option was already at its default, so readers may apply unchanged values
  // once more.
  ++revision_;
  std::string writeError;
  if (!save(&writeError)) tl::log::error(writeError);
}

namespace {
std::unique_ptr<GameSettings>& current() {
  static std::unique_ptr<GameSettings> s = std::make_unique<GameSettings>();
  return s;
}
}  // namespace

// Do not keep this reference across openSettings() or useDefaultSettings(): both destroy the
// object it refers to.
GameSettings& settings() { return *current(); }

GameSettings& openSettings(const std::filesystem::path& configDir) {
  // Readers that applied the old settings see a new revision.
  const uint64_t after = current()->revision() + 1;
  std::unique_ptr<GameSettings> opened;
  try {
    opened = std::make_unique<GameSettings>(GameSettings::openIn(configDir));
  } catch (const tl::EngineError& e) {
    // The game goes on with the defaults.
    opened = std::make_unique<GameSettings>();
    // Reported on the replacement object, so the message shows up in its problems(). That object
    // has no file, which makes later saves succeed without writing.
    opened->report(std::string(e.what()) + "; the settings are the defaults and are not saved");
  }
  // A freshly opened object starts at revision 1. If the old one stood at 7, the new one gets 8;
  // left at 1, it could match a number some reader had already seen.
  opened->revision_ = std::max(opened->revision_, after);
  current() = std::move(opened);
  return *current();
}

GameSettings& useDefaultSettings() {
  const uint64_t after = current()->revision() + 1;
  current() = std::make_unique<GameSettings>();
  current()->revision_ = after;
  return *current();
}

}  // namespace services
