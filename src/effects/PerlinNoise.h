#pragma once
// Smooth 2D gradient noise with values in [0, 1], the same for the same point on every run.
namespace effects {

float perlinNoise(float x, float y);

}  // namespace effects
