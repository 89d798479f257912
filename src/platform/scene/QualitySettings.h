#pragma once
// Render quality settings of the running engine that game code may change (the renderer reads
// them). Made on first use: `engine.moduleOrAdd<QualitySettings>()`.
#include "platform/scene/Engine.h"

namespace tl {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class QualitySettings final : public EngineModule {
 public:
  explicit QualitySettings(Engine&) {}
  ShadowQuality shadows() const { return shadows_; }
  void setShadows(ShadowQuality quality) { shadows_ = quality; }

 private:
  ShadowQuality shadows_ = ShadowQuality::HardOnly;
};

}  // namespace tl
