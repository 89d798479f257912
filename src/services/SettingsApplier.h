#pragma once
// Applies the player's settings to the running game as soon as they change (the settings'
// revision moves): the mixer's levels, the shadow limit, the colour-blind palette, the joystick
// for the left hand and the text size. The window applies its own (display, keys, gamepad).
#include <cstdint>
#include <filesystem>

#include "platform/scene/Engine.h"
#include "services/ColourPalette.h"

namespace services {

class GameSettings;

class SettingsApplier final : public tl::EngineModule {
 public:
  explicit SettingsApplier(tl::Engine& engine) : engine_(engine) {}
  static SettingsApplier& of(tl::Engine& engine) { return engine.moduleOrAdd<SettingsApplier>(); }

  // The content folder the palette is read from.
  void setContentDir(const std::filesystem::path& dir);
  // What mirrors a scene's screen layout for the left hand (the game's screens set it).
  void setLayoutMirror(int (*mirror)(tl::Scene& scene)) { mirrorLayout_ = mirror; }
  bool leftHandApplied() const { return mirrored_; }
  const ColourPalette& palette() const { return palette_; }

  void sceneLoaded(tl::Scene& scene) override;
  void beginFrame() override;
  // Applies `settings` now, whatever was applied before.
  void apply(const GameSettings& settings);

 private:
  tl::Engine& engine_;
  uint64_t applied_ = 0;
  ColourPalette palette_;
  bool paletteApplied_ = false;
  bool mirrored_ = false;  // the active scene's screen layout
  int (*mirrorLayout_)(tl::Scene&) = nullptr;
};

// The mixer's levels from the settings (0..100 to 0..1).
void applyAudio(const GameSettings& settings);

}  // namespace services
