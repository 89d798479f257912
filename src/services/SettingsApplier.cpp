/*
 * Copies the player's settings into the engine's audio, shadow, text size and palette state. Each
 * frame compares the settings' revision with the last one applied, and a difference applies
 * everything again. A loaded scene is applied at once, because its layout starts unmirrored. A new
 * content folder only loads the palette and marks it for the next apply.
 */
#include "services/SettingsApplier.h"

#include "platform/audio/MixerLevels.h"
#include "platform/render/Quality.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextScale.h"
#include "services/GameSettings.h"
#include "services/SideLook.h"

namespace services {

void applyAudio(const GameSettings& s) {
  tl::MixerLevels& levels = tl::mixerLevels();
  levels.master = static_cast<float>(s.number("audio.master")) / 100.0f;
  levels.effects = static_cast<float>(s.number("audio.effects")) / 100.0f;
  levels.music = static_cast<float>(s.number("audio.music")) / 100.0f;
  levels.mute = s.on("audio.mute");
}

void SettingsApplier::setContentDir(const std::filesystem::path& dir) {
  palette_.load(dir);
  paletteApplied_ = false;
}

void SettingsApplier::sceneLoaded(tl::Scene&) {
  // A new scene has its layout as the level data made it.
  mirrored_ = false;
  apply(settings());
}

void SettingsApplier::beginFrame() {
  if (settings().revision() != applied_) apply(settings());
}

void SettingsApplier::apply(const GameSettings& s) {
  // Noted before the work, so a change made while it runs shows up as a new revision on the next
  // frame.
  applied_ = s.revision();
  applyAudio(s);
  const std::string& shadows = s.text("display.shadows");
  // Text other than "off" or "hard" gives full shadows.
  tl::Quality::of(engine_).playerShadowLimit = shadows == "off"    ? tl::ShadowQuality::Disable
                                               : shadows == "hard" ? tl::ShadowQuality::HardOnly
                                                                   : tl::ShadowQuality::All;
  tl::uiTextScale() = static_cast<float>(s.number("accessibility.textSize")) / 100.0f;
  const bool palette = s.on("accessibility.colourBlind");
  if (!paletteApplied_ || palette != palette_.isOn()) {
    palette_.apply(palette);
    paletteApplied_ = true;
    // What took a copy of a side's colours takes them again.
    if (engine_.hasScene()) {
      for (auto* look : engine_.scene().findObjectsOfType<SideLook>()) look->refreshLook();
    }
  }
  const bool leftHand = s.on("controls.leftHand");
  // The mirror call takes no direction and serves both for going left and for going back, so
  // mirrored_ has to follow every call. Without a scene or a mirror function it stays as it was,
  // and a later apply tries again.
  if (engine_.hasScene() && leftHand != mirrored_ && mirrorLayout_) {
    mirrorLayout_(engine_.scene());
    mirrored_ = leftHand;
  }
}

}  // namespace services
