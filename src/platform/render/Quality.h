#pragma once
// Quality settings of the running game: target frame rate and shadow quality (under the limit
// the player set).
#include "platform/scene/Engine.h"

namespace tl {

enum class ShadowQuality { Disable, HardOnly, All };

class Quality final : public EngineModule {
 public:
  explicit Quality(Engine& engine) : engine_(engine) {}
  static Quality& of(Engine& engine) { return engine.moduleOrAdd<Quality>(); }

  ShadowQuality shadowQuality = ShadowQuality::All;
  // The most the player's settings allow; the game's own quality is kept under it.
  ShadowQuality playerShadowLimit = ShadowQuality::All;
  ShadowQuality effectiveShadowQuality() const {
    return static_cast<int>(shadowQuality) < static_cast<int>(playerShadowLimit) ? shadowQuality : playerShadowLimit;
  }
  // -1 leaves the pace to the platform.
  int targetFrameRate() const { return engine_.time().targetFrameRate(); }
  void setTargetFrameRate(int fps) { engine_.time().setTargetFrameRate(fps); }

 private:
  Engine& engine_;
};

}  // namespace tl
