#pragma once
// An RGBA colour with float channels in 0..1.
namespace tl {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  Color() = default;
  Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
};

}  // namespace tl
