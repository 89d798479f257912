#pragma once
// Easing curves: map a linear progress in [0, 1] to an eased one (0 -> 0, 1 -> 1).
#include <optional>
#include <string>

namespace tl {

enum class Ease {
  OutQuad,  // the default wherever no ease is named
  Linear,
  InSine,
  OutCubic,
  InOutElastic,
  // A quick flash: rises to the end value in the first fifth, then holds. Used by image
  // fades that should read as a flash rather than a glide.
  InFlash,
};

float evaluateEase(Ease ease, float t);
// "linear", "outQuad", "inSine", "outCubic", "inOutElastic", "inFlash"; nothing when unknown.
std::optional<Ease> easeFromName(const std::string& name);

}  // namespace tl
