#pragma once
// Layer names and the layer collision matrix. The project settings fill it; code defaults
// cover the layers the game uses.
#include <array>
#include <cstdint>
#include <string>

namespace tl {

class LayerTable {
 public:
  static constexpr int kCount = 32;
  LayerTable();
  // -1 for an unknown name.
  int index(const std::string& name) const;
  const std::string& name(int layer) const;
  void setName(int layer, std::string name);
  // The mask of the named layers; unknown names are ignored.
  uint32_t mask(std::initializer_list<const char*> names) const;
  bool collides(int a, int b) const;
  void setCollides(int a, int b, bool collide);
  uint32_t collisionMask(int layer) const { return matrix_[layer & 31]; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
};

}  // namespace tl
