/*
 * Keeps the names of 32 layers and a 32-row bit matrix of which layers collide. Lookups turn names
 * into layer numbers or masks, and setCollides writes both rows of a pair, so the matrix stays
 * symmetric and collides(a, b) equals collides(b, a).
 */
#include "platform/core/Layers.h"

namespace tl {

LayerTable::LayerTable() {
  // Every pair collides until setCollides clears it.
  matrix_.fill(0xFFFFFFFFu);
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[8] = "PlayerLayer";
  names_[9] = "EnemyLayer";
}

int LayerTable::index(const std::string& name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& LayerTable::name(int layer) const {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? names_[layer] : empty;
}

void LayerTable::setName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

uint32_t LayerTable::mask(std::initializer_list<const char*> names) const {
  uint32_t m = 0;
  for (const char* n : names) {
    int i = index(n);
    if (i >= 0) m |= 1u << i;
  }
  return m;
}

bool LayerTable::collides(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

void LayerTable::setCollides(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

}  // namespace tl
