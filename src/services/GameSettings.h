#pragma once
// The player's options: volumes, display, controls and accessibility, kept in their own JSON file
// under the config directory (never in the saved progress). Every option has a dotted name
// ("audio.master", "keys.up"), a kind and a default; the file holds them by section:
//   {"audio": {"master": 80, "mute": false}, "display": {"frameCap": "60"}, "keys": {"up": "W"}}
// A file that cannot be parsed, an unknown name or a value of the wrong kind or out of range is
// reported (one log line each, also kept in problems()) and that option keeps its default; the
// game always starts. A damaged file is moved aside before anything new is written.
//
// Readers poll revision(): it grows with every change, so a change applies at once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class SettingKind { Number, Switch, Choice, Key };

struct SettingSpec {
  std::string name;
  SettingKind kind;
  std::string defaultValue;       // as text: "100", "true", "60", "W"
  int min = 0, max = 0;           // Number
  std::vector<std::string> choices;  // Choice
  std::string label;              // what the settings panel calls it
};

// Every option, in the order the panel and `settings list` show them.
const std::vector<SettingSpec>& settingSpecs();
const SettingSpec* findSettingSpec(const std::string& name);

// Actions that keys and gamepad buttons can be given ("keys.<action>", "pad.<action>").
// Movement: up, down, left, right (keys only). On-screen buttons: attack, next, restart, play,
// popup, settings; and pause (the window's pause menu).
const std::vector<std::string>& buttonActions();
// The gamepad buttons a "pad.*" option can name.
const std::vector<std::string>& padButtonNames();

class GameSettings {
 public:
  // Every option at its default, kept in memory only (tests, tools).
  GameSettings();
  // The settings in `configDir`; a missing file is every default. Never throws for the file's
  // content; throws EngineError only when the directory cannot be made.
  static GameSettings openIn(const std::filesystem::path& configDir);

  // The value as text (always valid for its kind: the default where nothing valid was given).
  const std::string& text(const std::string& name) const;
  int number(const std::string& name) const;
  bool on(const std::string& name) const;

  // Sets an option from text ("80", "on", "true", "none"); false, with `error` saying why, when
  // the name is unknown or the value does not fit. Written to the file at once when there is one
  // (a write that fails is logged and returned in `error`, and the value holds in memory).
  bool set(const std::string& name, const std::string& value, std::string* error = nullptr);
  // Puts every option back to its default.
  void resetAll();

  uint64_t revision() const { return revision_; }
  const std::vector<std::string>& problems() const { return problems_; }
  std::optional<std::filesystem::path> file() const { return file_; }
  // Where a damaged file was moved, if it was.
  std::optional<std::filesystem::path> movedAside() const { return movedAside_; }
  // Writes the file (no-op in memory); false with `error` on failure.
  bool save(std::string* error = nullptr) const;

  // Checks `value` against the option; the normalised text, or nothing with `error` set.
  static std::optional<std::string> normalise(const SettingSpec& spec, const std::string& value, std::string* error);

 private:
  friend GameSettings& openSettings(const std::filesystem::path& configDir);
  friend GameSettings& useDefaultSettings();
  void load();
  void report(const std::string& problem);

  std::map<std::string, std::string> values_;
  std::optional<std::filesystem::path> file_;
  std::optional<std::filesystem::path> movedAside_;
  std::vector<std::string> problems_;
  uint64_t revision_ = 1;
};

// The process-wide settings. Until the app opens the player's file they are the defaults in
// memory, so nothing reads a user's file by accident.
GameSettings& settings();
// A directory that cannot be used is reported, and the defaults stay in memory.
GameSettings& openSettings(const std::filesystem::path& configDir);
GameSettings& useDefaultSettings();

}  // namespace services
